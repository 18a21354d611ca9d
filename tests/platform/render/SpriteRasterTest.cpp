#include <gtest/gtest.h>

#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRaster.h"

namespace octo {
namespace {

int CountPartial(const SpriteImage& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n += img.Alpha(x, y) > 0 && img.Alpha(x, y) < 255;
    return n;
}

TEST(SpriteRaster, EveryBuiltInShapeHasSolidInsideAndSmoothEdges) {
    SpriteLibrary lib;
    for (const auto& [name, shape] : lib.All()) {
        SpriteImage img = RasteriseShape(shape, 68, 68, 1.0f);
        int solid = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                solid += img.Alpha(x, y) == 255;
        EXPECT_GT(solid, 0) << name;
        // Square-edged art lies on texel boundaries; filtering softens those.
        if (name == "bar" || name == "white") continue;
        EXPECT_GT(CountPartial(img), 20) << name << " has hard (aliased) edges";
    }
}

TEST(SpriteRaster, CircleCoverageFollowsTheDistanceToItsEdge) {
    SpriteLibrary lib;
    SpriteImage img = RasteriseShape(*lib.Find("circle"), 68, 68, 1.0f); // 64 texels across the box
    EXPECT_EQ(img.Alpha(34, 34), 255);
    EXPECT_EQ(img.Alpha(0, 0), 0);
    // Texel centres straddling the rim along the middle row: coverage ramps.
    int prev = 0;
    for (int x = 0; x < 6; ++x) {
        EXPECT_GE(img.Alpha(x, 34), prev) << "x " << x;
        prev = img.Alpha(x, 34);
    }
    // A row where the rim falls inside a texel shows a partial coverage there.
    bool partial = false;
    for (int x = 0; x < 34; ++x)
        partial |= img.Alpha(x, 12) > 0 && img.Alpha(x, 12) < 255;
    EXPECT_TRUE(partial);
    // Colour is white even where transparent, so filtering never darkens edges.
    EXPECT_EQ(img.rgba[0], 255);
}

TEST(SpriteRaster, OutlineVariantHasADarkRimAndWhiteFill) {
    SpriteLibrary lib;
    SpriteImage img = RasteriseShape(*lib.Find("circle-outline"), 132, 132, 1.0f);
    auto red = [&](int x, int y) { return img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]; };
    EXPECT_EQ(red(66, 66), 255);
    EXPECT_LT(red(6, 66), 80); // just inside the rim
    EXPECT_EQ(img.Alpha(6, 66), 255);
}

TEST(SpriteRaster, BarHasHardEndsAndSoftSides) {
    SpriteLibrary lib;
    const SpriteShape& bar = *lib.Find("bar");
    EXPECT_EQ(bar.pivot.x, 0);
    SpriteImage img = RasteriseShape(bar, 4, 20, 1.0f);
    EXPECT_EQ(img.padX, 0);
    EXPECT_GT(img.padY, 0);
    for (int x = 0; x < img.width; ++x) {
        EXPECT_EQ(img.Alpha(x, 10), 255) << "the run fills to its ends";
        EXPECT_EQ(img.Alpha(x, 2), 255) << "the box's top row is solid";
        EXPECT_EQ(img.Alpha(x, 1), 0) << "the fringe above is clear, for filtering";
    }
}

TEST(SpriteRaster, CornerArmsAreAsThickAsTheBar) {
    SpriteLibrary lib;
    const SpriteShape& corner = *lib.Find("corner");
    // 200 texels for the 0.5-unit box: 400 texels per world unit.
    SpriteImage img = RasteriseShape(corner, 204, 204, 1.0f);
    auto alphaAt = [&](Vec2 world) { // world offset from the pivot
        int x = 2 + static_cast<int>((world.x + 0.25f) * 400);
        int y = 2 + static_cast<int>((0.25f - world.y) * 400);
        return img.Alpha(x, y);
    };
    const float inside = kLineThickness * 0.5f - 0.01f, outside = kLineThickness * 0.5f + 0.01f;
    EXPECT_EQ(alphaAt({0.15f, inside}), 255); // +x arm
    EXPECT_EQ(alphaAt({0.15f, -inside}), 255);
    EXPECT_EQ(alphaAt({0.15f, outside}), 0);
    EXPECT_EQ(alphaAt({0.15f, -outside}), 0);
    Vec2 b = Vec2{-1, 1}.Normalized(), n{b.y, -b.x};
    EXPECT_EQ(alphaAt(b * 0.15f + n * inside), 255); // (-1, +1) arm
    EXPECT_EQ(alphaAt(b * 0.15f - n * inside), 255);
    EXPECT_EQ(alphaAt(b * 0.15f + n * outside), 0);
    EXPECT_EQ(alphaAt({0, -inside}), 255); // the outside of the bend is filled (mitre)
    EXPECT_EQ(alphaAt({0.0f, 0.0f}), 255);
    EXPECT_EQ(alphaAt({-0.2f, -0.2f}), 0);
}

TEST(SpriteRaster, CoverageShapesAreSupersampled) {
    SpriteShape half;
    half.inside = [](Vec2 p, Vec2) { return p.x + p.y < 1.0f; }; // a diagonal edge
    SpriteImage img = RasteriseShape(half, 20, 20, 1.0f);
    EXPECT_GT(CountPartial(img), 10);
    SpriteLibrary lib;
    EXPECT_TRUE(lib.Register("half", half));
    EXPECT_NE(lib.Find("half"), nullptr);
    EXPECT_FALSE(lib.Register("nothing", SpriteShape{}));
    EXPECT_EQ(lib.Find("nothing"), nullptr);
}

} // namespace
} // namespace octo
