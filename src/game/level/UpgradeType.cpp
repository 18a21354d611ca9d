/*
 * Translates upgrade types to names and back by scanning one shared table, so a listed type's name
 * parses back to the same type.
 */
#include "game/level/UpgradeType.h"

#include <array>
#include <utility>

namespace octo {

namespace {
constexpr std::array<std::pair<UpgradeType, std::string_view>, 5> kNames{{
    {UpgradeType::Locomotive, "Locomotive"},
    {UpgradeType::Line, "Line"},
    {UpgradeType::Carrige, "Carrige"},
    {UpgradeType::Station, "Station"},
    {UpgradeType::Crossing, "Crossing"},
}};
} // namespace

std::string_view UpgradeTypeName(UpgradeType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    // Reached by a number that has no table row, such as 7 cast to the enum; "?" itself parses to
    // none.
    return "?";
}

std::optional<UpgradeType> ParseUpgradeType(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace octo
