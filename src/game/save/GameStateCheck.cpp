/*
 * Looks for the first inconsistency in a snapshot and returns it as a message naming the member,
 * or returns nothing. FindSaveFault runs FindSizeFault first, then walks the single values, the
 * stations and the lines with one Checker, which remembers one fault for the whole walk. A line's
 * station ids are range checked before LineOrderFault uses them as indices. FindNetworkFault is a
 * separate pass that indexes by id without testing it, so it must run only after FindSaveFault has
 * returned nothing. The snapshot is read and left unchanged throughout.
 */
#include "game/save/GameStateCheck.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "game/level/LevelLoader.h"
#include "platform/io/FloatChars.h"

namespace octo {
namespace {

constexpr int32_t kPortCount = 8; // compass ports Top..TopLeft
constexpr int32_t kMaxLane = 2;   // lanes 0 (middle), 1 and 2 beside it
constexpr int32_t kDirectionCount = 2;
constexpr int32_t kUpgradeTypes = 5; // Locomotive..Crossing
// No map comes near these: a station beyond them can only be a damaged number,
// and the physics of far-off bodies is not to be trusted.
constexpr float kMaxCoordinate = 1000;
// A station gathers its capacity and what arrives during one countdown; far
// more than this can only come from a damaged save, and costs seconds to lay out.
constexpr size_t kMaxWaiting = 200;

// At("stations", 3) gives "stations[3]"; callers join such pieces with dots into the full path of
// a member.
std::string At(const char* list, size_t index) {
    return std::string(list) + '[' + std::to_string(index) + ']';
}

// Where a member sits, given as its name or as the work that spells it: a
// late save has thousands of members, and the path is spelt only for a fault.
template <typename W> std::string Spell(const W& where) {
    // The branch is chosen at compile time: a lambda is called here, while a plain name such as
    // "crossings" is copied into a string.
    if constexpr (std::is_invocable_v<const W&>)
        return where();
    else
        return std::string(where);
}

// Collects at most one fault. Each check does nothing once a fault is recorded, so a run of checks
// can be written without tests in between and the earliest fault survives. The checks do not stop
// the caller: code that goes on to use a checked value as an index must look at the fault member
// first.
class Checker {
public:
    // The list lengths are taken once, as signed 64-bit numbers, so they compare with a signed id
    // without a sign conversion. With 5 stations, ids 0 to 4 pass and 5 is a fault.
    explicit Checker(const GameState& s)
        : _stations(static_cast<int64_t>(s.stations.size())), _lines(static_cast<int64_t>(s.lines.size())) {}

    std::optional<std::string> fault;

