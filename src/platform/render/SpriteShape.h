#pragma once
// A procedural sprite: art described by a signed distance (or a coverage test)
// instead of a bitmap, so it can be rasterised crisply at whatever pixel size it
// is drawn. Art lives in its "box": the rectangle the sprite is drawn into,
// measured in box units with the origin at the bottom-left and y up.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Math.h"

namespace octo {

// A convex polygon in box units. Edge i runs from points[i] to points[i + 1]
// (the last back to the first); bit i of softEdges gives it an anti-aliased
// rim. A hard edge is where the art meets a matching piece (the two runs of a
// bend meet at their ends) and reaches a hair past its line, so the pieces
// overlap instead of leaving a seam.
struct SoftPolygon {
    std::vector<Vec2> points;
    uint32_t softEdges = ~0u;
};

struct SpriteShape {
    // World size the art is designed for; drawing it at another size scales it.
    Vec2 designSize{1, 1};
    // Where the object's position lands in the box (0..1 each, y up).
    Vec2 pivot{0.5f, 0.5f};
    // Stretchable art (rounded rects, plain squares) re-lays itself out for the
    // aspect it is drawn at, so rounded corners stay round: the box is then
    // (drawn width / drawn height, 1). Otherwise the box is designSize.
    bool stretch = false;
    // Art that does not vary along x (line bars): rasterised a few texels wide.
    bool uniformX = false;
    // Whether the anti-aliasing fringe may spill past the box's left/right and
    // bottom/top edges. Bars keep hard ends so consecutive pieces join exactly.
    bool softX = true, softY = true;
    // Signed distance to the art's edge in box units, negative inside.
    std::function<float(Vec2 p, Vec2 box)> distance;
    // Alternative to `distance`: an inside test, supersampled 4x4 per texel.
    std::function<bool(Vec2 p, Vec2 box)> inside;
    // A band of this width (box units) inside the edge takes outlineColor; the
    // rest takes fillColor. 0: no outline.
    float outline = 0;
    Rgba fillColor = Rgba::White();
    Rgba outlineColor{0.13f, 0.13f, 0.15f, 1};
    // Art drawn as geometry instead of an image (line runs, bends, markers):
    // convex polygons in box units, their anti-aliased edges worked out in
    // screen pixels where they land, so any angle, size and renderer gives the
    // same even stroke. The distance above still describes the art elsewhere.
    std::vector<SoftPolygon> polygons;
};

// Box size the art is evaluated in, for a drawing of `drawnAspect` (w / h).
Vec2 ShapeBox(const SpriteShape& shape, float drawnAspect);

// Distance helpers for writing shapes (box units, negative inside).
namespace sdf {
float Circle(Vec2 p, Vec2 centre, float radius);
// A rectangle with its corners rounded by `radius`.
float RoundBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
// A simple polygon, vertices in order (either winding).
float Polygon(Vec2 p, const Vec2* vertices, int count);
} // namespace sdf

} // namespace octo
