#pragma once
// A line as it stood at one moment, in the stations' books too: its stations
// in order, and at each of them the line's links and port entries. Taken
// just before a line is cleared, it is what putting the line back needs.
//
// Putting it back is checked first against the network as it is now: the
// line must still be free, its stations still there, each station still
// able to take one more line, the ports and lanes its links used still
// unclaimed by other lines, and the crossings its links hold still in stock.
// Ports a train still keeps for a link of the line since the clear are taken
// back, as a link drawn again over a way set aside takes them back.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/save/ConnectionState.h"
#include "game/save/LineState.h"

namespace octo {

class Line;
struct CrossingRule;
class StationIndex;

struct LineSnapshot {
    // The line's stations by id, in order (first == last for a loop).
    LineState line;
    // The line had been given its free first train.
    bool created = false;
    // The line's links and port entries at one of its stations, in the order made.
    struct Books {
        int32_t stationId = 0;
        std::vector<ConnectionState> links;
        std::vector<RouteConnectionState> ports;
    };
    std::vector<Books> books;
};

LineSnapshot TakeSnapshot(const Line& line);
// Why `snapshot` cannot be put back on `line` now, in words for the player; none when it can.
std::optional<std::string> FindRestoreFault(const LineSnapshot& snapshot, const Line& line,
                                            const StationIndex& stations, const CrossingRule& crossings);
// Puts the stations, links and ports back on `line` (no drawing). Only after
// FindRestoreFault found nothing.
void RestoreSnapshot(const LineSnapshot& snapshot, Line& line, const StationIndex& stations);

} // namespace octo
