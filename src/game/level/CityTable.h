#pragma once
// The ten cities, in the order they unlock, which is also the order of rising
// difficulty. A city's name is also the name of its scene and of its level
// file (assets/cities/<name>.json). A city opens once the accumulated
// "Totalscore" is strictly above its threshold; Madrid has none and is always
// open. Of the two that open together, Johannesburg comes first.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace octo {

struct CityEntry {
    std::string_view name;
    std::optional<int64_t> unlockAbove;
};

inline constexpr std::array<CityEntry, 10> kCities{{
    {"Madrid", std::nullopt},
    {"Detroit", 500},
    {"Johannesburg", 1000},
    {"London", 1000},
    {"Kyoto", 2000},
    {"Liverpool", 2500},
    {"Milan", 3000},
    {"Montreal", 5000},
    {"Moscow", 7000},
    {"Mainz", 10000},
}};

// The entry of that name (exact spelling), or null.
constexpr const CityEntry* FindCity(std::string_view name) {
    for (const CityEntry& city : kCities)
        if (city.name == name) return &city;
    return nullptr;
}

} // namespace octo
