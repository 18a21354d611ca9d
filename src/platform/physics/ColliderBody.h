#pragma once
// Internal to the physics folder: the Box2D side of one collider. Include
// only from .cpp files under platform/physics.
#include <box2d/box2d.h>

#include <limits>
#include <vector>

#include "platform/math/Math.h"

namespace octo {

struct ColliderBody {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    b2Transform transform;
    b2AABB bounds{};
    // Proxy in the world's tree while registered and built; b2_nullNode otherwise.
    int proxy = b2_nullNode;
    // Slot in the world's list of registered colliders.
    size_t slot = 0;
    // Registration serial: later registrations win ties at the front.
    unsigned long order = 0;
    // Object::TransformVersion() the pose was last taken from; 0 forces a refresh.
    unsigned long seenVersion = 0;
    Vec2 builtScale{std::numeric_limits<float>::quiet_NaN(), 0};
    bool shapeDirty = true;
    bool hasShape = false;
    float worldZ = 0;
    // How far the built shapes reach from the object's origin (at builtScale).
    float reach = 0;
    // A circle about the object's origin holding its shapes at the transform
    // version `roughVersion`: a point query skips a moved collider whose
    // circle misses the point, and brings it up to date only when it matters.
    unsigned long roughVersion = 0;
    b2Vec2 roughCentre{0, 0};
    float roughRadius = 0;

    ColliderBody() { transform.SetIdentity(); }
};

} // namespace octo
