#pragma once
// Overlap and point queries over the colliders of the running scene. There is
// no simulation: colliders are refreshed from their objects' transforms
// lazily, at the start of each query; a point query refreshes only those that
// may now hold the point.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace octo {

class Collider;

class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Replaces `out` with every other registered collider whose shape overlaps
    // `collider`'s (touching counts), oldest registration first. Empty when
    // `collider` itself is not registered (disabled or on an inactive object).
    void OverlapCollider(const Collider& collider, std::vector<Collider*>& out);
    // Replaces `out` with every registered collider containing the world point
    // (boundary included), front-most first (see PickAt).
    void OverlapPoint(Vec2 world, std::vector<Collider*>& out);
    // The front-most collider containing the point: the smallest world z of
    // its object; among equal z the one registered last. Null if none.
    Collider* PickAt(Vec2 world);
    // How far the point lies from the collider's shape: 0 inside it; a very
    // large number when the collider is not registered or has no shape.
    float DistanceTo(const Collider& collider, Vec2 world);
    // The front-most collider containing the point among those that take a
    // press first; null if none.
    Collider* PickPressFirstAt(Vec2 world);

    size_t ColliderCount() const;

private:
    friend class Collider;
    struct Impl;
    // Called by colliders as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Brings one collider's shapes and tree entry up to date with its object
    // (whose transform version the caller may have at hand).
    void Refresh(Collider& collider);
    void Refresh(Collider& collider, unsigned long version);
    void RefreshAll();

    std::unique_ptr<Impl> _impl;
};

} // namespace octo
