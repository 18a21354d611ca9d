// Every bend of a link, as drawn: inside the stroke everything is covered (no
// step or seam where a bar meets the bend), and nothing is covered a pixel
// past the stroke's edge (no poke), at two zooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "lines/LinePositionsGenerator.h"
#include "lines/builder/BuilderWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshCoverage.h"
#include "platform/render/SpriteLibrary.h"

namespace octo {
namespace {

using testing::BuilderWorld;

// Projects p onto the line through a and b and clamps the result to the segment, so points beyond
// an end measure to that end. With a (0, 0), b (4, 0) and p (6, 3), t is 24 / 16 = 1.5, clamped to
// 1, and the distance is taken from (4, 0). The lower bound on the divisor keeps a segment of zero
// length from dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(Dot(p - a, ab) / std::max(Dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return Distance(p, a + ab * t);
}

TEST(LineJoins, EveryBendIsOneEvenStrokeWithAMitre) {
    // Both sides of every 45-degree sector.
    const Vec2 offsets[] = {{3, 1},      {1, 3},      {-1, 3},    {-3, 1},   {-3, -1},   {-1, -3},
                            {1, -3},     {3, -1},     {3, 2.5f},  {2.5f, 3}, {-2.5f, 3}, {-3, 2.5f},
                            {-3, -2.5f}, {-2.5f, -3}, {2.5f, -3}, {3, -2.5f}};
    const SpriteLibrary sprites;
    // Collected over all offsets and both zooms, so repeats collapse and the final count is of
    // distinct bends.
    std::set<std::pair<Route, Route>> bends; // (straight, diagonal) as in the corner table
    for (float viewSize : {4.0f, 9.0f}) {
        for (Vec2 offset : offsets) {
            SCOPED_TRACE("to (" + std::to_string(offset.x) + ", " + std::to_string(offset.y) + "), view " +
                         std::to_string(viewSize));
            BuilderWorld w(1);
            Scene& scene = *w.GetEngine().ActiveScene();
            scene.CreateObject("Camera").AddComponent<Camera>().SetOrthographicSize(viewSize);
            Station& a = w.AddStation(0, 0);
            Station& b = w.AddStation(offset.x, offset.y);
            w.Frames(2);
            // The drag runs on past B: for the offset (3, 1) it ends at (5.3, 1.6).
            w.Drag({w.At(0), w.At(1), offset * 1.6f + Vec2{0.5f, 0}});
            const Line& line = w.LineAt(0);
            ASSERT_EQ(line.Stations().size(), 2u);
            const Route ra = a.Handler().FindRoute(line, b, false)->Route;
            const Route rb = b.Handler().FindRoute(line, a, false)->Route;
            // Even ports lie along the axes and odd ones on the diagonals. Putting the even one
            // first gives the same pair whichever station has the straight leg.
            bends.insert(IsEven(ra) ? std::make_pair(ra, rb) : std::make_pair(rb, ra));

            const Vec2 display{1280, 720};
            const Camera& camera = *Camera::Main(scene);
            const auto polyline = LinePositionsGenerator::GetPositions(a, b, line, ConnectionType::Normal);
            ASSERT_EQ(polyline.size(), 3u);
            std::vector<Vec2> screen;
            for (const Vec3& p : polyline)
                screen.push_back(camera.WorldToScreen({p.x, p.y, 0}, display));
            // The orthographic size is half the view's height, so size 4 gives 720 / 8 = 90 pixels
            // per unit and size 9 gives 40. Half the stroke is then 6.75 or 3 pixels.
            const float perUnit = display.y / (2 * viewSize);
            const float half = 0.075f * perUnit;

            DrawList list;
            BuildDrawList(scene, display, sprites, list);
            const std::vector<Mesh> meshes = test::PolygonMeshes(list, sprites);
            const Vec2 bend = screen[1];
            const float reach = 0.4f * perUnit;
            int inside = 0, gaps = 0, pokes = 0;
            // Samples a square around the bend every half pixel, reaching 36 pixels each way at
            // the near zoom and 16 at the far one.
            for (float y = -reach; y <= reach; y += 0.5f)
                for (float x = -reach; x <= reach; x += 0.5f) {
                    const Vec2 q = bend + Vec2{x, y};
                    // When the bend lies close to a station, this leaves less of the square to
                    // sample.
                    if (Distance(q, camera.WorldToScreen(a.Position(), display)) < 0.8f * perUnit ||
                        Distance(q, camera.WorldToScreen(b.Position(), display)) < 0.8f * perUnit)
                        continue; // the end markers stand there
                    const float d = std::min(SegmentDistance(q, screen[0], screen[1]),
                                             SegmentDistance(q, screen[1], screen[2]));
                    const float c = test::UnionCoverageAt(meshes, q);
                    // Points less than a pixel from the edge, on either side, are judged by
                    // neither branch, as coverage there may be partial. At 90 pixels per unit, d
                    // up to 5.75 must be covered and d from 7.75 on must be bare.
                    if (d <= half - 1) {
                        ++inside;
                        if (c < 0.99f) ++gaps;
                    } else if (d >= half + 1 && c > 0.01f) {
                        ++pokes;
                    }
                }
            // Without this floor the check for gaps would pass even if no point inside the stroke
            // had been sampled.
            EXPECT_GT(inside, 50);
            EXPECT_EQ(gaps, 0) << "uncovered points inside the stroke";
            EXPECT_EQ(pokes, 0) << "covered points past its edge";
        }
    }
    EXPECT_EQ(bends.size(), 8u) << "every row of the corner table was drawn";
}

} // namespace
} // namespace octo
