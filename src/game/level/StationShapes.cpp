/*
 * Keeps the accepted shape names in one fixed table, which is handed out as a view and searched by
 * exact, case-sensitive comparison, so "Circle" is refused.
 */
#include "game/level/StationShapes.h"

#include <algorithm>
#include <array>

namespace octo {

namespace {
constexpr std::array<std::string_view, 9> kShapes{"circle",  "triangle", "square", "diamond", "pentagon",
                                                  "hexagon", "star",     "cross",  "drop"};
} // namespace

std::span<const std::string_view> StationShapes() {
    return kShapes;
}

bool IsStationShape(std::string_view name) {
    return std::find(kShapes.begin(), kShapes.end(), name) != kShapes.end();
}

} // namespace octo
