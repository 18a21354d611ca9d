#pragma once
// A disc around the object's origin plus an offset. A non-uniform scale
// takes the larger of the x and y factors.
#include "platform/physics/Collider.h"

namespace octo {

class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f, Vec2 offset = {});

    // In local units.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildOutline(Vec2 scale, ColliderOutline& out) const override;

private:
    float _radius;
};

} // namespace octo
