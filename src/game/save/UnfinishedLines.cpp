/*
 * Empties every line that has exactly one station and strips its type from all stations.
 */
#include "game/save/UnfinishedLines.h"

#include <algorithm>

namespace octo {

void DropUnfinishedLines(GameState& state) {
    for (LineState& line : state.lines) {
        // Lines already empty and lines of two or more stations are left as saved.
        if (line.stations.size() != 1) continue;
        line.stations.clear();
        line.locomotives.clear();
        line.tempSections.clear();
        const int32_t type = line.lineType;
        for (StationState& station : state.stations) {
            // Stations refer to a line by its type, not by its index in state.lines.
            std::erase(station.lines, type);
            std::erase_if(station.connections,
                          [type](const ConnectionState& c) { return c.LineType == type; });
            std::erase_if(station.routeConnections,
                          [type](const RouteConnectionState& r) { return r.LineType == type; });
        }
    }
}

} // namespace octo
