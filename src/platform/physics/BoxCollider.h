#pragma once
// A rectangle centred on the object's origin plus an offset.
#include "platform/physics/Collider.h"

namespace octo {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {});

    // Full width and height in local units.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);

protected:
    void BuildOutline(Vec2 scale, ColliderOutline& out) const override;

private:
    Vec2 _size;
};

} // namespace octo
