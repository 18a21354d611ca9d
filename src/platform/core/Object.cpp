/*
 * Keeps the scene tree: each object owns its children and components, and caches whether it and
 * its ancestors are all active. SetActive and SetParent follow one order: note the old activity,
 * change the tree, refresh the caches, tell the scene, then deliver OnEnable and OnDisable, so
 * hooks see a settled subtree. World transforms are not stored but computed by walking up the
 * parents, and a version stamp marks each change. Component's own enable switch shares the
 * _enabledCalled flag with the tree code, so neither hook is delivered twice in a row.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"

namespace octo {

Object::Object(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

Object::~Object() {
    // Observers see the object gone before any part of it is freed; children go
    // before the components their parent's components might be observed by.
    _alive.reset();
    _children.clear();
    // Popped one at a time from the back, so the component added last goes first.
    while (!_components.empty())
        _components.pop_back();
}

Engine& Object::GetEngine() const {
    return _scene->GetEngine();
}

// Updates only the cached flags and calls no hooks; PropagateActive does that once the whole
// subtree is right.
void Object::RefreshActiveInHierarchy() {
    const bool now = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return; // the subtree below follows this object
    _activeInHierarchy = now;
    for (auto& c : _components) {
        c->_objectActive = now;
        if (now && !c->_started) _scene->MayStart(*c);
    }
    for (auto& child : _children)
        child->RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
    if (_activeSelf == active) return;
    // An object being destroyed may still be switched off, but not on again.
    if (active && _destroying) return;
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    _scene->TreeChanged();
    PropagateActive(was);
}

// Delivers OnEnable/OnDisable to this subtree after its effective activity changed.
void Object::PropagateActive(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    std::vector<Component*> comps;
    GetComponentsInChildren(comps, true);
    // Each component's state is read at its turn, so one that an earlier hook disabled gets no
    // OnEnable. The flag is set before the hook runs, so a nested change made by the hook does not
    // deliver it again.
    for (Component* c : comps) {
        bool should = c->_enabled && c->GetObject().ActiveInHierarchy() && !c->_destroyed;
        if (should && !c->_enabledCalled) {
            c->_enabledCalled = true;
            c->OnEnable();
        } else if (!should && c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
    }
}

// Hands ownership to the caller and closes the gap among the siblings. _parent still names the old
// parent until the caller sets a new one.
void Object::DetachFromParent(std::unique_ptr<Object>& out) {
    auto& siblings = _parent ? _parent->_children : _scene->Root()._children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    assert(it != siblings.end() && "object missing from its parent's children");
    out = std::move(*it);
    siblings.erase(it);
}

// Null means the scene root. Moving the root, making a cycle or crossing scenes asserts in a debug
// build and otherwise leaves the tree as it was.
void Object::SetParent(Object* parent, bool keepWorld) {
    if (!_parent) {
        assert(false && "the scene root cannot be moved");
        return;
    }
    if (!parent) parent = &_scene->Root();
    // Under its own descendant, the object would be cut off from the root in a ring of objects
    // owning each other.
    if (parent == this || parent->IsChildOf(*this)) {
        assert(false && "SetParent would create a cycle");
        return;
    }
    if (parent->_scene != _scene) {
        assert(false && "SetParent across scenes");
        return;
    }
    // Only a move that keeps the world placement needs it: a passenger laid
    // out in a train is placed anew, hundreds of times in a busy frame.
    const Vec3 worldPos = keepWorld ? Position() : Vec3{};
    const Quat worldRot = keepWorld ? Rotation() : Quat::Identity();
    const Vec3 worldScale = keepWorld ? LossyScale() : Vec3{};
    bool was = ActiveInHierarchy();
    std::unique_ptr<Object> self;
    DetachFromParent(self);
    if (!self) return;
    parent->_children.push_back(std::move(self));
    _parent = parent;
    RefreshActiveInHierarchy();
    _scene->TreeChanged();
    if (keepWorld) {
        // The setters convert through _parent, so the new parent must be in place by now.
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Each world scale is the local one times how much the new parent
        // stretches this object's (already turned) axis along that axis.
        const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        float local[3];
        const float world[3] = {worldScale.x, worldScale.y, worldScale.z};
        for (int i = 0; i < 3; ++i) {
            // Under an unturned parent that stretches by 2, a world scale of 3 becomes a local
            // 1.5. Where the parent flattens the axis to nearly nothing, the world value is kept
            // rather than dividing by zero.
            float stretch = Dot(worldRot * axes[i], parent->TransformVector(_localRotation * axes[i]));
            local[i] = std::abs(stretch) > 1e-12f ? world[i] / stretch : world[i];
        }
        SetLocalScale({local[0], local[1], local[2]});
    }
    // Without keepWorld no setter has stamped the object, yet its new ancestors change where it
    // stands.
    MarkTransformDirty();
    PropagateActive(was);
}

int Object::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the final place, counted after the object is taken out: in A B C D, moving A to 2
// gives B C A D. Values out of range go to the nearest end.
void Object::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    int from = SiblingIndex();
    int last = static_cast<int>(siblings.size()) - 1;
    index = std::clamp(index, 0, last);
    if (from < 0 || from == index) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
    _scene->TreeChanged();
}

void Object::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()) - 1);
}

Object& Object::CreateChild(std::string name) {
    return _scene->CreateObject(std::move(name), this);
}

Object* Object::FindChild(const std::string& name) const {
    for (const auto& c : _children)
        if (c->_name == name) return c.get();
    return nullptr;
}

// Searches depth first, starting with this object, so a match deep under the first child wins over
// the second child itself.
Object* Object::FindInChildren(const std::string& name) {
    if (_name == name) return this;
    for (auto& c : _children)
        if (Object* found = c->FindInChildren(name)) return found;
    return nullptr;
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

// Stamps this object alone; descendants notice because TransformVersion looks up the chain, so
// moving a large subtree costs no walk through it.
void Object::MarkTransformDirty() {
    _transformVersion = _scene->NextTransformVersion();
}

void Object::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkTransformDirty();
}
void Object::SetLocalRotation(Quat q) {
    _localRotation = q;
    MarkTransformDirty();
}
void Object::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkTransformDirty();
}

// The newest stamp on the way to the root: 4 here and 7 on the parent give 7. This relies on
// NextTransformVersion handing out rising numbers.
unsigned long Object::TransformVersion() const {
    unsigned long v = 0;
    for (const Object* o = this; o; o = o->_parent)
        v = std::max(v, o->_transformVersion);
    return v;
}

// Each level scales, then turns, then shifts. With no rotation, scale 2 and position (5, 0, 0),
// the point (1, 0, 0) becomes (7, 0, 0).
Vec3 Object::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Object* o = this; o; o = o->_parent)
        p = o->_localPosition + o->_localRotation * Scale(o->_localScale, p);
    return p;
}

Vec3 Object::TransformVector(Vec3 local) const {
    Vec3 v = local;
    for (const Object* o = this; o; o = o->_parent)
        v = o->_localRotation * Scale(o->_localScale, v);
    return v;
}

Vec3 Object::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

// The recursion undoes the outermost ancestor first, then each level in reverse order: shift,
// turn, scale. An axis scaled to zero cannot be undone and yields 0.
Vec3 Object::InverseTransformPoint(Vec3 world) const {
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = _localRotation.Inverse() * (p - _localPosition);
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(p.x, _localScale.x), safe(p.y, _localScale.y), safe(p.z, _localScale.z)};
}

void Object::SetPosition(Vec3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

Quat Object::Rotation() const {
    Quat q = _localRotation;
    for (const Object* o = _parent; o; o = o->_parent)
        q = o->_localRotation * q;
    return q;
}

void Object::SetRotation(Quat world) {
    Quat parent = _parent ? _parent->Rotation() : Quat::Identity();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    SetLocalRotation((parent.Inverse() * world).Normalized());
}

Vec3 Object::LossyScale() const {
    // Common case, and exact: every ancestor turns about z only and scales x
    // and y alike, so the scales simply multiply.
    bool simple = true;
    Vec3 product = _localScale;
    for (const Object* o = _parent; o && simple; o = o->_parent) {
        // Only ancestors are tested, since this object's own scale applies before its turn and may
        // be uneven. Their z scale may differ too, because a turn about z leaves that axis alone.
        simple = o->_localScale.x == o->_localScale.y && o->_localRotation.x == 0 && o->_localRotation.y == 0;
        product = Scale(o->_localScale, product);
    }
    if (simple) return product;
    // How far each local axis reaches in the world, measured along the
    // object's own world-turned axis.
    Quat rot = Rotation();
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float s[3];
    // Uneven scales under a turn also skew the axes; the dot product keeps just the part along the
    // axis, so the skew is lost.
    for (int i = 0; i < 3; ++i)
        s[i] = Dot(rot * axes[i], TransformVector(axes[i]));
    return {s[0], s[1], s[2]};
}

// The owner and the cached activity are set first, because Awake may already use GetObject or
// GetScene.
void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._object = this;
    c._objectActive = _activeInHierarchy;
    _components.push_back(std::move(component));
    _scene->Register(c);
    _scene->TreeChanged();
    c.Awake();
    // Awake may have switched the component off, or off and on again, which already delivered
    // OnEnable; hence the fresh look at all three conditions.
    if (c._enabled && ActiveInHierarchy() && !c._enabledCalled) {
        c._enabledCalled = true;
        c.OnEnable();
    }
}

Object& Instantiate(const Prefab& prefab, Object& parent) {
    Object& obj = parent.CreateChild(prefab.name);
    if (prefab.build) prefab.build(obj);
    return obj;
}

// --- Component ---------------------------------------------------------

Scene& Component::GetScene() const {
    return _object->GetScene();
}
Engine& Component::GetEngine() const {
    return _object->GetEngine();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _object->ActiveInHierarchy();
}

void Component::SleepUpdate() {
    if (_object) _object->GetScene().SetUpdateAwake(*this, false);
}
void Component::WakeUpdate() {
    if (_object) _object->GetScene().SetUpdateAwake(*this, true);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled && _object && !_started) _object->GetScene().MayStart(*this);
    if (_object) _object->GetScene().TreeChanged();
    bool should = IsActiveAndEnabled();
    // Enabling a component under an inactive object calls nothing here; PropagateActive delivers
    // OnEnable once the object becomes active.
    if (should && !_enabledCalled) {
        _enabledCalled = true;
        OnEnable();
    } else if (!should && _enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

} // namespace octo