    template <typename W> void Station(const W& where, int32_t id) {
        if (!fault && (id < 0 || id >= _stations))
            fault = Spell(where) + " " + std::to_string(id) + " is not a station";
    }
    template <typename W> void Line(const W& where, int32_t type) {
        if (!fault && (type < 0 || type >= _lines))
            fault = Spell(where) + " " + std::to_string(type) + " is not a line";
    }
    template <typename W> void Range(const W& where, int32_t value, int32_t min, int32_t max) {
        if (!fault && (value < min || value > max))
            fault = Spell(where) + " " + std::to_string(value) + " is outside " + std::to_string(min) + ".." +
                    std::to_string(max);
    }
    template <typename W> void Finite(const W& where, Vec3 v) {
        // This test comes first because a NaN compares false with the coordinate limit and would
        // slip through the second test. Once it records a fault, the second test is skipped.
        if (!fault && !(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)))
            fault = Spell(where) + " is not a finite position";
        if (!fault && (std::abs(v.x) > kMaxCoordinate || std::abs(v.y) > kMaxCoordinate ||
                       std::abs(v.z) > kMaxCoordinate))
            fault = Spell(where) + " (" + MessageNumber(v.x) + ", " + MessageNumber(v.y) +
                    ") is far outside any map";
    }
    template <typename W> void Fraction(const W& where, float value) {
        // The condition is written as a negated range so that NaN, for which both comparisons are
        // false, counts as a fault too.
        if (!fault && !(value >= 0 && value <= 1))
            fault = Spell(where) + " " + MessageNumber(value) + " is outside 0..1";
    }

private:
    int64_t _stations;
    int64_t _lines;
};

// The line of another entry holding the same lane of the same port as entry
// `k`. Line endings and entries kept for a passing train are left out: only
// two running links of different lines cannot share a lane.
std::optional<int32_t> LaneTaken(const std::vector<RouteConnectionState>& ports, size_t k) {
    // Only entries before k are searched. The caller raises k one by one, so each pair of entries
    // is compared once, when the later of the two is reached. For example, if entries 0 and 1 both
    // have Route 2 and Index 1 but LineType 0 and 3, k = 1 returns 0.
    const RouteConnectionState& p = ports[k];
    // A negative Index means the entry holds no lane, so several such entries on one port do not
    // clash.
    if (p.Index < 0 || p.LineEnding || p.Temp) return std::nullopt;
    for (size_t j = 0; j < k; ++j) {
        const RouteConnectionState& q = ports[j];
        if (!q.LineEnding && !q.Temp && q.Route == p.Route && q.Index == p.Index && q.LineType != p.LineType)
            return q.LineType;
    }
    return std::nullopt;
}

// Tells whether a station records a link to the given neighbour on this line in this direction.
// All three must match in one entry, so a link of another line between the same stations does not
// count.
bool Linked(const StationState& from, int32_t to, int32_t lineType, int32_t direction) {
    for (const ConnectionState& c : from.connections)
        if (c.StationId == to && c.LineType == lineType && c.Direction == direction) return true;
    return false;
}

// A line visits each station once (a loop closes on its first station) and
// each of its steps is a link at both ends. The station ids are in range.
std::optional<std::string> LineOrderFault(const GameState& state, const LineState& line,
                                          const std::string& at) {
    const std::vector<int32_t>& ids = line.stations;
    // The first pass looks at the order of the ids alone. Index 0 has nothing before it, so an
    // empty list or a single station passes both loops.
    for (size_t k = 1; k < ids.size(); ++k) {
        auto sat = [&] { return at + "." + At("stations", k); };
        if (ids[k] == ids[k - 1]) return sat() + ": station " + std::to_string(ids[k]) + " twice in a row";
        // Closing needs at least three different stations. In {4, 7, 9, 4} the last entry has k =
        // 3 and is accepted; in {4, 7, 4} it has k = 2 and is reported as already on the line at
        // stations[0].
        const bool closesLoop = k + 1 == ids.size() && k >= 3 && ids[k] == ids[0];
        // The scan over earlier entries cannot grow with an overlong list: with n stations and ids
        // in range, some id must repeat by index n, and the function returns there unless that
        // entry closes the loop.
        for (size_t j = 0; j < k && !closesLoop; ++j)
            if (ids[j] == ids[k])
                return sat() + ": station " + std::to_string(ids[k]) + " is already on the line at " +
                       At("stations", j);
    }
    // The second pass checks the links of each step. For {4, 7}, station 4 needs a link to 7 with
    // Direction 0 and station 7 a link to 4 with Direction 1. The closing step of a loop is
    // checked in the same way.
    for (size_t k = 1; k < ids.size(); ++k) {
        const StationState& a = state.stations[static_cast<size_t>(ids[k - 1])];
        const StationState& b = state.stations[static_cast<size_t>(ids[k])];
        if (!Linked(a, b.stationId, line.lineType, 0) || !Linked(b, a.stationId, line.lineType, 1))
            return at + "." + At("stations", k) + ": stations " + std::to_string(a.stationId) + " and " +
                   std::to_string(b.stationId) + " are not linked on this line in their connections";
    }
    return std::nullopt;
}

} // namespace

