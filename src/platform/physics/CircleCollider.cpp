/*
 * Supplies one circle whose centre scales per axis but whose radius stays single: 0.5 at scale (2,
 * -3) becomes 1.5.
 */
#include "platform/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace octo {

CircleCollider::CircleCollider(float radius, Vec2 offset) : _radius(radius) {
    SetOffset(offset);
}

void CircleCollider::SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
}

void CircleCollider::BuildOutline(Vec2 scale, ColliderOutline& out) const {
    float r = std::abs(_radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    out.circles.push_back({{Offset().x * scale.x, Offset().y * scale.y}, r});
}

} // namespace octo
