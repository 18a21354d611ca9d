#include "platform/core/Scene.h"

#include <algorithm>
#include <utility>

namespace octo {

Scene::Scene(Engine& engine, std::string name)
    : _engine(&engine), _name(std::move(name)), _root(std::make_unique<Object>(*this, "Root")) {}

Scene::~Scene() {
    Teardown();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    if (!parent) parent = _root.get();
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *obj;
    ref._parent = parent;
    ref._activeInHierarchy = parent->_activeInHierarchy;
    ref._transformVersion = NextTransformVersion();
    parent->_children.push_back(std::move(obj));
    TreeChanged();
    return ref;
}

Scene::TreeLookup& Scene::Lookup(const void* key) {
    for (auto& [k, lookup] : _lookups)
        if (k == key) return lookup;
    return _lookups.emplace_back(key, TreeLookup{}).second;
}

Object* Scene::Find(const std::string& name) {
    for (size_t i = 0; i < _root->ChildCount(); ++i)
        if (Object* found = _root->Child(i)->FindInChildren(name)) return found;
    return nullptr;
}

std::vector<Object*> Scene::FindWithTag(const std::string& tag) {
    std::vector<Object*> out;
    std::vector<Object*> stack;
    for (size_t i = _root->ChildCount(); i-- > 0;)
        stack.push_back(_root->Child(i));
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->CompareTag(tag)) out.push_back(o);
        for (size_t i = o->ChildCount(); i-- > 0;)
            stack.push_back(o->Child(i));
    }
    return out;
}

void Scene::Register(Component& component) {
    component._serial = ++_serial;
    _components.push_back(&component);
    if (component._tag == ComponentTag::None) {
        component._updateSlot = static_cast<uint32_t>(_updating.size());
        _updating.push_back(&component);
        _updateAwake.push_back(1);
        _lateUpdating.push_back(&component);
    }
    _pendingStart.push_back(&component);
}

void Scene::Unregister(Component& component) {
    std::replace(_components.begin(), _components.end(), &component, static_cast<Component*>(nullptr));
    if (component._updateSlot < _updating.size()) {
        _updating[component._updateSlot] = nullptr;
        _updateAwake[component._updateSlot] = 0;
        component._updateSlot = Component::kNotUpdating;
    }
    std::replace(_lateUpdating.begin(), _lateUpdating.end(), &component, static_cast<Component*>(nullptr));
    std::replace(_pendingStart.begin(), _pendingStart.end(), &component, static_cast<Component*>(nullptr));
    _holes = true;
}

void Scene::CloseHoles() {
    // The lists hold every component of a large city: they are read through
    // only when something has left them.
    if (!_holes) return;
    _holes = false;
    std::erase(_components, nullptr);
    size_t kept = 0;
    for (size_t i = 0; i < _updating.size(); ++i) {
        Component* c = _updating[i];
        if (!c) continue;
        if (kept != i) {
            _updating[kept] = c;
            _updateAwake[kept] = _updateAwake[i];
            c->_updateSlot = static_cast<uint32_t>(kept);
        }
        ++kept;
    }
    _updating.resize(kept);
    _updateAwake.resize(kept);
    std::erase(_lateUpdating, nullptr);
}

bool Scene::StartsPending() const {
    return std::any_of(_pendingStart.begin(), _pendingStart.end(), [](const Component* c) {
        return c && !c->_destroyed && !c->_started && c->IsActiveAndEnabled();
    });
}

void Scene::RunStarts() {
    // Components added by a Start run their own Start in the same pass, after
    // the ones already waiting, so a frame's start-ups settle before updates.
    // Nothing is freed during the pass (destruction waits for the frame's end),
    // so the pointers gathered here stay valid. One that is not ready is let
    // go: it comes back here when its object becomes active or it is enabled.
    while (!_pendingStart.empty()) {
        std::vector<Component*> ready;
        for (Component* c : std::exchange(_pendingStart, {}))
            if (c && !c->_started && c->IsActiveAndEnabled()) ready.push_back(c);
        if (ready.empty()) break;
        std::stable_sort(ready.begin(), ready.end(), [](Component* a, Component* b) {
            if (a->StartOrder() != b->StartOrder()) return a->StartOrder() < b->StartOrder();
            return a->_serial < b->_serial;
        });
        for (Component* c : ready) {
            if (c->_destroyed || c->_started) continue;
            // An earlier Start may have switched this one off: it waits until
            // it is active and enabled again.
            if (!c->IsActiveAndEnabled()) continue;
            c->_started = true;
            c->Start();
        }
    }
}

