#pragma once
// The game's answers to "where is this?" for a gesture script. The scenes fill
// these in; a missing function means the scene has no such things.
#include <functional>
#include <optional>
#include <string>

#include "app/GestureDriver.h"

namespace octo {

struct ScriptTargets {
    std::function<Vec2(Vec2 world)> worldToScreen;                         // required
    std::function<std::optional<Vec2>(int id)> stationCentre;              // world units
    std::function<std::optional<Vec2>(const std::string& name)> uiElement; // screen pixels
    std::function<std::optional<Vec2>(int line, int end)> marker;          // world units
    std::function<std::optional<Vec2>(int line, int index)> link;          // world units
    std::function<std::optional<Vec2>(int line, int index)> train;         // world units
    // An element the scene has but does not show now: touching it does nothing.
    std::function<bool(const std::string& name)> uiHidden;
};

// A resolver that asks `targets` and names what it could not find.
PointResolver MakePointResolver(ScriptTargets targets);

} // namespace octo
