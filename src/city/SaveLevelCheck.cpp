/*
 * Compares the numbers in a saved game with one city's level data and describes the first mismatch
 * as text, or returns nothing when they all fit. The checks go from whole-game values to the
 * stations in order and stop at the first fault. Station kinds are saved as indexes into the
 * level's station list, so both entry points take the length of that list as the limit.
 */
#include "city/SaveLevelCheck.h"

#include "platform/io/FloatChars.h"
#include "stations/Station.h"
#include "trains/SavedTrainCheck.h"

namespace octo {
namespace {

int32_t StationKinds(const LevelProperties& level) {
    return static_cast<int32_t>(level.StationsProperties.Stations.size());
}

} // namespace

std::optional<std::string> FindLevelFault(const GameState& state, const LevelProperties& level,
                                          std::optional<float> viewCeiling) {
    const int32_t kinds = StationKinds(level);
    const auto maxLines = static_cast<int32_t>(level.Lines.size());
    if (static_cast<int32_t>(state.lines.size()) > maxLines)
        return "the saved game has " + std::to_string(state.lines.size()) + " lines but this city allows " +
               std::to_string(maxLines);
    // A view exactly as wide as the ceiling passes.
    if (viewCeiling && state.cameraSize > *viewCeiling)
        return "cameraSize " + MessageNumber(state.cameraSize) + " is wider than this city's view grows (" +
               MessageNumber(*viewCeiling) + ")";
    // Both ends of the range are accepted: the base capacity and the base plus the largest delta.
    constexpr int32_t minCapacity = Station::maxPassengers;
    constexpr int32_t maxCapacity = Station::maxPassengers + Station::maxPassengersDelta;
    for (size_t i = 0; i < state.stations.size(); ++i) {
        const StationState& s = state.stations[i];
        // With 5 kinds in the level, 0 to 4 pass and 5 is refused.
        if (s.stationType < 0 || s.stationType >= kinds)
            return "stations[" + std::to_string(i) + "].stationType " + std::to_string(s.stationType) +
                   " is not a station kind of this city";
        if (s.maxPassengers < minCapacity || s.maxPassengers > maxCapacity)
            return "stations[" + std::to_string(i) + "].maxPassengers " + std::to_string(s.maxPassengers) +
                   " is not a station's capacity (" + std::to_string(minCapacity) + " to " +
                   std::to_string(maxCapacity) + ")";
        // A waiting passenger is saved as the kind of station it wants, so it has the same range
        // as stationType.
        for (int32_t wanted : s.passengers)
            if (wanted < 0 || wanted >= kinds)
                return "stations[" + std::to_string(i) + "].passengers holds kind " + std::to_string(wanted) +
                       " that this city does not have";
    }
    return std::nullopt;
}

std::optional<std::string> FindSavedTrainFault(const LocomotiveState& state, const Line& line,
                                               const StationIndex& stations, const LevelProperties& level) {
    return FindTrainFault(state, line, stations, StationKinds(level));
}

} // namespace octo
