#pragma once
// Turns a collider outline into convex pieces small enough for the physics
// backend, which takes convex polygons of a few vertices only.
#include <vector>

#include "platform/math/Math.h"

namespace octo {

// Why an outline could not be used; Ok when `pieces` was filled.
enum class OutlineResult { Ok, TooFewPoints, NoArea };

// Splits a closed outline (either winding, last point not repeated) into
// counter-clockwise convex pieces of at most `maxVertices` (>= 3) vertices:
// a convex outline is cut into a fan, a simple concave one into triangles by
// ear clipping, and a self-crossing one is replaced by its convex hull.
// Duplicate and collinear points are dropped first.
OutlineResult SplitIntoConvexPieces(const std::vector<Vec2>& outline, int maxVertices,
                                    std::vector<std::vector<Vec2>>& pieces);

// Counter-clockwise convex hull (Andrew's monotone chain), collinear points dropped.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(const std::vector<Vec2>& outline);

const char* Describe(OutlineResult result);

} // namespace octo
