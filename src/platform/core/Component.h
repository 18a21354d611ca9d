#pragma once
// A behaviour attached to an Object. The engine calls the hooks below on the
// main thread: Awake when added, OnEnable/OnDisable as it becomes active and
// enabled or stops being so, Start once before its first Update, Update each
// frame, LateUpdate after every Update of the frame, OnDestroy at teardown.

#include <cstdint>
#include <type_traits>

namespace octo {

// The component types the engine's per-frame passes (drawing, interface
// hits, layout, the main camera) look for among every object's components.
// Such a type is final, has neither Update nor LateUpdate (the scene's
// update passes leave it out), declares `static constexpr ComponentTag kTag` and
// hands it to Component's constructor; As<T>() and Object::GetComponent<T>()
// then compare the tag instead of walking the class hierarchy.
enum class ComponentTag : uint8_t { None, SpriteRenderer, Image, Text, Button, UiRect, Canvas, Camera };

class Object;
class Engine;
class Scene;

class Component {
public:
    Component() = default;
    explicit Component(ComponentTag tag) : _tag(tag) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& GetObject() const { return *_object; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }

    // This component as a T, or null.
    template <typename T> T* As() {
        if constexpr (std::is_final_v<T> && requires { T::kTag; })
            return _tag == T::kTag ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }
    template <typename T> const T* As() const { return const_cast<Component*>(this)->As<T>(); }

    // Start-ups of one frame run in ascending order of this value (then in
    // creation order): the spawner must start before the game controller.
    virtual int StartOrder() const { return 0; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty ones note that they are: the scene's passes then leave the
    // component out (no component calls them but the scene).
    virtual void Update() { _emptyUpdate = true; }
    virtual void LateUpdate() { _emptyLateUpdate = true; }
    // For an Update with nothing to do until something changes: the scene's
    // update pass leaves the component out, without reading it, from
    // SleepUpdate until WakeUpdate, which whatever makes work for it must
    // call. A large city's stations idle in most frames, and reading each of
    // them in every frame costs the frame a cache miss apiece.
    void SleepUpdate();
    void WakeUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on every live component before the engine shuts down.
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Scene;
    Object* _object = nullptr;
    ComponentTag _tag = ComponentTag::None;
    bool _enabled = true;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable delivered and OnDisable not yet
    bool _destroyed = false;
    // Its object's ActiveInHierarchy, kept here by the object, so that the
    // per-frame passes read the component alone.
    bool _objectActive = true;
    bool _emptyUpdate = false;
    bool _emptyLateUpdate = false;
    unsigned long _serial = 0; // creation order, for stable start-up order
    // Where the scene's update pass holds this component; kNotUpdating once
    // it left the pass.
    static constexpr uint32_t kNotUpdating = UINT32_MAX;
    uint32_t _updateSlot = kNotUpdating;
};

} // namespace octo
