#pragma once
// The accumulated score of every game, an integer under "Totalscore" in the
// key-value store. Cities open as it grows.
#include <cstdint>

namespace octo {

class KeyValueStore;

inline constexpr const char* kTotalScoreKey = "Totalscore";

// The stored total; 0 when absent. A value that is not a whole number, or
// is negative, reads as 0, with a message, and is left in the store as it is.
int64_t ReadTotalScore(const KeyValueStore& store);
void WriteTotalScore(KeyValueStore& store, int64_t total);

} // namespace octo
