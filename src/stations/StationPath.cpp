// The passenger route search: breadth first over the links of every line,
// stopping at the first station that is of the wanted kind or lies on a line
// calling at one.
#include <algorithm>
#include <deque>
#include <vector>

#include "stations/Connection.h"
#include "stations/LineStops.h"
#include "stations/PathNode.h"
#include "stations/Station.h" // a line lists its stations as shown
#include "stations/StationModel.h"

namespace octo {
namespace {

bool Serves(const LineStops& line, int32_t stationType) {
    return std::any_of(line.Stations().begin(), line.Stations().end(),
                       [&](const Station* s) { return s && s->StationType() == stationType; });
}

bool IsGoal(const StationModel& station, int32_t stationType) {
    if (station.StationType() == stationType) return true;
    return std::any_of(station.Lines().begin(), station.Lines().end(),
                       [&](const LineStops* line) { return line && Serves(*line, stationType); });
}

} // namespace

int32_t StationModel::GetPath(const StationModel* startStation, const LineStops* line,
                              int32_t stationType) const {
    // The queue holds indices into this list, not pointers, because adding a node may move the
    // others. The loop below copies its node for the same reason.
    std::vector<PathNode> visited;
    std::deque<size_t> queue;
    visited.emplace_back(this, startStation, line);
    queue.push_back(0);
    auto isVisited = [&](const StationModel* s) {
        return std::any_of(visited.begin(), visited.end(), [&](const PathNode& n) { return n.station == s; });
    };

    while (!queue.empty()) {
        const PathNode node = visited[queue.front()];
        queue.pop_front();
        const StationModel& s = *node.station;
        if (IsGoal(s, stationType)) {
            int32_t count = 1;
            // Walks back from the goal until the first node's startStation is met. With a null
            // startStation and the chain A, B, C, the count starts at 1 for C, becomes 2 at B and
            // 3 at A. Every station looked up here was visited before the one it led to, so the
            // find succeeds.
            for (const StationModel* p = node.previousStation; p != startStation; ++count) {
                auto it = std::find_if(visited.begin(), visited.end(),
                                       [&](const PathNode& n) { return n.station == p; });
                p = it->previousStation;
            }
            return count;
        }
        const auto& links = s.Handler().Connections();
        // Also true for a station without links. It changes the result only at the first station,
        // whose sole way on may be back to startStation; later stations have their previous one
        // among the visited anyway.
        if (std::all_of(links.begin(), links.end(),
                        [&](const auto& c) { return c->Station == node.previousStation; }))
            continue;
        for (const auto& link : links) {
            if (link->Station == &s || isVisited(link->Station)) continue;
            // Marked visited when queued, not when taken out, so a station reached from two sides
            // is queued once and keeps its shortest way back.
            visited.emplace_back(link->Station, &s, link->Line);
            queue.push_back(visited.size() - 1);
        }
    }
    return -1;
}

} // namespace octo
