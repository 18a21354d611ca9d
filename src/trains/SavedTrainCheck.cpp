#include "trains/SavedTrainCheck.h"

#include <algorithm>
#include <cmath>

#include "lines/Line.h"
#include "stations/RouteConnection.h"
#include "stations/Station.h"

namespace octo {
namespace {

// Further out than any map grows: a position there is damage, not play.
constexpr float kFarOff = 10000.0f;
// A leg has at most one bend.
constexpr size_t kMaxPathPoints = 3;

bool OnMap(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::fabs(p.x) <= kFarOff &&
           std::fabs(p.y) <= kFarOff && std::fabs(p.z) <= kFarOff;
}

// On the line, or still holding one of its ports for a way a train travels.
bool Belongs(const StationModel& station, const Line& line) {
    if (std::find(line.Stations().begin(), line.Stations().end(), &station) != line.Stations().end())
        return true;
    const auto& ports = station.Handler().RouteConnections();
    return std::any_of(ports.begin(), ports.end(), [&](const auto& r) { return r->Line == &line; });
}

bool Neighbours(const StationModel& a, const StationModel& b, const Line& line) {
    if (&a == &b) return false;
    const auto& s = line.Stations();
    for (size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] == &a && s[i] == &b) || (s[i - 1] == &b && s[i] == &a)) return true;
    // A link taken out or moved under the train keeps its ports at both ends.
    auto holds = [&](const StationModel& from, const StationModel& to) {
        const auto& ports = from.Handler().RouteConnections();
        return std::any_of(ports.begin(), ports.end(), [&](const auto& r) {
            return r->Line == &line && !r->LineEnding && r->Station == &to;
        });
    };
    return holds(a, b) || holds(b, a);
}

// Consecutive, in either order, in a saved list of station ids.
bool Adjacent(const std::vector<int32_t>& ids, int32_t a, int32_t b) {
    if (a == b) return false;
    for (size_t i = 1; i < ids.size(); ++i)
        if ((ids[i - 1] == a && ids[i] == b) || (ids[i - 1] == b && ids[i] == a)) return true;
    return false;
}

} // namespace

std::optional<std::string> FindTrainFault(const LocomotiveState& state, const Line& line,
                                          const StationIndex& stations, int32_t kinds) {
    const StationModel* current = stations.Find(state.currentStationId);
    if (!current) return "currentStationId " + std::to_string(state.currentStationId) + " is not a station";
    const StationModel* next = stations.Find(state.nextStationID);
    if (!next) return "nextStationID " + std::to_string(state.nextStationID) + " is not a station";
    // A leg taken out of the line under the train need not have kept its
    // ports: the first train on a removed way to reach the line again lets
    // them go while others still travel it. The train's own copy of the line
    // still holds the leg; resumed, it ends the leg and goes on, or finds no
    // way there, as it would have without the quit.
    if (!Adjacent(state.stations, state.currentStationId, state.nextStationID)) {
        if (!Belongs(*current, line))
            return "currentStationId " + std::to_string(state.currentStationId) + " is not on the line";
        if (!Belongs(*next, line))
            return "nextStationID " + std::to_string(state.nextStationID) + " is not on the line";
        if (!Neighbours(*current, *next, line))
            return "nextStationID " + std::to_string(state.nextStationID) +
                   " is not a neighbour of station " + std::to_string(state.currentStationId) +
                   " on the line";
    }
    if (state.direction != 0 && state.direction != 1)
        return "direction " + std::to_string(state.direction) + " is outside 0..1";
    if (state.stations.size() > stations.Size() + 1)
        return "stations lists " + std::to_string(state.stations.size()) + " stops, more than the game has";
    for (size_t i = 0; i < state.stations.size(); ++i)
        if (!stations.Find(state.stations[i]))
            return "stations[" + std::to_string(i) + "] " + std::to_string(state.stations[i]) +
                   " is not a station";
    if (state.path.size() > kMaxPathPoints)
        return "path has " + std::to_string(state.path.size()) + " points, more than a leg has";
    for (size_t i = 0; i < state.path.size(); ++i)
        if (!OnMap(state.path[i])) return "path[" + std::to_string(i) + "] is not a point on the map";
    if (!OnMap(state.position)) return "position is not a point on the map";
    const Quat q = state.rotation;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        return "rotation is not a rotation";
    if (state.maxPassengers < 1 || state.maxPassengers > kMaxTrainCapacity)
        return "maxPassengers " + std::to_string(state.maxPassengers) + " is outside 1.." +
               std::to_string(kMaxTrainCapacity);
    if (state.carriages < 0 || state.carriages > kMaxCarriages)
        return "carriages " + std::to_string(state.carriages) + " is outside 0.." +
               std::to_string(kMaxCarriages);
    const size_t capacity =
        static_cast<size_t>(state.maxPassengers) * static_cast<size_t>(1 + state.carriages);
    if (state.passengers.size() > capacity)
        return "passengers holds " + std::to_string(state.passengers.size()) + ", more than its capacity " +
               std::to_string(capacity);
    for (size_t i = 0; i < state.passengers.size(); ++i)
        if (state.passengers[i] < 0 || state.passengers[i] >= kinds)
            return "passengers[" + std::to_string(i) + "] " + std::to_string(state.passengers[i]) +
                   " is not a station kind of this city";
    return std::nullopt;
}

} // namespace octo
