/*
 * Supplies a rectangle as one four-point polygon, with offset and size scaled per axis.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace octo {

BoxCollider::BoxCollider(Vec2 size, Vec2 offset) : _size(size) {
    SetOffset(offset);
}

void BoxCollider::SetSize(Vec2 size) {
    _size = size;
    MarkShapeDirty();
}

void BoxCollider::BuildOutline(Vec2 scale, ColliderOutline& out) const {
    Vec2 c{Offset().x * scale.x, Offset().y * scale.y};
    // Without abs, a scale mirrored on one axis would reverse the corners' winding.
    float hx = std::abs(_size.x * scale.x) * 0.5f;
    float hy = std::abs(_size.y * scale.y) * 0.5f;
    out.polygons.push_back({c + Vec2{-hx, -hy}, c + Vec2{hx, -hy}, c + Vec2{hx, hy}, c + Vec2{-hx, hy}});
}

} // namespace octo
