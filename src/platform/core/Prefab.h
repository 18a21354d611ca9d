#pragma once
// Object templates: a named recipe that configures a fresh object. Cloning a
// template under a parent runs the recipe on a new child, so every clone is
// configured the same way. Templates are plain values and can be copied.
#include <functional>
#include <string>

namespace octo {

class Object;

struct Prefab {
    std::string name;
    std::function<void(Object&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Creates a clone of `prefab` under `parent` and returns it.
Object& Instantiate(const Prefab& prefab, Object& parent);

} // namespace octo
