// Polygon art turned into triangles with anti-aliased rims: a run is the same
// width, with the same soft edge on both sides, at every angle; hard ends meet
// the next piece without a seam.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshCoverage.h"
#include "platform/render/PolygonMesh.h"
#include "platform/render/SpriteLibrary.h"

namespace octo {
namespace {

using test::CoverageAt;

TEST(PolygonMesh, ARunIsTheSameWidthWithEvenEdgesAtEveryAngle) {
    const SpriteLibrary sprites;
    const SpriteShape& bar = *sprites.Find("bar");
    const float length = 120, width = 9;
    for (int degrees = 0; degrees < 180; degrees += 15) {
        const float a = static_cast<float>(degrees) * kDeg2Rad;
        const Vec2 along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
        const Vec2 origin = Vec2{200.3f, 150.7f} - across * (width / 2);
        Mesh mesh;
        for (const SoftPolygon& p : bar.polygons)
            AppendSoftPolygon(p, origin, along * length, across * width, mesh);
        // Across the middle of the run, in steps of a tenth of a pixel.
        const Vec2 middle = origin + along * (length / 2) + across * (width / 2);
        float total = 0, left = 0, right = 0;
        for (int i = -80; i < 80; ++i) {
            const float s = (static_cast<float>(i) + 0.5f) * 0.1f;
            const float c = CoverageAt(mesh, middle + across * s);
            total += c * 0.1f;
            if (s < 0 && c < 1) left += c * 0.1f;
            if (s > 0 && c < 1) right += c * 0.1f;
        }
        EXPECT_NEAR(total, width, 0.02f) << degrees << " degrees";
        EXPECT_NEAR(left, right, 0.02f) << degrees << " degrees: both edges soften alike";
        EXPECT_NEAR(left, 0.5f, 0.05f) << degrees << " degrees: a one-pixel ramp";
    }
}

TEST(PolygonMesh, HardEndsReachJustPastTheirLineAndNoFurther) {
    const SpriteLibrary sprites;
    const SpriteShape& bar = *sprites.Find("bar");
    Mesh mesh;
    for (const SoftPolygon& p : bar.polygons)
        AppendSoftPolygon(p, {10, 10}, {100, 0}, {0, 9}, mesh);
    EXPECT_EQ(CoverageAt(mesh, {110.1f, 14.5f}), 1.0f) << "overlaps the next piece a little";
    EXPECT_EQ(CoverageAt(mesh, {110.5f, 14.5f}), 0.0f);
    EXPECT_EQ(CoverageAt(mesh, {9.9f, 14.5f}), 1.0f);
}

TEST(PolygonMesh, AShapeNarrowerThanTwoRimsStaysTheRightWayOut) {
    const SpriteLibrary sprites;
    const SpriteShape& bar = *sprites.Find("bar");
    Mesh mesh;
    for (const SoftPolygon& p : bar.polygons)
        AppendSoftPolygon(p, {10, 10}, {100, 0}, {0, 2}, mesh);
    float total = 0;
    for (int i = -40; i < 40; ++i)
        total += CoverageAt(mesh, {60, 11 + (static_cast<float>(i) + 0.5f) * 0.1f}) * 0.1f;
    EXPECT_GT(total, 1.5f);
    EXPECT_LT(total, 2.5f);
}

} // namespace
} // namespace octo
