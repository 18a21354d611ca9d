#pragma once
// Saved state of one station.
#include <cstdint>
#include <vector>

#include "game/save/ConnectionState.h"
#include "platform/math/Math.h"

namespace octo {

class Archive;

struct StationState {
    int32_t stationId = 0;           // equals the station's position in GameState::stations
    int32_t stationType = 0;         // index into the level's station kinds
    int32_t maxPassengers = 0;       // capacity
    float stationTimer = 0;          // overcrowding countdown progress, 0..1
    Vec3 stationPosition;            // in the stations' container
    std::vector<int32_t> lines;      // line types through the station; informative only
    std::vector<int32_t> passengers; // wanted kind of each waiting passenger, in waiting order
    std::vector<ConnectionState> connections;
    std::vector<RouteConnectionState> routeConnections;
    friend bool operator==(const StationState&, const StationState&) = default;
};

void Describe(Archive& a, StationState& s);

} // namespace octo
