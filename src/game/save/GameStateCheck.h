#pragma once
// Self-consistency of a loaded snapshot: every id it refers to exists, every
// enumeration value is one the game knows, every number is usable, each line
// visits a station once and steps only along links recorded at both ends, and
// no two lines run in one lane of a port. A snapshot
// that passes can be restored without indexing out of range; checks against a
// level (station kinds, line colours) are left to the game controller.
#include <optional>
#include <string>

#include "game/save/GameState.h"

namespace octo {

// The first fault found, as a message naming the member ("stations[3].connections[0].StationId 12
// is not a station"), or none when the snapshot is consistent.
std::optional<std::string> FindSaveFault(const GameState& state);

} // namespace octo
