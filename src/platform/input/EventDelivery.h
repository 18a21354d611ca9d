#pragma once
// Finding the object that handles a pointer event and calling its handlers.
// The scene root takes no pointer events: chains stop below it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace octo {

// The next object up the chain, or null above the scene's top level.
inline Object* ChainParent(const Object& object) {
    Object* parent = object.Parent();
    return parent && parent->Parent() ? parent : nullptr;
}

// The object itself or one of its chain ancestors is `ancestor`.
inline bool ChainContains(const Object* object, const Object* ancestor) {
    for (const Object* o = object; o; o = ChainParent(*o))
        if (o == ancestor) return true;
    return false;
}

template <typename Handler> bool HasHandler(const Object& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `start` up its chain with an active handler.
template <typename Handler> Object* FindHandler(Object* start) {
    for (Object* o = start; o; o = ChainParent(*o))
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Calls `call(handler)` on every active handler component of `object`.
// Handlers run on a snapshot (a handler may add components) and each is
// checked again just before its turn (an earlier one may disable it).
template <typename Handler, typename Call> bool DeliverTo(Object* object, Call&& call) {
    if (!object) return false;
    std::vector<Component*> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) targets.push_back(c.get());
    for (Component* c : targets)
        if (c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    return !targets.empty();
}

} // namespace octo
