/*
 * Checks the splitting of an outline into convex pieces of limited size, whatever its direction,
 * duplicates or collinear points. Each piece is tested for point count, convexity and winding, and
 * the summed areas are compared with the area expected for the whole. Outlines that enclose
 * nothing must yield a reason and no pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/ConvexPieces.h"

namespace octo {
namespace {

// Points run counter-clockwise from (r, 0).
std::vector<Vec2> RegularPolygon(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

bool IsConvexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // The cross product of each three neighbouring points is negative for a right turn. The
        // small allowance lets collinear points pass despite rounding.
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-6f) return false;
    }
    return true;
}

TEST(ConvexPieces, PiecesAreSmallConvexAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        float area; // expected total, absolute
    };
    // A 2x2 square without its upper right unit square, so the area is 3. The crossing bow tie
    // below is expected to yield its hull instead, the full 2x2 square of area 4.
    std::vector<Vec2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise L with a duplicate",
         {clockwiseL[0], clockwiseL[0], clockwiseL[1], clockwiseL[2], clockwiseL[3], clockwiseL[4],
          clockwiseL[5]},
         3},
        {"20-gon", RegularPolygon(20, 1), std::abs(SignedArea2(RegularPolygon(20, 1))) / 2},
        {"square with collinear points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"bow tie falls back to hull", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 4},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        ASSERT_EQ(SplitIntoConvexPieces(c.outline, 8, pieces), OutlineResult::Ok) << c.name;
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << c.name;
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_TRUE(IsConvexCcw(piece)) << c.name;
            // SignedArea2 is twice the area and keeps its sign, so a clockwise piece would lower
            // the total.
            total += SignedArea2(piece) / 2;
        }
        EXPECT_NEAR(total, c.area, 1e-4f) << c.name;
    }
}

TEST(ConvexPieces, UnusableOutlinesSayWhy) {
    std::vector<std::vector<Vec2>> pieces;
    EXPECT_EQ(SplitIntoConvexPieces({{0, 0}, {1, 0}}, 8, pieces), OutlineResult::TooFewPoints);
    // Four points, but only two distinct ones once repeats are dropped.
    EXPECT_EQ(SplitIntoConvexPieces({{0, 0}, {1, 0}, {1, 0}, {0, 0}}, 8, pieces),
              OutlineResult::TooFewPoints);
    // Three points on one line; the test accepts any reason except Ok.
    EXPECT_NE(SplitIntoConvexPieces({{0, 0}, {1, 1}, {3, 3}}, 8, pieces), OutlineResult::Ok);
    EXPECT_TRUE(pieces.empty());
}

} // namespace
} // namespace octo
