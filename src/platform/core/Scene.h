#pragma once
// A scene: one tree of objects and the bookkeeping that drives their
// components' hooks. The engine owns the active scene; loading another scene
// tears this one down (OnDestroy for every component) at the end of a frame.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace octo {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return *_engine; }
    Object& Root() { return *_root; }

    // A new active object under `parent` (the root when null).
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Depth-first search by name over the whole scene.
    Object* Find(const std::string& name);
    // Every object with this tag, in tree order.
    std::vector<Object*> FindWithTag(const std::string& tag);
    template <typename T> T* FindComponent(bool includeInactive = true) {
        std::vector<T*> found;
        _root->GetComponentsInChildren(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    // Destruction takes effect at the end of the frame; the object is
    // deactivated at once so it stops updating, drawing and receiving input.
    void Destroy(Object& object);

    // --- driven by the engine -----------------------------------------
    void RunStarts();
    // Whether the next RunStarts would start a component (one made since the
    // last, or one waiting for its object to become active that now is).
    bool StartsPending() const;
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void NotifyApplicationQuit();
    // Tears everything down: OnDisable/OnDestroy for every component.
    void Teardown();
    bool TornDown() const { return _tornDown; }

    // A lookup over the whole tree (the main camera, the interface's
    // canvases), kept until the tree changes, so that what input and drawing
    // need every frame is not searched for every frame.
    struct TreeLookup {
        unsigned long version = 0; // the tree version `found` was made at; 0: never
        std::vector<Component*> found;
        // For a lookup kept while what it found lives, whatever else changes.
        std::weak_ptr<const void> alive;
    };
    // The lookup named by `key` (the address of a constant of its owner's);
    // Current() says whether its `found` still holds.
    TreeLookup& Lookup(const void* key);
    bool Current(const TreeLookup& lookup) const { return lookup.version == _treeVersion; }
    void Refreshed(TreeLookup& lookup) const { lookup.version = _treeVersion; }
    // Bumped whenever an object or a component comes, goes, moves in the
    // tree, or changes its active or enabled flag.
    void TreeChanged() { ++_treeVersion; }

    // Bookkeeping used by Object.
    void Register(Component& component);
    void Unregister(Component& component);
    // A component not yet started whose object became active, or which was
    // enabled: it may be ready for its Start now.
    void MayStart(Component& component) { _pendingStart.push_back(&component); }
    // Component::SleepUpdate and WakeUpdate.
    void SetUpdateAwake(Component& component, bool awake);
    unsigned long NextTransformVersion() { return ++_transformCounter; }

private:
    // Whether a per-frame pass calls this component now (started, active and enabled).
    static bool Updates(const Component* c);
    void DestroyNow(Object& object);
    // Compacts the component lists after entries were nulled.
    void CloseHoles();

    Engine* _engine;
    std::string _name;
    std::unique_ptr<Object> _root;
    std::vector<Component*> _components; // null holes are compacted after each pass
    // The components the update passes visit: all but the engine's own tagged
    // kinds (sprites, images, texts, ...), which are final and have neither
    // Update nor LateUpdate, and are most of a large city's components. A
    // component whose Update (LateUpdate) turns out to be the empty one is
    // dropped from that pass's list.
    std::vector<Component*> _updating;
    // Beside each entry of _updating: whether it is awake (SleepUpdate), so
    // that the pass skips a sleeping one without reading it.
    std::vector<uint8_t> _updateAwake;
    std::vector<Component*> _lateUpdating;
    // The components that may have become ready for their Start since the
    // last pass: new ones, and unstarted ones whose object became active or
    // that were enabled. Only these are looked at, not every component still
    // waiting (in a large city thousands sit on inactive objects).
    std::vector<Component*> _pendingStart;
    std::vector<Object*> _pendingDestroy;
    unsigned long _serial = 0;
    unsigned long _transformCounter = 1;
    unsigned long _treeVersion = 1;
    std::vector<std::pair<const void*, TreeLookup>> _lookups;
    bool _holes = false; // a list holds a null entry
    int _iterating = 0;
    bool _tornDown = false;
};

} // namespace octo
