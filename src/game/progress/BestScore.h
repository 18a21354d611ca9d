#pragma once
// The best score played in each city, an integer under "BestScore.<city>" in
// the key-value store, kept as the score of a game rises (a game left
// unfinished counts too). The menu shows it on the city's button.
#include <cstdint>
#include <string>
#include <vector>

namespace octo {

class KeyValueStore;

inline constexpr const char* kBestScorePrefix = "BestScore.";
// The total the menu showed last, so a city opened since is announced once.
inline constexpr const char* kMenuTotalSeenKey = "MenuTotalSeen";

// 0 when nothing was played there (or the value is not a whole number).
int64_t ReadBestScore(const KeyValueStore& store, const std::string& city);
// Stores `score` when it beats the city's best.
void KeepBestScore(KeyValueStore& store, const std::string& city, int64_t score);

// The cities a total rising from `before` to `after` opens, in the order of
// the cities' list.
std::vector<std::string> CitiesOpenedBetween(int64_t before, int64_t after);

} // namespace octo
