#pragma once
// Triangles for a SoftPolygon placed on screen: a core and, along each soft
// edge, a rim a few pixels wide across the true edge. Every vertex carries its
// signed distance from the edge (pixels, negative inside); the painter turns
// distance into coverage through a ramp texture sampled per pixel, so edges
// are anti-aliased the same way at every angle and by every renderer,
// including SDL's software one, which interpolates texture coordinates well
// across wide triangles but not colours across one-pixel slivers.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/SpriteShape.h"

namespace octo {

struct MeshVertex {
    Vec2 position; // screen pixels
    float edge;    // signed distance from the nearest soft edge, -kRimHalfWidth..kRimHalfWidth
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices; // triangles
};

// How far the rim reaches either side of a soft edge (pixels), at most: a
// shape narrower than two rims gets a narrower one. A hard edge is pushed out
// by kHardOverlap to overlap the piece it meets.
constexpr float kRimHalfWidth = 2.0f;
constexpr float kHardOverlap = 0.25f;

// Coverage of a pixel whose centre lies `edge` pixels from the edge: a one
// pixel ramp centred on it.
float EdgeCoverage(float edge);

// Adds the polygon, its box mapped to the screen parallelogram whose corner
// (0, 0) is at `origin` and whose box axes are `axisX` and `axisY` (pixels).
void AppendSoftPolygon(const SoftPolygon& polygon, Vec2 origin, Vec2 axisX, Vec2 axisY, Mesh& mesh);

} // namespace octo
