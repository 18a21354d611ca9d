#pragma once
// Whether a saved train can run on the restored network: its stations exist
// and belong to its line, it heads for a neighbour along the line, its path
// and placement are real numbers on the map, and its capacity and passengers
// are ones a train can have. A train that fails is dropped on its own; the
// rest of the game resumes.
#include <cstdint>
#include <optional>
#include <string>

#include "game/save/LocomotiveState.h"
#include "stations/StationIndex.h"

namespace octo {

class Line;

// Most passengers a saved train may say it holds.
inline constexpr int32_t kMaxTrainCapacity = 64;
// A train takes at most this many carriages.
inline constexpr int32_t kMaxCarriages = 1;

// The first fault found, naming the member, or none. kinds: the number of
// station kinds of the city.
std::optional<std::string> FindTrainFault(const LocomotiveState& state, const Line& line,
                                          const StationIndex& stations, int32_t kinds);

} // namespace octo
