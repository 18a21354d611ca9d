#include "platform/core/Scene.h"

#include <algorithm>

namespace octo {

Scene::Scene(Engine& engine, std::string name)
    : _engine(&engine), _name(std::move(name)), _root(std::make_unique<Object>(*this, "Root")) {}

Scene::~Scene() { Teardown(); }

Object& Scene::CreateObject(std::string name, Object* parent) {
    if (!parent) parent = _root.get();
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object& ref = *obj;
    ref._parent = parent;
    ref._transformVersion = NextTransformVersion();
    parent->_children.push_back(std::move(obj));
    return ref;
}

Object* Scene::Find(const std::string& name) { return _root->FindInChildren(name); }

std::vector<Object*> Scene::FindWithTag(const std::string& tag) {
    std::vector<Object*> out;
    std::vector<Object*> stack{_root.get()};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->CompareTag(tag)) out.push_back(o);
        for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(o->Child(i));
    }
    return out;
}

void Scene::Register(Component& component) {
    component._serial = ++_serial;
    _components.push_back(&component);
    _pendingStart.push_back(&component);
}

void Scene::Unregister(Component& component) {
    std::replace(_components.begin(), _components.end(), &component, static_cast<Component*>(nullptr));
    std::replace(_pendingStart.begin(), _pendingStart.end(), &component, static_cast<Component*>(nullptr));
}

void Scene::RunStarts() {
    // Components added by a Start run their own Start in the same pass, after
    // the ones already waiting, so a frame's start-ups settle before updates.
    while (true) {
        std::vector<Component*> ready;
        std::vector<Component*> later;
        for (Component* c : _pendingStart) {
            if (!c) continue;
            if (c->IsActiveAndEnabled()) ready.push_back(c);
            else later.push_back(c);
        }
        _pendingStart = std::move(later);
        if (ready.empty()) break;
        std::stable_sort(ready.begin(), ready.end(), [](Component* a, Component* b) {
            if (a->StartOrder() != b->StartOrder()) return a->StartOrder() < b->StartOrder();
            return a->_serial < b->_serial;
        });
        for (size_t i = 0; i < ready.size(); ++i) {
            Component* c = ready[i];
            // A Start may destroy a later component: it is unregistered then.
            if (std::find(_components.begin(), _components.end(), c) == _components.end()) continue;
            if (c->_destroyed || c->_started) continue;
            c->_started = true;
            c->Start();
        }
    }
}

void Scene::RunUpdates() {
    ++_iterating;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->IsActiveAndEnabled()) c->Update();
    }
    --_iterating;
}

void Scene::RunLateUpdates() {
    ++_iterating;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->IsActiveAndEnabled()) c->LateUpdate();
    }
    --_iterating;
    std::erase(_components, nullptr);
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
    std::vector<Component*> comps;
    object.GetComponentsInChildren(comps, true);
    for (Component* c : comps) {
        if (c->_destroyed) continue;
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
        c->_destroyed = true;
        c->OnDestroy();
        Unregister(*c);
    }
    std::unique_ptr<Object> owned;
    object.DetachFromParent(owned);
    // `owned` frees the subtree here.
}

void Scene::FlushDestroyed() {
    while (!_pendingDestroy.empty()) {
        std::vector<Object*> batch;
        batch.swap(_pendingDestroy);
        // Skip objects whose ancestor is in the same batch: they go with it.
        for (Object* o : batch) {
            bool ancestorQueued = false;
            for (Object* other : batch)
                if (other != o && o->IsChildOf(*other)) ancestorQueued = true;
            if (!ancestorQueued) DestroyNow(*o);
        }
    }
    std::erase(_components, nullptr);
}

void Scene::Teardown() {
    if (_tornDown) return;
    _tornDown = true;
    std::vector<Component*> comps;
    _root->GetComponentsInChildren(comps, true);
    for (Component* c : comps) {
        if (c->_destroyed) continue;
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
        c->_destroyed = true;
        c->OnDestroy();
    }
    _components.clear();
    _pendingStart.clear();
    _pendingDestroy.clear();
    _root.reset();
}

} // namespace octo
