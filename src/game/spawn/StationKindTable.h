#pragma once
// The table the spawner draws a new station's kind from: kind numbers
// 0..n-1 with each kind's weight, in the level's order. Built once per city.
#include <vector>

#include "game/level/LevelProperties.h"
#include "platform/math/Random.h"

namespace octo {

struct StationKindTable {
    std::vector<int> Indexes;         // 0, 1, ..., n-1
    std::vector<float> Probabilities; // Stations[i].Probability

    static StationKindTable From(const StationProperties& stations);
    // One weighted draw; kind 0 when the level has no station kinds.
    int Draw(Random& random) const;
};

} // namespace octo
