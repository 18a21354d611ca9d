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

// What a saved game can hold. A real game stays far inside these (a late
// game has about a hundred stations); they keep a damaged or forged save from
// stalling the start for minutes: any save within them resumes in well under
// a second. Lines are bounded by the level (level_bounds::kMaxLines).
namespace save_bounds {
inline constexpr size_t kMaxStations = 2000;
inline constexpr size_t kMaxTrains = 1000;               // on all lines together
inline constexpr size_t kMaxWaitingInAll = 20000;        // waiting passengers at all stations together
inline constexpr size_t kMaxPortEntries = 64;            // connections, and port entries, of one station
inline constexpr size_t kMaxPathPoints = 1024;           // one link's drawn path, one train's path
inline constexpr size_t kMaxPathPointsInAll = 200000;    // every link's and train's path together
inline constexpr size_t kMaxEntriesInAll = 40000;        // links and port entries at all stations together
inline constexpr size_t kMaxTempSections = kMaxStations; // of one line
inline constexpr int32_t kMaxLinesAtStation = 3;         // lines one station serves
} // namespace save_bounds

// The first fault found, as a message naming the member ("stations[3].connections[0].StationId 12
// is not a station"), or none when the snapshot is consistent.
std::optional<std::string> FindSaveFault(const GameState& state);

// The first list longer than the save bounds allow, named with its length and
// the bound; none when the save is within them. FindSaveFault checks this first.
std::optional<std::string> FindSizeFault(const GameState& state);

// The network rules a resumed game must keep, on the saved records: every
// step of a line has a port entry for it at both ends, a station's links are
// on lines that stop there, and no station serves more than
// kMaxLinesAtStation lines. Call it on a snapshot that passed FindSaveFault.
std::optional<std::string> FindNetworkFault(const GameState& state);

} // namespace octo
