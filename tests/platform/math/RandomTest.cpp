// The shared generator: ranges, ends, and repeatability from a seed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/math/Random.h"

namespace octo {
namespace {

TEST(Random, FloatRangeIsClosedAtBothEnds) {
    // The draw's lowest and highest bit patterns land exactly on the ends.
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    // The top pattern has to give exactly 1 and the one below it less than 1, so the upper end is
    // reachable but belongs to one pattern only.
    EXPECT_EQ(Random::UnitFromBits(Random::kUnitBitsMax), 1.0f);
    EXPECT_LT(Random::UnitFromBits(Random::kUnitBitsMax - 1), 1.0f);
    EXPECT_GT(Random::UnitFromBits(1), 0.0f);
    EXPECT_NEAR(Random::UnitFromBits(Random::kUnitBitsMax / 2), 0.5f, 1e-6f);

    struct Case {
        float min, max;
    };
    // Includes a range with equal ends, where each draw must be 2.5, and one with its ends
    // swapped.
    const Case cases[] = {{0, 1}, {-3, 5}, {2.5f, 2.5f}, {10, -10}, {-1e-3f, 1e-3f}};
    for (const Case& c : cases) {
        Random random(7);
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        double sum = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            float v = random.Range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
            sum += v;
        }
        // The average of 20000 even draws strays by about 0.002 of the width, so 0.02 leaves ample
        // room. The added 1e-9 keeps the tolerance above zero when the width is zero.
        EXPECT_NEAR(sum / n, (lo + hi) / 2.0, (hi - lo) * 0.02 + 1e-9) << c.min << ".." << c.max;
    }
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    struct Case {
        int min, max;
        std::vector<int> values; // every value that may come out
    };
    // The upper end is left out. With equal or swapped ends there is nothing to choose from and
    // min comes back, as in 9..2 giving 9.
    const Case cases[] = {
        {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 6, {5}}, {4, 4, {4}}, {9, 2, {9}},
    };
    for (const Case& c : cases) {
        Random random(11);
        std::map<int, int> seen;
        for (int i = 0; i < 3000; ++i)
            ++seen[random.Range(c.min, c.max)];
        std::vector<int> values;
        for (auto [v, count] : seen) {
            values.push_back(v);
            // With three values about 1000 draws of each are expected, and more than half of that,
            // 500, is demanded.
            if (c.values.size() > 1) {
                EXPECT_GT(count, 3000 / static_cast<int>(c.values.size()) / 2) << v;
            }
        }
        // The map iterates in ascending order, so the list can be compared directly with the
        // sorted expectation.
        EXPECT_EQ(values, c.values) << c.min << ".." << c.max;
    }
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit an int, so computing it in plain
        // int arithmetic would overflow.
        int v = random.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, SameSeedRepeatsTheSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        // Float and integer draws alternate in the same order on a and b, so the match covers a
        // mixed sequence.
        float fa = a.Range(0.0f, 1.0f);
        int ia = a.Range(0, 1000);
        EXPECT_EQ(fa, b.Range(0.0f, 1.0f));
        EXPECT_EQ(ia, b.Range(0, 1000));
        differs |= fa != c.Range(0.0f, 1.0f);
        // The result is dropped; the draw keeps c in step with a, so that a difference comes from
        // the seed and not from the number of draws.
        c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // Seeding again after 200 draws has to discard all earlier state.
    a.Seed(42);
    Random fresh(42);
    EXPECT_EQ(a.Range(0, 1 << 30), fresh.Range(0, 1 << 30));
}

} // namespace
} // namespace octo
