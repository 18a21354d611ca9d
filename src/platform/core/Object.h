#pragma once
// Scene objects: a name, a tag, an active flag, a transform (local position,
// rotation and scale relative to the parent) and components. A parent owns its
// children; the scene owns its root. Everyone else observes through raw
// pointers or references and must not keep them past the object's destruction
// (use AliveToken to detect it).
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class Scene;
class Engine;

class Object {
public:
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    // --- identity -------------------------------------------------------
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;
    // Expires when the object is destroyed.
    std::weak_ptr<const void> AliveToken() const { return _alive; }
    bool IsDestroying() const { return _destroying; }

    // --- activation -----------------------------------------------------
    bool ActiveSelf() const { return _activeSelf; }
    // Kept up to date by SetActive and SetParent, so that the per-frame passes
    // over every component need not walk up the parents.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // An object waiting for destruction stays inactive: SetActive(true) is ignored.
    void SetActive(bool active);

    // --- hierarchy ------------------------------------------------------
    Object* Parent() const { return _parent; }
    // Moves the object under `parent` (nullptr: the scene root), last among
    // its siblings. With keepWorld the world transform is preserved.
    void SetParent(Object* parent, bool keepWorld = false);
    size_t ChildCount() const { return _children.size(); }
    Object* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    // Position among the parent's children; 0 for the scene root.
    int SiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Object& CreateChild(std::string name);
    // First direct child with this name.
    Object* FindChild(const std::string& name) const;
    // Depth-first search of the whole subtree (this object included).
    Object* FindInChildren(const std::string& name);
    bool IsChildOf(const Object& ancestor) const;

    // --- transform ------------------------------------------------------
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    // The world scale along this object's own axes. Exact unless a turned
    // child sits under a non-uniformly scaled parent (then the world transform
    // holds a shear that no scale can express).
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    // A local offset to a world offset: rotation and scale, no translation.
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Bumped on any change of this object's or an ancestor's transform, so
    // caches (colliders) can tell when to refresh.
    unsigned long TransformVersion() const;

    // --- components -----------------------------------------------------
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <typename T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    // This object first, then each ancestor in turn.
    template <typename T> T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        for (const auto& child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool wasActive);
    // Recomputes the cached activity of this object and, where it changed, of its subtree.
    void RefreshActiveInHierarchy();
    void MarkTransformDirty();
    void DetachFromParent(std::unique_ptr<Object>& out);

    // What the walks up the parents read (world placement, transform
    // version), first and together: a frame of a large city makes thousands
    // of them over objects spread across the heap.
    Object* _parent = nullptr;
    Quat _localRotation{};
    Vec3 _localPosition{};
    Vec3 _localScale = Vec3::One();
    unsigned long _transformVersion = 1;
    bool _activeSelf = true;
    bool _activeInHierarchy = true; // _activeSelf and every ancestor's
    bool _destroying = false;
    Scene* _scene;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    std::string _tag = "Untagged";
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

} // namespace octo
