#pragma once
// Whether a saved game fits the city it resumes in: the checks that need the
// level, on top of the snapshot's own consistency (game/save/GameStateCheck.h).
// The resume refuses a game that fails FindLevelFault and drops a train that
// fails FindSavedTrainFault; the network check of a running game asks the
// same of what it would save.
#include <optional>
#include <string>

#include "game/level/LevelProperties.h"
#include "game/save/GameState.h"
#include "stations/StationIndex.h"

namespace octo {

class Line;

// The first fault, naming the member, or none: more lines than the city
// allows, a view wider than `viewCeiling` (none: not checked), a station or a
// waiting passenger of a kind the city does not have, a station capacity no
// station can have.
std::optional<std::string> FindLevelFault(const GameState& state, const LevelProperties& level,
                                          std::optional<float> viewCeiling);

// Whether one saved train of `line` can run on the restored network of this
// city (see trains/SavedTrainCheck.h).
std::optional<std::string> FindSavedTrainFault(const LocomotiveState& state, const Line& line,
                                               const StationIndex& stations, const LevelProperties& level);

} // namespace octo