// Compares list lengths with their bounds and reads no ids, so it can run on a snapshot whose
// contents are still unchecked. Bounds on one list are tested on the way; totals over all stations
// or lines are tested after their loops.
std::optional<std::string> FindSizeFault(const GameState& state) {
    using namespace save_bounds;
    // A count equal to the bound passes: 2000 stations are accepted and 2001 are a fault. The name
    // is spelt only after the count has failed.
    auto over = [](const auto& what, size_t count, size_t bound) -> std::optional<std::string> {
        if (count <= bound) return std::nullopt;
        return Spell(what) + " holds " + std::to_string(count) + ", more than a game can hold (" +
               std::to_string(bound) + ")";
    };
    if (auto fault = over("stations", state.stations.size(), kMaxStations)) return fault;
    if (auto fault = over("lines", state.lines.size(), level_bounds::kMaxLines)) return fault;
    if (auto fault = over("offer", state.offer.size(), level_bounds::kMaxUpgrades)) return fault;
    // The running totals catch a save whose lists each stay within their own bound but are too
    // much together. For example, 200 links of 1024 points make 204800, above the 200000 allowed
    // for all paths.
    size_t waiting = 0, entries = 0, points = 0;
    for (size_t i = 0; i < state.stations.size(); ++i) {
        const StationState& s = state.stations[i];
        auto at = [i] { return At("stations", i); };
        waiting += s.passengers.size();
        entries += s.connections.size() + s.routeConnections.size();
        for (const ConnectionState& c : s.connections)
            points += c.Path.size();
        if (auto fault = over([&] { return at() + ".connections"; }, s.connections.size(), kMaxPortEntries))
            return fault;
        if (auto fault =
                over([&] { return at() + ".routeConnections"; }, s.routeConnections.size(), kMaxPortEntries))
            return fault;
        // The bound here is the level's number of lines, not kMaxLinesAtStation; the stricter rule
        // is applied by FindNetworkFault, which counts the lines of the links.
        if (auto fault = over([&] { return at() + ".lines"; }, s.lines.size(), level_bounds::kMaxLines))
            return fault;
        for (size_t k = 0; k < s.connections.size(); ++k)
            if (auto fault = over([&] { return at() + "." + At("connections", k) + ".Path"; },
                                  s.connections[k].Path.size(), kMaxPathPoints))
                return fault;
    }
    if (auto fault = over("the stations' waiting passengers", waiting, kMaxWaitingInAll)) return fault;
    if (auto fault = over("the stations' links and port entries", entries, kMaxEntriesInAll)) return fault;
    // Trains are counted over all lines, since their bound is for the game and not for one line.
    size_t trains = 0;
    for (size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        auto at = [i] { return At("lines", i); };
        trains += line.locomotives.size();
        if (auto fault =
                over([&] { return at() + ".tempSections"; }, line.tempSections.size(), kMaxTempSections))
            return fault;
        // One entry more than the station count is allowed because a closed loop names its first
        // station again at the end. The same allowance applies to a train's own station list
        // below.
        for (size_t k = 0; k < line.tempSections.size(); ++k)
            if (auto fault = over([&] { return at() + "." + At("tempSections", k) + ".tempStations"; },
                                  line.tempSections[k].tempStations.size(), kMaxStations + 1))
                return fault;
        for (size_t k = 0; k < line.locomotives.size(); ++k) {
            const LocomotiveState& t = line.locomotives[k];
            auto tat = [&] { return at() + "." + At("locomotives", k); };
            if (auto fault = over([&] { return tat() + ".path"; }, t.path.size(), kMaxPathPoints))
                return fault;
            if (auto fault = over([&] { return tat() + ".stations"; }, t.stations.size(), kMaxStations + 1))
                return fault;
            // Passengers aboard a train share the limit of those waiting at one station, but do
            // not count towards the total of waiting passengers.
            if (auto fault = over([&] { return tat() + ".passengers"; }, t.passengers.size(), kMaxWaiting))
                return fault;
            points += t.path.size();
        }
    }
    // This total has to wait until here because it includes the trains' paths as well as the
    // links' paths.
    if (auto fault = over("the paths' points", points, kMaxPathPointsInAll)) return fault;
    // A line longer than the stations is caught with the line's own checks.
    return over("the lines' trains", trains, kMaxTrains);
}

