#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/spawn/Probabilities.h"

namespace octo {
namespace {

TEST(Probabilities, DrawOnARunningSumBelongsToTheEarlierEntry) {
    struct Case {
        std::vector<float> weights;
        float r;
        size_t expected;
    };
    const Case cases[] = {
        {{0, 1, 1}, 0.0f, 0},                          // zero draw picks the first entry even at weight 0
        {{0, 1, 1}, 0.5f, 1},    {{0, 1, 1}, 1.0f, 1}, // exactly on 0 + 1
        {{0, 1, 1}, 1.0001f, 2}, {{0, 1, 1}, 2.0f, 2}, // the last entry takes the rest, top end included
        {{1, 2, 3}, 1.0f, 0},    {{1, 2, 3}, 3.0f, 1},
        {{1, 2, 3}, 6.0f, 2},    {{2, 0, 1}, 2.0f, 0}, // a zero weight after a boundary is never picked by it
        {{2, 0, 1}, 2.5f, 2},    {{1, 0}, 1.0f, 0},    // the last entry is not tested, even at weight 0
        {{1, 0}, 1.5f, 1},       {{0.5f}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        std::string weights;
        for (float w : c.weights)
            weights += std::to_string(w) + " ";
        EXPECT_EQ(Probabilities::IndexFor(c.weights, c.r), c.expected)
            << "weights " << weights << "r " << c.r;
    }
}

TEST(Probabilities, OneDrawInTheClosedRangeOfTheTotal) {
    const std::vector<int> values{10, 20, 30};
    const std::vector<float> weights{0.25f, 0.5f, 0.25f};
    Random random(7), reference(7);
    for (int i = 0; i < 50; ++i) {
        int drawn = Probabilities::GetRandomValue(random, values, weights);
        float r = reference.Range(0.0f, 1.0f);
        EXPECT_EQ(drawn, values[Probabilities::IndexFor(weights, r)]) << "draw " << i;
    }
}

TEST(Probabilities, ManyDrawsAreIndependentCopies) {
    Random random(3);
    EXPECT_EQ(Probabilities::GetRandomValues(random, std::vector<int>{4}, {1.0f}, 3),
              (std::vector<int>{4, 4, 4}));
    EXPECT_TRUE(Probabilities::GetRandomValues(random, std::vector<int>{4, 5}, {1.0f, 1.0f}, 0).empty());
    // A single value is drawn whatever its weight.
    EXPECT_EQ(Probabilities::GetRandomValue(random, std::vector<int>{9}, {0.0f}), 9);
}

} // namespace
} // namespace octo
