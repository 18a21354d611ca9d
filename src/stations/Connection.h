#pragma once
// One link of a line at a station: the neighbour it runs to and in which sense
// along the line's station list. Recorded once at each end, with opposite
// directions.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "stations/Route.h"

namespace octo {

class Station;
struct Line;

// Plain copy of a link for saving, field for field what the saved game keeps.
struct ConnectionSnapshot {
    int32_t StationId = 0;
    std::vector<Vec3> Path;
    int32_t LineType = 0;
    int32_t Direction = 0; // octo::Direction as its number
};

struct Connection {
    Connection(octo::Station& station, std::vector<Vec3> path, octo::Line& line, octo::Direction direction);

    ConnectionSnapshot GetState() const;

    // The neighbour at the other end of the link.
    octo::Station* Station;
    // Positions of the line's stations when the link was made; kept for saving only.
    std::vector<Vec3> Path;
    octo::Line* Line;
    // Forward when the neighbour comes after this station on the line.
    octo::Direction Direction;
};

} // namespace octo
