#pragma once
// Placeholder: replaced by the input subsystem.
#include "platform/render/Display.h"
namespace octo {
class Engine;
class Scene;
class InputSystem {
public:
    explicit InputSystem(Engine& engine) : _engine(&engine) {}
    // Queues one raw sample; Process delivers the frame's samples.
    void Feed(const PointerSample&) {}
    // Turns this frame's samples into pointer events on the scene's objects.
    void Process(Scene&) {}
    // Forgets every pointer and hover state (scene change).
    void Reset() {}

private:
    Engine* _engine;
};
} // namespace octo