// Works in two passes. The first walks the lines, checks the port entries of each step and notes
// which lines stop at each station. The second walks the stations and compares their links with
// those notes, so it depends on the first having finished.
std::optional<std::string> FindNetworkFault(const GameState& state) {
    constexpr int32_t maxLines = save_bounds::kMaxLinesAtStation;
    // An entry marked Temp still counts as a port here, and so does one whose Index is -1: only
    // the neighbour, the line and the end marker matter.
    auto hasPort = [&](const StationState& at, int32_t to, int32_t lineType) {
        return std::any_of(at.routeConnections.begin(), at.routeConnections.end(),
                           [&](const RouteConnectionState& p) {
                               // An end marker's entry is placed anew when the line is drawn: it holds no
                               // link.
                               return p.StationId == to && p.LineType == lineType && !p.LineEnding;
                           });
    };
    // Which lines stop at each station, as the lines list them.
    std::vector<std::vector<int32_t>> stopping(state.stations.size());
    for (const LineState& line : state.lines) {
        const std::string at = "lines[" + std::to_string(line.lineType) + "]";
        for (size_t k = 0; k < line.stations.size(); ++k) {
            std::vector<int32_t>& here = stopping[static_cast<size_t>(line.stations[k])];
            // A closed loop lists its first station twice, so the line is added only if it is not
            // there yet.
            if (std::find(here.begin(), here.end(), line.lineType) == here.end())
                here.push_back(line.lineType);
            // The first station has no step leading to it, but it had to be noted as a stop before
            // being skipped.
            if (k == 0) continue;
            const StationState& a = state.stations[static_cast<size_t>(line.stations[k - 1])];
            const StationState& b = state.stations[static_cast<size_t>(line.stations[k])];
            if (!hasPort(a, b.stationId, line.lineType) || !hasPort(b, a.stationId, line.lineType))
                return at + "." + At("stations", k) + ": the link " + std::to_string(a.stationId) + " - " +
                       std::to_string(b.stationId) + " has no port entry at one end";
        }
    }
    for (size_t i = 0; i < state.stations.size(); ++i) {
        const StationState& s = state.stations[i];
        // A resumed station serves the lines of its links.
        std::vector<int32_t> served;
        for (size_t k = 0; k < s.connections.size(); ++k) {
            const int32_t type = s.connections[k].LineType;
            if (std::find(stopping[i].begin(), stopping[i].end(), type) == stopping[i].end())
                return At("stations", i) + "." + At("connections", k) + ": line " + std::to_string(type) +
                       " has a link here but does not stop at the station";
            // Both links of a line passing through a station add one entry, so the count below is
            // of lines and not of links. Three lines pass; a fourth is a fault.
            if (std::find(served.begin(), served.end(), type) == served.end()) served.push_back(type);
        }
        if (static_cast<int32_t>(served.size()) > maxLines)
            return At("stations", i) + " serves " + std::to_string(served.size()) + " lines, more than " +
                   std::to_string(maxLines);
    }
    return std::nullopt;
}

