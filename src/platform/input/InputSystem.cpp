#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/EventDelivery.h"
#include "platform/input/PointerHandlers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace octo {

// Samples waiting for a scene beyond this are dropped, oldest first, so a
// pointer moving while no scene runs cannot grow the queue without bound.
constexpr size_t kMaxQueuedSamples = 4096;

// An observed object that may be destroyed between frames.
struct InputSystem::Tracked {
    Object* object = nullptr;
    std::weak_ptr<const void> alive;

    Tracked() = default;
    explicit Tracked(Object* o) : object(o) {
        if (o) alive = o->AliveToken();
    }
    Object* Get() const { return object && !alive.expired() ? object : nullptr; }
};

// The gesture as the input system keeps it; PointerEvent is its published copy.
struct InputSystem::State {
    Tracked raycast, press, rawPress, drag, enter;
    std::vector<Tracked> hovered; // every object entered and not yet exited
    Vec2 position{}, delta{}, pressPosition{};
    Vec3 world{};
    bool hasPosition = false;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    bool uiHit = false; // the raycast hit came from the interface
};

namespace {

Object* FindDragTarget(Object* start) {
    for (Object* o = start; o; o = ChainParent(*o))
        if (HasHandler<IDragHandler>(*o) || HasHandler<IBeginDragHandler>(*o)) return o;
    return nullptr;
}

} // namespace

InputSystem::InputSystem(Engine& engine) : _engine(&engine), _state(std::make_unique<State>()) {}

InputSystem::~InputSystem() = default;

void InputSystem::SetUiRaycaster(UiRaycaster raycaster) {
    _uiRaycaster = std::move(raycaster);
}

void InputSystem::SetScreenToWorld(ScreenToWorld convert) {
    _screenToWorld = std::move(convert);
}

void InputSystem::Feed(const PointerSample& sample) {
    if (_queue.size() >= kMaxQueuedSamples) _queue.erase(_queue.begin());
    _queue.push_back(sample);
}

const PointerEvent& InputSystem::Pointer() {
    DropDeadObjects();
    Publish();
    return _event;
}

void InputSystem::Reset() {
    State& st = *_state;
    Vec2 position = st.position;
    bool hasPosition = st.hasPosition;
    // Assigned in place: a handler running further up the stack may hold a reference.
    st = State{};
    st.position = position;
    st.hasPosition = hasPosition;
    _queue.clear();
    Publish();
}

void InputSystem::Process(Scene& scene) {
    DropDeadObjects();
    std::vector<PointerSample> samples;
    samples.swap(_queue); // samples fed by handlers wait for the next frame
    if (samples.empty()) {
        State& st = *_state;
        if (st.hasPosition) {
            // Objects may have moved under a resting pointer.
            st.delta = {};
            Raycast(scene);
            UpdateHover(st.raycast.Get());
        }
    }
    for (const PointerSample& s : samples)
        HandleSample(scene, s);
    Publish();
}

void InputSystem::HandleSample(Scene& scene, const PointerSample& sample) {
    State& st = *_state;
    bool moved = st.hasPosition && !(sample.screen == st.position);
    st.delta = st.hasPosition ? sample.screen - st.position : Vec2{};
    st.position = sample.screen;
    st.hasPosition = true;
    Raycast(scene);

    switch (sample.phase) {
    case PointerSample::Phase::Down:
        if (st.pressed) Release(); // the previous release was lost
        st.delta = {};
        UpdateHover(st.raycast.Get());
        Press();
        break;
    case PointerSample::Phase::Move:
        // Drag first: an object entered by the same sample sees the drag under way.
        if (st.pressed && moved) DragStep();
        UpdateHover(st.raycast.Get());
        break;
    case PointerSample::Phase::Up:
        if (st.pressed && moved) DragStep();
        UpdateHover(st.raycast.Get());
        if (st.pressed) Release();
        break;
    }
    Publish();
}

void InputSystem::Raycast(Scene& scene) {
    State& st = *_state;
    Vec2 world = _screenToWorld ? _screenToWorld(scene, st.position) : st.position;
    Object* hit = _uiRaycaster ? _uiRaycaster(scene, st.position) : nullptr;
    st.uiHit = hit != nullptr;
    if (!hit)
        if (Collider* c = _engine->Physics().PickAt(world)) hit = &c->GetObject();
    st.raycast = Tracked(hit);
    st.world = Vec3(world, 0);
}

void InputSystem::ExitAll() {
    UpdateHover(nullptr);
    _state->enter = {};
    Publish();
}

