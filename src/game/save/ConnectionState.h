#pragma once
// Saved links and port entries of a station. Unlike the other save records
// these two spell their members in upper camel case, which the stored text keeps.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace octo {

class Archive;

// One link of the station to a neighbour along a line.
struct ConnectionState {
    int32_t StationId = 0;  // the neighbour
    std::vector<Vec3> Path; // the drawn polyline of the link
    int32_t LineType = 0;
    int32_t Direction = 0; // 0 forward, 1 back along the line's station list
    friend bool operator==(const ConnectionState&, const ConnectionState&) = default;
};

// One compass port in use at the station.
struct RouteConnectionState {
    int32_t StationId = 0; // the station at the other end of the port's link
    int32_t LineType = 0;
    int32_t Route = 0;       // 0 (top) to 7 (top left), clockwise
    int32_t Index = 0;       // lane of the line within the port; -1 when none was free
    bool LineEnding = false; // the port carries the line's end marker
    bool Temp = false;       // kept for a link a train still travels after it was removed
    friend bool operator==(const RouteConnectionState&, const RouteConnectionState&) = default;
};

void Describe(Archive& a, ConnectionState& s);
void Describe(Archive& a, RouteConnectionState& s);

} // namespace octo
