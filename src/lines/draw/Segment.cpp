/*
 * Carries a pooled bar from idle to use and back, keeping its geometry in the object's own
 * transform. Set must undo what an earlier use left behind, because Reset clears only the rotation
 * and the active state.
 */
#include "lines/draw/Segment.h"

#include <cmath>

#include "game/pools/Pool.h"
#include "lines/Line.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace octo {

void Segment::Init(Pool<Segment>& pool) {
    _pool = &pool;
    _poolAlive = pool.AliveToken();
}

void Segment::Return() {
    // The raw pointer is followed only while the pool's token lives, so a piece that outlasts its
    // pool does nothing here.
    if (_pool && !_poolAlive.expired()) _pool->Return(*this);
}

void Segment::Reset() {
    GetObject().SetLocalRotation(Quat::Identity());
    GetObject().SetActive(false);
}

void Segment::Set(octo::Line& line, Vec3 position, Vec3 direction, float length) {
    Object& object = GetObject();
    object.SetLocalPosition(position);
    // Turned about z only: a run opposite to +x must not flip the bar over.
    object.SetLocalRotation(Quat::FromZ(std::atan2(direction.y, direction.x) * kRad2Deg));
    // A run of length 3 gets scale (3, 0.15, 1).
    object.SetLocalScale({length, width, 1});
    SetSpritesColor(line.Color());
    Line = &line;
    // An earlier SetColor with temp may have left the collider disabled.
    if (collider) collider->SetEnabled(true);
    object.SetActive(true);
}

void Segment::SetOrder(float order) {
    Vec3 p = GetObject().Position();
    GetObject().SetPosition({p.x, p.y, order});
}

void Segment::SetColor(Rgba color, bool temp) {
    SetSpritesColor(color);
    if (collider) collider->SetEnabled(!temp);
    if (temp)
        GetObject().SetAsLastSibling();
    else
        GetObject().SetAsFirstSibling();
}

void Segment::SetSpritesColor(Rgba color) {
    for (SpriteRenderer* sprite : Sprites)
        sprite->SetColor(color);
}

} // namespace octo
