/*
 * Ties a collider to the physics world: enabling registers it, while disabling, destroying or
 * destructing removes it. Removal clears _world, so whichever of these comes first turns the later
 * ones into no-ops.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsWorld.h"

namespace octo {

Collider::Collider() : _body(std::make_unique<ColliderBody>()) {}

Collider::~Collider() {
    if (_world) _world->Remove(*this);
}

void Collider::SetOffset(Vec2 offset) {
    _offset = offset;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    _body->shapeDirty = true;
}

void Collider::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Collider::OnDestroy() {
    if (_world) _world->Remove(*this);
}

} // namespace octo
