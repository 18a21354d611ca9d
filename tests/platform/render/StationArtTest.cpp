// Station and token art read cleanly at any size: an outline is one band
// along the shape's edge only, and token kinds that would blur together get
// art that keeps them apart.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/SpriteLibrary.h"

namespace octo {
namespace {

// Whether p (box units) falls in the outline band of the art.
bool InBand(const SpriteShape& art, Vec2 p) {
    const float d = art.distance(p, art.designSize);
    return d <= 0 && d > -art.outline;
}

TEST(StationArt, OutlinesRunOnlyAlongTheEdge) {
    SpriteLibrary library;
    struct Case {
        const char* shape;
        Vec2 inside; // a point well inside the shape, away from its edge
    };
    // The drop's disc and point meet inside it: that joint must not show.
    for (const Case& c :
         {Case{"drop", {0.5f, 0.62f}}, Case{"drop", {0.5f, 0.55f}}, Case{"drop", {0.5f, 0.37f}},
          Case{"cross", {0.5f, 0.5f}}, Case{"cross", {0.5f, 0.7f}}, Case{"star", {0.5f, 0.5f}}}) {
        const SpriteShape* art = library.Find(std::string(c.shape) + "-outline");
        ASSERT_TRUE(art) << c.shape;
        EXPECT_LT(art->distance(c.inside, art->designSize), 0) << c.shape << " inside";
        EXPECT_FALSE(InBand(*art, c.inside)) << c.shape << " at " << c.inside.x << "," << c.inside.y;
    }
}

// Coverage of a filled art in its box, sampled on a grid.
float Coverage(const SpriteShape& art) {
    int in = 0, all = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x, ++all)
            if (art.distance({(x + 0.5f) / 64, (y + 0.5f) / 64}, art.designSize) <= 0) ++in;
    return static_cast<float>(in) / static_cast<float>(all);
}

TEST(StationArt, DiscAndHexagonTokensDifferInSizeAndOutline) {
    SpriteLibrary library;
    const SpriteShape* disc = library.Find("circle-token");
    const SpriteShape* hexagon = library.Find("hexagon-token");
    ASSERT_TRUE(disc && hexagon);
    // A dozen pixels across, a shape is read first by how much it fills.
    EXPECT_GT(Coverage(*hexagon), Coverage(*disc) * 1.25f);
    // Corners out to the sides, flat top and bottom.
    EXPECT_LT(hexagon->distance({0.95f, 0.5f}, hexagon->designSize), 0);
    EXPECT_GT(hexagon->distance({0.5f, 0.97f}, hexagon->designSize), 0);
}

} // namespace
} // namespace octo