// On a change of the object under the pointer, every hovered object off the
// new chain is exited (child first) and every object of the new chain not yet
// hovered is entered (from the target upwards). With an unchanged hierarchy
// this is the common-ancestor rule; it stays balanced when handlers reparent.
void InputSystem::UpdateHover(Object* target) {
    State& st = *_state;
    Object* current = st.enter.Get();
    if (target && current == target) return;

    std::vector<Object*> chain;
    for (Object* o = target; o; o = ChainParent(*o))
        chain.push_back(o);
    auto onChain = [&](const Object* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    auto hovered = [&](const Object* o) {
        return std::any_of(st.hovered.begin(), st.hovered.end(),
                           [&](const Tracked& t) { return t.object == o; });
    };

    std::vector<Tracked> leaving;
    for (Object* o = current; o; o = ChainParent(*o))
        if (hovered(o) && !onChain(o)) leaving.emplace_back(o);
    for (const Tracked& t : st.hovered)
        if (!onChain(t.object) && std::none_of(leaving.begin(), leaving.end(),
                                               [&](const Tracked& l) { return l.object == t.object; }))
            leaving.push_back(t);
    std::vector<Tracked> entering;
    for (Object* o : chain)
        if (!hovered(o)) entering.emplace_back(o);

    for (const Tracked& t : leaving) {
        std::erase_if(st.hovered, [&](const Tracked& h) { return h.object == t.object; });
        Publish();
        DeliverTo<IPointerExitHandler>(t.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(_event); });
    }
    if (target) st.enter = Tracked(target);
    for (const Tracked& t : entering) {
        if (!t.Get()) continue;
        st.hovered.push_back(t);
        Publish();
        DeliverTo<IPointerEnterHandler>(t.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(_event); });
    }
    if (!target) st.enter = {};
}

void InputSystem::Press() {
    State& st = *_state;
    Object* hit = st.raycast.Get();
    if (!st.uiHit)
        if (Collider* first = _engine->Physics().PickPressFirstAt(st.world.XY())) hit = &first->GetObject();
    st.pressed = true;
    st.pressPosition = st.position;
    st.dragging = false;
    st.eligibleForClick = true;
    st.rawPress = Tracked(hit);
    Object* down = FindHandler<IPointerDownHandler>(hit);
    Object* press = down;
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    // Beyond the usual rule: an object with only an up handler still hears its release.
    if (!press) press = FindHandler<IPointerUpHandler>(hit);
    st.press = Tracked(press);
    st.drag = Tracked(FindDragTarget(hit));
    Publish();
    DeliverTo<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(_event); });
}

void InputSystem::DragStep() {
    State& st = *_state;
    Object* drag = st.drag.Get();
    if (!drag) return;
    if (!st.dragging) {
        if (Distance(st.position, st.pressPosition) <= _dragThreshold) return;
        st.dragging = true;
        st.eligibleForClick = false;
        Publish();
        DeliverTo<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_event); });
        // A press taken by another object than the dragged one ends here.
        Object* press = st.press.Get();
        if (press && press != drag) {
            st.press = {};
            Publish();
            DeliverTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_event); });
        }
    }
    drag = st.drag.Get();
    if (!drag || !st.dragging) return;
    Publish();
    DeliverTo<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_event); });
}

void InputSystem::Release() {
    State& st = *_state;
    Object* hit = st.raycast.Get();
    Object* press = st.press.Get();
    Object* drag = st.drag.Get();
    bool wasDragging = st.dragging;
    bool click = press && st.eligibleForClick && !wasDragging && ChainContains(hit, press);
    st.pressed = false;
    Publish();
    DeliverTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_event); });
    if (click) {
        DeliverTo<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(_event); });
    } else if (wasDragging && drag) {
        Object* target = FindHandler<IDropHandler>(hit);
        DeliverTo<IDropHandler>(target, [&](IDropHandler& h) { h.OnDrop(_event); });
    }
    st.eligibleForClick = false;
    st.press = {};
    st.rawPress = {};
    Publish();
    if (wasDragging && drag)
        DeliverTo<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_event); });
    st.dragging = false;
    st.drag = {};
    Publish();
    if (_hoverEndsOnRelease) {
        ExitAll();
        st.enter = {};
        Publish();
    }
}

void InputSystem::Publish() {
    const State& st = *_state;
    _event.position = st.position;
    _event.delta = st.delta;
    _event.pressPosition = st.pressPosition;
    _event.currentRaycast = st.raycast.Get();
    _event.worldPosition = st.world;
    _event.pointerPress = st.press.Get();
    _event.rawPointerPress = st.rawPress.Get();
    _event.pointerDrag = st.drag.Get();
    _event.pointerEnter = st.enter.Get();
    _event.dragging = st.dragging;
    _event.pressed = st.pressed;
}

void InputSystem::DropDeadObjects() {
    State& st = *_state;
    std::erase_if(st.hovered, [](const Tracked& t) { return !t.Get(); });
    for (Tracked* t : {&st.raycast, &st.press, &st.rawPress, &st.drag, &st.enter})
        if (!t->Get()) *t = {};
}

} // namespace octo
