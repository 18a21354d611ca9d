#pragma once
// The per-station books of links (`Connection`) and port entries
// (`RouteConnection`), the port occupancy queries, and the choice of ports and
// lanes for new links, line ends and dragged segments.
//
// Sections: records and lookups; occupancy; ports of links (bearing rules);
// ports while dragging.
//
// All lookups scan from the front, so the first match is the earliest made;
// removals keep the order of what remains. Stations and lines are compared by
// identity. Entries are owned here; found pointers stay valid until the entry
// is removed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "stations/Connection.h"
#include "stations/NetworkPart.h"
#include "stations/Route.h"
#include "stations/RouteConnection.h"

namespace octo {

class StationModel;
class LineStops;

class StationHandler {
public:
    // A station serves at most this many lines.
    static constexpr int32_t maxLinesCount = 3;

    // The two ports that enclose a bearing, and the one preferred.
    class RouteRange {
    public:
        // `min` is the bearing rounded up to a port, `max` rounded down; 8 or more wraps to `Top`.
        RouteRange(int32_t min, int32_t max);

        octo::Route Route1() const { return _route1; }
        octo::Route Route2() const { return _route2; }
        // The even (orthogonal) and odd (diagonal) member; the same port when both are equal.
        octo::Route EvenRoute() const { return IsEven(_route1) ? _route1 : _route2; }
        octo::Route OddRoute() const { return IsEven(_route1) ? _route2 : _route1; }
        bool Contains(octo::Route r) const { return r == _route1 || r == _route2; }
        // The member that is not `r` (Route2 when r is Route1, else Route1).
        octo::Route Other(octo::Route r) const { return r == _route1 ? _route2 : _route1; }

        // The preferred member; set by RouteByAngle.
        octo::Route Route = octo::Route::Top;

    private:
        octo::Route _route1;
        octo::Route _route2;
    };

    explicit StationHandler(StationModel& station);
    StationHandler(const StationHandler&) = delete;
    StationHandler& operator=(const StationHandler&) = delete;

    StationModel& GetStation() const { return *_station; }
    // All links of all lines here, in the order made.
    const std::vector<std::unique_ptr<Connection>>& Connections() const { return *_connections; }
    // All port entries here, in the order made.
    const std::vector<std::unique_ptr<RouteConnection>>& RouteConnections() const {
        return _routeConnections;
    }
    // The provisional port of a line end following the finger, or null.
    const RouteConnection* TempRoute() const { return _tempRoute ? &*_tempRoute : nullptr; }

    // --- records and lookups ----------------------------------------------
    void Connect(LineStops& line, StationModel& target, std::vector<Vec3> path, Direction direction);
    // Used when a saved game is restored.
    RouteConnection& CreateRoute(LineStops& line, StationModel& target, Route route, int32_t index,
                                 bool ending, bool temp);
    // First entry of that line and neighbour whose `Temp` equals temp; null if none.
    RouteConnection* FindRoute(const LineStops& line, const StationModel& target, bool temp) const;
    // First entry of that line and neighbour, temporary or not.
    RouteConnection* FindRoute(const LineStops& line, const StationModel& target) const;
    // First link of that line in that direction; null if none.
    Connection* FindConnection(const LineStops& line, Direction direction) const;
    // Removes the line's links to station; when none of the line's links is left,
    // drops the line from the station's lines (no visuals). Port entries stay.
    void ClearConnection(const LineStops& line, const StationModel& station);
    // temp true: only the temporary entries of line and station; false: all of them.
    void ClearRouteConnections(const LineStops& line, const StationModel& station, bool temp);
    // Marks every entry of line and station temporary.
    void SetTempRouteConnection(const LineStops& line, const StationModel& station);
    // Every link of the line and every non-temporary entry of the line.
    void ClearAllConnections(const LineStops& line);
    // The line's links to station, and its entries pointing to station or marking a line end.
    void ClearAllConnections(const LineStops& line, const StationModel& station);
    void ClearLineEnding(const LineStops& line);

    // --- occupancy (temporary and line-ending entries count; TempRoute does not) ---
    // At most 2 entries and no line-ending entry: room for an end marker.
    bool IsRouteFree(Route route) const;
    bool IsRouteEmpty(Route route) const;
    // Room for a link: at most 2 entries of links. An end marker never keeps
    // a link out; it moves when a link takes its port.
    bool IsRouteFreeForLink(Route route) const;
    // Lanes 0, 1, 2 unused by links on that port, ascending.
    std::vector<int32_t> RouteFreeIndexes(Route route) const;
    // The first free lane, or 0 when all three are used.
    int32_t RouteFreeIndex(Route route) const;
    // The first lane free here on thisRoute and at target on targetRoute, or -1.
    int32_t RouteFreeIndex(Route thisRoute, Route targetRoute, const StationModel& targetStation) const;
    // Every one of the eight ports holds a link's entry: no link can be added.
    bool Busy() const;
    // A link of the line (not set aside, not a line end) leaves through route.
    bool HoldsLinkOf(const LineStops& line, Route route) const;
    // The lane of the line's first such link through route, or `lane` when none.
    int32_t LaneOfLinkOf(const LineStops& line, Route route, int32_t lane) const;

    // --- ports of links --------------------------------------------------
    // Bearing in degrees from position to targetPosition, clockwise from +y, in [0, 360).
    static float Bearing(Vec3 position, Vec3 targetPosition);
    // The port pair enclosing a bearing (degrees, [0, 360)) and the preferred member.
    static RouteRange RouteByBearing(float bearing);
    // RouteByBearing(Bearing(position, targetPosition)).
    static RouteRange RouteByAngle(Vec3 position, Vec3 targetPosition);
    // The port at position for a link whose other end, at refPosition, uses refRoute.
    static Route GetReverseRoute(Vec3 position, Vec3 refPosition, Route refRoute);
    // The port this station should use toward position.
    Route GetRoute(Vec3 position) const;
    // The other member of the pair toward position.
    Route ChangeRoute(Vec3 position, Route route) const;
    // Whether this station can take a new link of line to target.
    bool CanConnect(const LineStops& line, const StationModel& target) const;
    // Chooses and records the ports and lane of a new link at both ends (or
    // takes back a pair set aside at both ends). No free pair: no entries.
    void SetRouteToStation(LineStops& line, StationModel& target);
    // Records and returns the port of the line's end marker here. Null (and
    // nothing recorded) when the line has no port entry here. `blocked` names
    // ports whose marker would lie on a drawn run of the line; they are taken
    // only when no other port will do.
    RouteConnection* CreateRouteForLineEnding(LineStops& line,
                                              const std::function<bool(Route)>& blocked = {});

    // --- ports while dragging ----------------------------------------------
    // Keeps TempRoute aimed at the finger. referenceStation: the other end of a
    // dragged segment, or null when a line end is dragged from here.
    void SetRouteToPosition(LineStops& line, Vec3 position, const StationModel* referenceStation);
    // Moves a dragged segment to a lower lane or flips its corner towards the
    // finger, setting the old pair aside. True when a new pair was made.
    bool ChangeRoute(LineStops& line, Vec3 dragPosition, StationModel& target);

private:
    RouteConnection& CreateRoute(LineStops& line, StationModel& target, Route route, int32_t index);
    int32_t RouteEntryCount(Route route) const;

    StationModel* _station;
    NetworkPart<std::vector<std::unique_ptr<Connection>>> _connections;
    std::vector<std::unique_ptr<RouteConnection>> _routeConnections;
    std::optional<RouteConnection> _tempRoute;
};

} // namespace octo
