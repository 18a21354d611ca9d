#pragma once
// Turns raw pointer samples into pointer events on scene objects: press,
// release, click, enter and exit, and the drag sequence (begin, drag, end,
// drop). One pointer (mouse or a single finger). Samples queued by Feed are
// handled in order by Process, so a press and release within one frame still
// make a tap.
//
// Hits: the interface raycaster first, then the front-most collider at the
// world point under the pointer (a press goes to a collider that takes
// presses first, when one is there). Both conversions are hooks the application
// sets; by default there is no interface and screen equals world.
#include <functional>
#include <memory>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/input/PointerSample.h"

namespace octo {

class Engine;
class Scene;
class Object;

class InputSystem {
public:
    // The interface object under a screen point, or null.
    using UiRaycaster = std::function<Object*(Scene&, Vec2 screen)>;
    // The world point (plane z = 0) seen at a screen point.
    using ScreenToWorld = std::function<Vec2(Scene&, Vec2 screen)>;

    static constexpr float kDefaultDragThreshold = 10.0f;

    explicit InputSystem(Engine& engine);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    ~InputSystem();

    // An empty function restores the default (no interface / identity).
    void SetUiRaycaster(UiRaycaster raycaster);
    void SetScreenToWorld(ScreenToWorld convert);
    // A drag begins once the pointer is more than this many screen pixels
    // from where the press began.
    void SetDragThreshold(float pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }
    float DragThreshold() const { return _dragThreshold; }
    // For touch screens: lifting the finger also exits everything hovered
    // (a mouse keeps hovering after a release). Off by default.
    void SetHoverEndsOnRelease(bool on) { _hoverEndsOnRelease = on; }

    // Queues one raw sample; Process delivers the frame's samples.
    void Feed(const PointerSample& sample);
    // Turns this frame's samples into pointer events on the scene's objects.
    // Without samples the hit under a resting pointer is still refreshed.
    void Process(Scene& scene);
    // Forgets every pointer and hover state (scene change); sends nothing.
    void Reset();

    // The pointer record handed to handlers.
    const PointerEvent& Pointer();

private:
    struct Tracked;
    struct State;
    void HandleSample(Scene& scene, const PointerSample& sample);
    void Raycast(Scene& scene);
    void UpdateHover(Object* target);
    void ExitAll();
    void Press();
    void DragStep();
    void Release();
    void Publish();
    void DropDeadObjects();

    Engine* _engine;
    UiRaycaster _uiRaycaster;
    ScreenToWorld _screenToWorld;
    float _dragThreshold = kDefaultDragThreshold;
    bool _hoverEndsOnRelease = false;
    std::vector<PointerSample> _queue;
    std::unique_ptr<State> _state;
    PointerEvent _event;
};

} // namespace octo
