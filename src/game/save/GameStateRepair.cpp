/*
 * Empties each line that lists exactly one station, removes that line's traces from the station,
 * and returns one message for each line changed.
 */
#include "game/save/GameStateRepair.h"

#include <algorithm>

namespace octo {

std::vector<std::string> RepairSave(GameState& state) {
    std::vector<std::string> mended;
    for (size_t i = 0; i < state.lines.size(); ++i) {
        LineState& line = state.lines[i];
        // Lines with no station need no mending and are left alone.
        if (line.stations.size() != 1) continue;
        // A line needs two stations to run on; one left is a line being drawn.
        const int32_t only = line.stations.front();
        // The message is built before the lists are cleared because it reports how many trains the
        // line had.
        mended.push_back("lines[" + std::to_string(i) + "].stations holds only station " +
                         std::to_string(only) + "; the line is emptied and its " +
                         std::to_string(line.locomotives.size()) + " trains go back to the spare trains");
        line.stations.clear();
        line.locomotives.clear();
        // The id is used as an index untested, which relies on FindSaveFault having passed.
        StationState& station = state.stations[static_cast<size_t>(only)];
        std::erase_if(station.connections,
                      [&](const ConnectionState& c) { return c.LineType == line.lineType; });
        std::erase_if(station.routeConnections,
                      [&](const RouteConnectionState& p) { return p.LineType == line.lineType; });
        std::erase(station.lines, line.lineType);
    }
    return mended;
}

} // namespace octo
