// The books of links and port entries and the port occupancy queries. The
// choice of ports lives in StationHandlerRoutes.cpp and StationHandlerDrag.cpp.
#include "stations/StationHandler.h"

#include <algorithm>
#include <utility>

#include "game/save/GameStateCheck.h"
#include "stations/StationModel.h"

namespace octo {

// A resumed save is held to the same limit.
static_assert(StationHandler::maxLinesCount == save_bounds::kMaxLinesAtStation);

namespace {

// Lanes are numbered 0 to 2; an entry whose index is -1 occupies none of them.
constexpr int32_t kLaneCount = 3;

} // namespace

// A bound of 8, one step past TopLeft, becomes Top: 7 and 8 give TopLeft and Top. Negative bounds
// are not wrapped.
StationHandler::RouteRange::RouteRange(int32_t min, int32_t max)
    : _route1(static_cast<octo::Route>(min >= kRouteCount ? 0 : min)),
      _route2(static_cast<octo::Route>(max >= kRouteCount ? 0 : max)) {}

StationHandler::StationHandler(StationModel& station) : _station(&station) {}

// --- records and lookups ---------------------------------------------------

void StationHandler::Connect(LineStops& line, StationModel& target, std::vector<Vec3> path,
                             Direction direction) {
    // Records this side's link only. The station's line list and port entries are separate, which
    // is why Station::SetState also calls AddLine and CreateRoute.
    _connections.Edit().push_back(std::make_unique<Connection>(target, std::move(path), line, direction));
}

RouteConnection& StationHandler::CreateRoute(LineStops& line, StationModel& target, Route route,
                                             int32_t index) {
    return CreateRoute(line, target, route, index, false, false);
}

RouteConnection& StationHandler::CreateRoute(LineStops& line, StationModel& target, Route route,
                                             int32_t index, bool ending, bool temp) {
    // Each entry has its own allocation, so the returned reference survives growth of the list and
    // ends when the entry is erased.
    _routeConnections.push_back(std::make_unique<RouteConnection>(line, target, route, index, ending, temp));
    _station->PortsChanged();
    return *_routeConnections.back();
}

// A line can have a temporary and a normal entry towards the same neighbour while a link is
// replaced; the flag tells them apart. The overload without it returns whichever was recorded
// first.
RouteConnection* StationHandler::FindRoute(const LineStops& line, const StationModel& target,
                                           bool temp) const {
    for (const auto& rc : _routeConnections)
        if (rc->Line == &line && rc->Station == &target && rc->Temp == temp) return rc.get();
    return nullptr;
}

RouteConnection* StationHandler::FindRoute(const LineStops& line, const StationModel& target) const {
    for (const auto& rc : _routeConnections)
        if (rc->Line == &line && rc->Station == &target) return rc.get();
    return nullptr;
}

Connection* StationHandler::FindConnection(const LineStops& line, Direction direction) const {
    for (const auto& c : *_connections)
        if (c->Line == &line && c->Direction == direction) return c.get();
    return nullptr;
}

// Drops the links to this neighbour in both directions, but leaves the port entries, which
// ClearRouteConnections removes.
void StationHandler::ClearConnection(const LineStops& line, const StationModel& station) {
    std::erase_if(_connections.Edit(),
                  [&](const auto& c) { return c->Line == &line && c->Station == &station; });
    // Must be checked after the erase: the station gives up the line only when no link of it to
    // another neighbour is left.
    const bool lineLeft = std::any_of(_connections->begin(), _connections->end(),
                                      [&](const auto& c) { return c->Line == &line; });
    if (!lineLeft) _station->EraseLine(line);
}

// With temp set, only temporary entries go; without it, temporary and normal ones both go.
void StationHandler::ClearRouteConnections(const LineStops& line, const StationModel& station, bool temp) {
    std::erase_if(_routeConnections, [&](const auto& rc) {
        return rc->Line == &line && rc->Station == &station && (!temp || rc->Temp);
    });
    _station->PortsChanged();
}

// The marked entries still count in the occupancy queries, so their port and lane stay taken, but
// HoldsLinkOf and LaneOfLinkOf pass over them.
void StationHandler::SetTempRouteConnection(const LineStops& line, const StationModel& station) {
    for (auto& rc : _routeConnections)
        if (rc->Line == &line && rc->Station == &station) rc->Temp = true;
    _station->PortsChanged();
}

void StationHandler::ClearAllConnections(const LineStops& line) {
    std::erase_if(_connections.Edit(), [&](const auto& c) { return c->Line == &line; });
    // Temporary entries stay, keeping their lanes reserved. The line itself also stays in the
    // station's list; Station::Remove erases it afterwards.
    std::erase_if(_routeConnections, [&](const auto& rc) { return rc->Line == &line && !rc->Temp; });
    _station->PortsChanged();
}

void StationHandler::ClearAllConnections(const LineStops& line, const StationModel& station) {
    std::erase_if(_connections.Edit(),
                  [&](const auto& c) { return c->Line == &line && c->Station == &station; });
    // Unlike the overload above, this removes temporary entries too, and the line's end marker
    // whatever station was given.
    std::erase_if(_routeConnections, [&](const auto& rc) {
        return rc->Line == &line && (rc->Station == &station || rc->LineEnding);
    });
    _station->PortsChanged();
}

void StationHandler::ClearLineEnding(const LineStops& line) {
    std::erase_if(_routeConnections, [&](const auto& rc) { return rc->Line == &line && rc->LineEnding; });
    _station->PortsChanged();
}

// --- occupancy ---------------------------------------------------------------

int32_t StationHandler::RouteEntryCount(Route route) const {
    return static_cast<int32_t>(std::count_if(_routeConnections.begin(), _routeConnections.end(),
                                              [&](const auto& rc) { return rc->Route == route; }));
}

bool StationHandler::IsRouteFree(Route route) const {
    int32_t count = 0;
    for (const auto& rc : _routeConnections) {
        if (rc->Route != route) continue;
        // One end marker blocks the whole port, however few links use it.
        if (rc->LineEnding) return false;
        ++count;
    }
    // Two entries still leave one of the three lanes; temporary entries count as well.
    return count <= 2;
}

bool StationHandler::IsRouteEmpty(Route route) const {
    return RouteEntryCount(route) == 0;
}

bool StationHandler::IsRouteFreeForLink(Route route) const {
    // End markers are ignored here, so a port with a marker and two links passes, while
    // IsRouteFree refuses it.
    return std::count_if(_routeConnections.begin(), _routeConnections.end(),
                         [&](const auto& rc) { return rc->Route == route && !rc->LineEnding; }) <= 2;
}

// Lists free lanes in ascending order. Entries with index -1 use none, so a port holding indexes
// 0, -1 and -1 lists lanes 1 and 2 although IsRouteFree counts three entries and refuses it.
std::vector<int32_t> StationHandler::RouteFreeIndexes(Route route) const {
    bool used[kLaneCount] = {false, false, false};
    for (const auto& rc : _routeConnections)
        if (rc->Route == route && !rc->LineEnding && rc->Index >= 0 && rc->Index < kLaneCount)
            used[rc->Index] = true;
    std::vector<int32_t> free;
    for (int32_t lane = 0; lane < kLaneCount; ++lane)
        if (!used[lane]) free.push_back(lane);
    return free;
}

int32_t StationHandler::RouteFreeIndex(Route route) const {
    const auto free = RouteFreeIndexes(route);
    // 0 is also the answer when no lane is free, so the result alone does not prove that lane 0 is
    // open.
    return free.empty() ? 0 : free.front();
}

// A link needs the same lane at both ends. With 1 and 2 free here and 0 and 2 free there, the
// result is 2; with none in common it is -1.
int32_t StationHandler::RouteFreeIndex(Route thisRoute, Route targetRoute,
                                       const StationModel& targetStation) const {
    const auto here = RouteFreeIndexes(thisRoute);
    const auto there = targetStation.Handler().RouteFreeIndexes(targetRoute);
    for (int32_t lane : here)
        if (std::find(there.begin(), there.end(), lane) != there.end()) return lane;
    return -1;
}

bool StationHandler::HoldsLinkOf(const LineStops& line, Route route) const {
    return std::any_of(_routeConnections.begin(), _routeConnections.end(), [&](const auto& rc) {
        return rc->Line == &line && rc->Route == route && !rc->Temp && !rc->LineEnding;
    });
}

// Gives the lane the line's current link already uses at this port, or the caller's lane unchanged
// when there is no such link.
int32_t StationHandler::LaneOfLinkOf(const LineStops& line, Route route, int32_t lane) const {
    for (const auto& rc : _routeConnections)
        if (rc->Line == &line && rc->Route == route && !rc->Temp && !rc->LineEnding) return rc->Index;
    return lane;
}

// True once each of the eight ports has at least one link entry, temporary ones included. Free
// lanes may remain, and a port with only an end marker counts as unused.
bool StationHandler::Busy() const {
    for (int32_t r = 0; r < kRouteCount; ++r)
        if (std::none_of(_routeConnections.begin(), _routeConnections.end(),
                         [&](const auto& rc) { return ToInt(rc->Route) == r && !rc->LineEnding; }))
            return false;
    return true;
}

} // namespace octo
