/*
 * Picks the box a shape is evaluated in and computes signed distances to circles, rounded boxes
 * and polygons.
 */
#include "platform/render/SpriteShape.h"

#include <algorithm>
#include <cmath>

namespace octo {

Vec2 ShapeBox(const SpriteShape& shape, float drawnAspect) {
    if (shape.stretch && drawnAspect > 0) return {drawnAspect, 1.0f};
    return shape.designSize;
}

namespace sdf {

float Circle(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).Length() - radius;
}

float RoundBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
    radius = std::min({radius, halfSize.x, halfSize.y});
    Vec2 d{std::abs(p.x - centre.x) - halfSize.x + radius, std::abs(p.y - centre.y) - halfSize.y + radius};
    Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    // Outside, the length of the positive parts counts; inside, the larger negative part does.
    // With half size 1 by 1 and radius 0.2, the centre gives d = (-0.8, -0.8), so 0 - 0.8 - 0.2 =
    // -1.
    return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float Polygon(Vec2 p, const Vec2* v, int n) {
    float best = Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        // Neighbouring vertices must differ: a zero-length edge would make t 0 / 0.
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        Vec2 b = w - e * t;
        best = std::min(best, Dot(b, b));
        // Winding-number crossing test decides inside/outside.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each crossing flips the sign, so an odd number leaves it negative, meaning inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

} // namespace sdf
} // namespace octo
