#pragma once
// One port entry at a station: which port and lane a line uses towards a
// neighbour. A normal entry is matched by one at the neighbour; a line-ending
// entry is the port of the line's end marker; a temporary entry belongs to a
// link being replaced and keeps its port and lane reserved until it is cleared.
#include <cstdint>

#include "game/save/ConnectionState.h"
#include "stations/Route.h"

namespace octo {

class StationModel;
class LineStops;

struct RouteConnection {
    // A recorded entry; `TargetRoute` is `Length`.
    RouteConnection(octo::LineStops& line, octo::StationModel& station, octo::Route route, int32_t index,
                    bool ending, bool temp);
    // The provisional entry of a line end that follows the finger: no station.
    RouteConnection(octo::LineStops& line, octo::Route route, octo::Route targetRoute, int32_t index);

    // Requires a station (not valid for the provisional entry). `TargetRoute` is not saved.
    RouteConnectionState GetState() const;

    octo::LineStops* Line;
    // The neighbour; the station itself for a line-ending entry; null when provisional.
    octo::StationModel* Station;
    octo::Route Route;
    // Port at the far end of a provisional segment; `Length` in every other entry.
    octo::Route TargetRoute;
    // Lane 0 (middle), 1 or 2, or -1 when no lane was free at both ends.
    int32_t Index;
    bool LineEnding;
    bool Temp;
};

} // namespace octo
