#pragma once
// The scene names the application can open from the command line.
#include <array>
#include <string_view>

namespace octo {

inline constexpr std::string_view kMenuScene = "Menu";

// The ten cities, in the menu's order; each is also the name of its scene.
inline constexpr std::array<std::string_view, 10> kCityNames = {
    "Madrid",  "London",    "Moscow", "Milan", "Montreal",
    "Detroit", "Liverpool", "Kyoto",  "Mainz", "Johannesburg"};

constexpr bool IsCityName(std::string_view name) {
    for (std::string_view city : kCityNames)
        if (city == name) return true;
    return false;
}

} // namespace octo
