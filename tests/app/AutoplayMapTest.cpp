// The bot's view of the map: when two runs cross, which shapes a new link may
// take, and whether a finger's way touches a station.
#include <gtest/gtest.h>

#include "app/AutoplayMap.h"

namespace octo {
namespace {

TEST(AutoplayMap, SegmentsCrossOnlyInsideBoth) {
    struct Case {
        const char* what;
        Vec2 a, b, c, d;
        bool cross;
    };
    const Case cases[] = {
        {"an X", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"two links of one station meet at its centre", {0, 0}, {2, 0}, {0, 0}, {0, 2}, false},
        {"a T: one ends on the other", {0, 0}, {2, 0}, {1, 0}, {1, 2}, false},
        {"side by side", {0, 0}, {2, 0}, {0, 0.15f}, {2, 0.15f}, false},
        {"on one line, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
        {"apart", {0, 0}, {1, 1}, {2, 0}, {3, 1}, false},
        {"one would cross the other's extension only", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentsCross(c.a, c.b, c.c, c.d), c.cross) << c.what;
        EXPECT_EQ(SegmentsCross(c.c, c.d, c.a, c.b), c.cross) << c.what << ", the other way round";
    }
}

TEST(AutoplayMap, ANewLinkCountsAsCrossingWhenAnyOfItsShapesCrosses) {
    // The shapes: straight, 45 degrees first, 45 degrees last.
    const std::vector<Polyline> shapes = LinkShapes({0, 0}, {4, 2});
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[1][1].x, 2);
    EXPECT_EQ(shapes[1][1].y, 2);
    EXPECT_EQ(shapes[2][1].x, 2);
    EXPECT_EQ(shapes[2][1].y, 0);
    // A vertical link at x 3 from y 1.5 to 3 meets only the bent shape that rises first.
    EXPECT_EQ(CrossingsWith({0, 0}, {4, 2}, {{{3, 1.5f}, {3, 3}}}), 1);
    EXPECT_EQ(CrossingsWith({0, 0}, {4, 2}, {{{5, -1}, {5, 3}}}), 0);
    EXPECT_EQ(Crossings({{0, 0}, {2, 2}, {4, 0}}, {{0, 1}, {4, 1}}), 2);
}

} // namespace
} // namespace octo
