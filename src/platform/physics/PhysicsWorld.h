#pragma once
// Placeholder: replaced by the physics subsystem.
namespace octo {
class PhysicsWorld {
public:
    PhysicsWorld() = default;
};
} // namespace octo
