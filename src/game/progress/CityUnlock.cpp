/*
 * Both functions answer from one FindCity lookup, whose null result marks an unknown name.
 */
#include "game/progress/CityUnlock.h"

#include "game/level/CityTable.h"

namespace octo {

std::optional<int64_t> UnlockThreshold(const std::string& city) {
    const CityEntry* entry = FindCity(city);
    return entry ? entry->unlockAbove : std::nullopt;
}

bool IsCityOpen(const std::string& city, int64_t totalScore) {
    const CityEntry* entry = FindCity(city);
    // An unknown name is closed; a city without a threshold is open at any total.
    return entry && (!entry->unlockAbove || totalScore > *entry->unlockAbove);
}

} // namespace octo
