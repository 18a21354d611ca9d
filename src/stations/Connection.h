#pragma once
// One link of a line at a station: the neighbour it runs to and in which sense
// along the line's station list. Recorded once at each end, with opposite
// directions.
#include <cstdint>
#include <vector>

#include "game/save/ConnectionState.h"
#include "platform/math/Math.h"
#include "stations/Route.h"

namespace octo {

class StationModel;
class LineStops;

struct Connection {
    Connection(octo::StationModel& station, std::vector<Vec3> path, octo::LineStops& line,
               octo::Direction direction);

    ConnectionState GetState() const;

    // The neighbour at the other end of the link.
    octo::StationModel* Station;
    // Positions of the line's stations when the link was made; kept for saving only.
    std::vector<Vec3> Path;
    octo::LineStops* Line;
    // Forward when the neighbour comes after this station on the line.
    octo::Direction Direction;
};

} // namespace octo