// Some faults are returned at once and others are recorded in the Checker. The direct returns
// inside the loops are reached only while nothing is recorded, which keeps the earliest fault of
// the walk.
std::optional<std::string> FindSaveFault(const GameState& state) {
    // The sizes must be bounded before the walks below. LaneTaken compares pairs, for instance:
    // with at most 64 port entries, one station costs at most 64 * 63 / 2 = 2016 comparisons.
    if (auto fault = FindSizeFault(state)) return fault;
    Checker c(state);
    // A city that starts with no station saves a game with none until the first appears.
    c.Range("locomotivesMax", state.locomotivesMax, 0, INT32_MAX);
    c.Range("stationsUpgrade", state.stationsUpgrade, 0, INT32_MAX);
    // The lower limit is -1 and not 0 because -1 is the value the record holds when no stock was
    // saved.
    c.Range("crossings", state.crossings, -1, INT32_MAX);
    c.Range("carriages", state.carriages, 0, INT32_MAX);
    for (size_t k = 0; k < state.offer.size(); ++k)
        c.Range([k] { return At("offer", k); }, state.offer[k], 0, kUpgradeTypes - 1);
    // A negative clock.cycles is mended by the clock itself (day 0): the
    // rest of the game is worth keeping.
    if (!(std::isfinite(state.cameraSize) && state.cameraSize >= 0))
        return "cameraSize " + MessageNumber(state.cameraSize) + " is not a view size";

    // The loop condition ends the walk at the first recorded fault; the lines are then skipped
    // too, and the final return delivers it.
    for (size_t i = 0; i < state.stations.size() && !c.fault; ++i) {
        const StationState& s = state.stations[i];
        auto at = [i] { return At("stations", i); };
        // Ids are used directly as indices into the station list, here and in RepairSave, so each
        // record must sit at the position its id names.
        if (s.stationId != static_cast<int32_t>(i))
            return at() + ".stationId " + std::to_string(s.stationId) + " does not match its position";
        c.Range([&] { return at() + ".stationType"; }, s.stationType, 0, INT32_MAX);
        c.Range([&] { return at() + ".maxPassengers"; }, s.maxPassengers, 0, INT32_MAX);
        c.Fraction([&] { return at() + ".stationTimer"; }, s.stationTimer);
        c.Finite([&] { return at() + ".stationPosition"; }, s.stationPosition);
        // The guard lets a fault recorded just above win over this direct return.
        if (!c.fault && s.passengers.size() > kMaxWaiting)
            return at() + ".passengers holds " + std::to_string(s.passengers.size()) +
                   " passengers, more than a station ever gathers (" + std::to_string(kMaxWaiting) + ")";
        for (size_t k = 0; k < s.passengers.size(); ++k)
            c.Range([&] { return at() + "." + At("passengers", k); }, s.passengers[k], 0, INT32_MAX);
        for (size_t k = 0; k < s.connections.size(); ++k) {
            const ConnectionState& link = s.connections[k];
            auto lat = [&] { return at() + "." + At("connections", k); };
            c.Station([&] { return lat() + ".StationId"; }, link.StationId);
            c.Line([&] { return lat() + ".LineType"; }, link.LineType);
            c.Range([&] { return lat() + ".Direction"; }, link.Direction, 0, kDirectionCount - 1);
            // A link needs two different stations. The guard matters because an id already found
            // out of range should be reported as such.
            if (!c.fault && link.StationId == s.stationId)
                return lat() + ".StationId " + std::to_string(link.StationId) + " is the station itself";
        }
        for (size_t k = 0; k < s.routeConnections.size(); ++k) {
            const RouteConnectionState& port = s.routeConnections[k];
            auto pat = [&] { return at() + "." + At("routeConnections", k); };
            c.Station([&] { return pat() + ".StationId"; }, port.StationId);
            c.Line([&] { return pat() + ".LineType"; }, port.LineType);
            c.Range([&] { return pat() + ".Route"; }, port.Route, 0, kPortCount - 1);
            // -1 is accepted as "no lane"; LaneTaken passes over such an entry.
            c.Range([&] { return pat() + ".Index"; }, port.Index, -1, kMaxLane);
            // The lane test should see only entries whose port and lane are in range, so a
            // recorded fault ends the loop first. The outer loop then ends as well.
            if (c.fault) break;
            if (auto other = LaneTaken(s.routeConnections, k))
                return pat() + ": lane " + std::to_string(port.Index) + " of port " +
                       std::to_string(port.Route) + " is already used by line " + std::to_string(*other);
        }
    }

    for (size_t i = 0; i < state.lines.size() && !c.fault; ++i) {
        const LineState& line = state.lines[i];
        const std::string at = At("lines", i);
        // As with stations, a line's type doubles as its index, which is what makes the range test
        // on LineType values meaningful.
        if (line.lineType != static_cast<int32_t>(i))
            return at + ".lineType " + std::to_string(line.lineType) + " does not match its position";
        for (size_t k = 0; k < line.stations.size(); ++k)
            c.Station([&] { return at + "." + At("stations", k); }, line.stations[k]);
        // LineOrderFault indexes the station list with these ids. Without this break, an id
        // recorded as out of range would be read past the end of the list.
        if (c.fault) break;
        if (auto fault = LineOrderFault(state, line, at)) return fault;
        // Trains are checked one by one when they are restored: a damaged
        // train is dropped without losing the rest of the game.
        for (size_t k = 0; k < line.tempSections.size(); ++k) {
            const TempSectionState& section = line.tempSections[k];
            auto sat = [&] { return at + "." + At("tempSections", k); };
            // -1 is the value of a fresh record and names no station, so it is let through; any
            // other negative value still fails the station test.
            if (section.tempStation != -1)
                c.Station([&] { return sat() + ".tempStation"; }, section.tempStation);
            for (size_t m = 0; m < section.tempStations.size(); ++m)
                c.Station([&] { return sat() + "." + At("tempStations", m); }, section.tempStations[m]);
        }
    }
    // Delivers whatever the Checker recorded in either loop or among the single values, or nothing
    // when every check passed.
    return c.fault;
}

} // namespace octo
