#pragma once
// An axis-aligned rectangle: the minimum corner and the size. In screen space
// (pixels, y down) the minimum corner is the top-left; in world space (y up)
// it is the bottom-left.
#include "platform/math/Math.h"

namespace octo {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on a shared border hits both rectangles.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend constexpr bool operator==(Rect a, Rect b) = default;
};

} // namespace octo
