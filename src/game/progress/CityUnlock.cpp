#include "game/progress/CityUnlock.h"

#include <array>
#include <utility>

namespace octo {
namespace {

// In the order the menu tests them.
constexpr std::array<std::pair<const char*, int64_t>, 9> kThresholds{{
    {"Detroit", 500},
    {"Johannesburg", 1000},
    {"Kyoto", 2000},
    {"Liverpool", 2500},
    {"Milan", 3000},
    {"Montreal", 5000},
    {"Moscow", 7000},
    {"London", 1000},
    {"Mainz", 10000},
}};

} // namespace

std::optional<int64_t> UnlockThreshold(const std::string& city) {
    for (const auto& [name, threshold] : kThresholds)
        if (city == name) return threshold;
    return std::nullopt;
}

bool IsCityOpen(const std::string& city, int64_t totalScore) {
    if (city == "Madrid") return true;
    std::optional<int64_t> threshold = UnlockThreshold(city);
    return threshold && totalScore > *threshold;
}

} // namespace octo
