#pragma once
// Which cities the accumulated score has opened, by the thresholds of kCities
// (game/level/CityTable.h): Madrid is always open; each other city opens once
// "Totalscore" is strictly above its threshold.
#include <cstdint>
#include <optional>
#include <string>

namespace octo {

// The total a city needs to be beaten; none for Madrid (always open) and for
// a name that is not a city.
std::optional<int64_t> UnlockThreshold(const std::string& city);
bool IsCityOpen(const std::string& city, int64_t totalScore);

} // namespace octo
