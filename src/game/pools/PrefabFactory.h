#pragma once
// Makes pooled objects by cloning a template into a container, idle: at the
// container's origin, unit scale, inactive.
#include <cassert>
#include <type_traits>
#include <utility>

#include "game/pools/IFactory.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"

namespace octo {

template <typename T> class PrefabFactory final : public IFactory<T> {
public:
    PrefabFactory(Prefab prefab, Object& parent) : Parent(&parent), _prefab(std::move(prefab)) {}

    T& Create() override {
        Object& clone = Instantiate(_prefab, *Parent);
        clone.SetLocalScale(Vec3::One());
        clone.SetLocalPosition(Vec3{});
        clone.SetActive(false);
        T* component = clone.template GetComponent<T>();
        if (!component) {
            assert(false && "pooled template lacks the pooled component");
            if constexpr (std::is_default_constructible_v<T>) component = &clone.template AddComponent<T>();
        }
        return *component;
    }

    Object* Parent; // where new objects are put; observed, owned by the scene

private:
    Prefab _prefab;
};

} // namespace octo