// Component::IsActiveAndEnabled, inline: these passes ask it of every
// component in every frame.
inline bool Scene::Updates(const Component* c) {
    return c && c->_started && c->_enabled && !c->_destroyed && c->_objectActive;
}

void Scene::SetUpdateAwake(Component& component, bool awake) {
    // After a teardown the lists are gone while the components' slots stay.
    if (component._updateSlot < _updateAwake.size()) _updateAwake[component._updateSlot] = awake;
}

void Scene::RunUpdates() {
    ++_iterating;
    const size_t count = _updating.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_updateAwake[i]) continue;
        Component* c = _updating[i];
        if (!Updates(c)) continue;
        c->Update();
        if (c->_emptyUpdate) {
            _updating[i] = nullptr;
            _updateAwake[i] = 0;
            c->_updateSlot = Component::kNotUpdating;
            _holes = true;
        }
    }
    --_iterating;
}

void Scene::RunLateUpdates() {
    ++_iterating;
    const size_t count = _lateUpdating.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _lateUpdating[i];
        if (!Updates(c)) continue;
        c->LateUpdate();
        if (c->_emptyLateUpdate) {
            _lateUpdating[i] = nullptr;
            _holes = true;
        }
    }
    --_iterating;
    CloseHoles();
}

void Scene::NotifyApplicationQuit() {
    std::vector<Component*> all = _components;
    for (Component* c : all)
        if (c && !c->_destroyed) c->OnApplicationQuit();
}

void Scene::Destroy(Object& object) {
    if (object._destroying || &object == _root.get()) return;
    object._destroying = true;
    object.SetActive(false);
    _pendingDestroy.push_back(&object);
}

void Scene::DestroyNow(Object& object) {
    // The whole subtree is going: a Destroy from an OnDestroy inside it must be
    // a no-op rather than queue an object that is about to be freed.
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->_destroying = true;
        for (auto& child : o->_children)
            stack.push_back(child.get());
    }
    std::vector<Component*> comps;
    object.GetComponentsInChildren(comps, true);
    for (Component* c : comps) {
        if (c->_destroyed) continue;
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
        c->_destroyed = true;
        TreeChanged();
        c->OnDestroy();
        Unregister(*c);
    }
    std::unique_ptr<Object> owned;
    object.DetachFromParent(owned);
    TreeChanged();
    // `owned` frees the subtree here.
}

void Scene::FlushDestroyed() {
    while (!_pendingDestroy.empty()) {
        std::vector<Object*> batch;
        batch.swap(_pendingDestroy);
        // Only the topmost queued objects are destroyed; their queued
        // descendants go with them. Decided before anything is freed.
        std::vector<std::weak_ptr<const void>> tops;
        std::vector<Object*> topObjects;
        for (Object* o : batch) {
            bool ancestorQueued = false;
            for (Object* other : batch)
                if (other != o && o->IsChildOf(*other)) ancestorQueued = true;
            if (!ancestorQueued) {
                tops.push_back(o->AliveToken());
                topObjects.push_back(o);
            }
        }
        for (size_t i = 0; i < topObjects.size(); ++i)
            if (!tops[i].expired()) DestroyNow(*topObjects[i]);
    }
    CloseHoles();
}

void Scene::Teardown() {
    if (_tornDown) return;
    _tornDown = true;
    TreeChanged();
    // Repeated so that anything an OnDestroy creates is torn down as well.
    for (bool again = true; again;) {
        again = false;
        std::vector<Component*> comps;
        _root->GetComponentsInChildren(comps, true);
        for (Component* c : comps) {
            if (c->_destroyed) continue;
            again = true;
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
            c->_destroyed = true;
            TreeChanged();
            c->OnDestroy();
        }
    }
    _components.clear();
    _updating.clear();
    _updateAwake.clear();
    _lateUpdating.clear();
    _pendingStart.clear();
    _pendingDestroy.clear();
    _root.reset();
}

} // namespace octo
