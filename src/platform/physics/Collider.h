#pragma once
// A 2D touch and overlap area on an object. It follows its object's world
// transform (position, rotation about z, lossy scale) and takes part in the
// physics world's queries while it is enabled on an active object. Nothing
// is simulated: colliders only answer overlap and point queries.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class PhysicsWorld;
struct ColliderBody;

// A collider's shape in its object's local frame, with the object's scale
// already applied. Polygons are convex, of any winding.
struct ColliderOutline {
    struct Circle {
        Vec2 center;
        float radius = 0;
    };
    std::vector<std::vector<Vec2>> polygons;
    std::vector<Circle> circles;
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Shift of the shape from the object's origin, in local units (scaled with the object).
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);

    // True while the collider takes part in queries (enabled, object active).
    bool Registered() const { return _world != nullptr; }

    // A press inside this shape goes to it even where other shapes lie in
    // front (a small thing that moves over big ones); hovering keeps the
    // front-most order.
    bool takesPressFirst = false;

protected:
    // Registration with the world; a subclass overriding these calls them too.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Describes the shape for the given lossy scale of the object.
    virtual void BuildOutline(Vec2 scale, ColliderOutline& out) const = 0;
    // Call after any change of the values BuildOutline reads.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    Vec2 _offset{};
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<ColliderBody> _body;
};

} // namespace octo
