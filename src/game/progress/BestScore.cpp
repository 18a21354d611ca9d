/*
 * Reads and raises the per-city bests in the key-value store, and finds newly opened cities by
 * testing each one against both totals.
 */
#include "game/progress/BestScore.h"

#include <optional>

#include "game/level/Cities.h"
#include "game/progress/CityUnlock.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

int64_t ReadBestScore(const KeyValueStore& store, const std::string& city) {
    const std::optional<int64_t> best = store.GetInt(kBestScorePrefix + city);
    return best && *best > 0 ? *best : 0;
}

void KeepBestScore(KeyValueStore& store, const std::string& city, int64_t score) {
    // The best reads as at least 0, so a score of 0 or less is never stored.
    if (score > ReadBestScore(store, city)) store.SetInt(kBestScorePrefix + city, score);
}

std::vector<std::string> CitiesOpenedBetween(int64_t before, int64_t after) {
    std::vector<std::string> opened;
    for (const std::string& city : CityNames())
        if (!IsCityOpen(city, before) && IsCityOpen(city, after)) opened.push_back(city);
    return opened;
}

} // namespace octo
