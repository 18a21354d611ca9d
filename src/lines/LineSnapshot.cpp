#include "lines/LineSnapshot.h"

#include <algorithm>
#include <array>

#include "lines/Crossings.h"
#include "lines/Line.h"
#include "stations/Station.h"

namespace octo {
namespace {

// Links one port holds side by side.
constexpr int32_t kLanes = 3;

// Entries of other lines' links through `route` here, and the lanes they use.
struct PortUse {
    int32_t links = 0;
    std::array<bool, kLanes> lanes{};
};

PortUse OthersOn(const Station& station, const Line& line, int32_t route) {
    PortUse use;
    for (const auto& rc : station.Handler().RouteConnections()) {
        if (rc->Line == &line || rc->LineEnding || static_cast<int32_t>(rc->Route) != route) continue;
        ++use.links;
        if (rc->Index >= 0 && rc->Index < kLanes) use.lanes[static_cast<size_t>(rc->Index)] = true;
    }
    return use;
}

// The lane a link of the line between a (through routeA) and b (through
// routeB) takes back: its own, unless another line took it since at either
// end; then the first lane free at both, as a new link would take, or -1
// (drawn without a lane) when none is.
int32_t LaneBack(const Station& a, int32_t routeA, const Station& b, int32_t routeB, const Line& line,
                 int32_t lane) {
    const PortUse here = OthersOn(a, line, routeA);
    const PortUse there = OthersOn(b, line, routeB);
    auto free = [&](int32_t k) {
        return !here.lanes[static_cast<size_t>(k)] && !there.lanes[static_cast<size_t>(k)];
    };
    if (lane < 0 || lane >= kLanes || free(lane)) return lane;
    for (int32_t k = 0; k < kLanes; ++k)
        if (free(k)) return k;
    return -1;
}

// A port entry a train still keeps for the link since the line was cleared.
RouteConnection* KeptFor(const Station& station, const Line& line, const RouteConnectionState& entry) {
    for (const auto& rc : station.Handler().RouteConnections())
        if (rc->Line == &line && rc->Temp && !rc->LineEnding && rc->Station &&
            rc->Station->StationId() == entry.StationId && static_cast<int32_t>(rc->Route) == entry.Route &&
            rc->Index == entry.Index)
            return rc.get();
    return nullptr;
}

} // namespace

LineSnapshot TakeSnapshot(const Line& line) {
    LineSnapshot snapshot;
    snapshot.line = line.GetState();
    snapshot.created = line.Created();
    for (const Station* station : line.Stations()) {
        if (std::any_of(snapshot.books.begin(), snapshot.books.end(),
                        [&](const LineSnapshot::Books& b) { return b.stationId == station->StationId(); }))
            continue;
        LineSnapshot::Books books;
        books.stationId = station->StationId();
        for (const auto& c : station->Handler().Connections())
            if (c->Line == &line) books.links.push_back(c->GetState());
        for (const auto& rc : station->Handler().RouteConnections())
            if (rc->Line == &line) books.ports.push_back(rc->GetState());
        snapshot.books.push_back(std::move(books));
    }
    return snapshot;
}

std::optional<std::string> FindRestoreFault(const LineSnapshot& snapshot, const Line& line,
                                            const StationIndex& stations, const CrossingRule& crossings) {
    if (!line.Stations().empty()) return "its colour is in use by a line drawn since";
    if (snapshot.line.stations.size() < 2) return "it had no link to put back";
    std::vector<const Station*> way;
    for (int32_t id : snapshot.line.stations) {
        const Station* station = stations.Find(id);
        if (!station) return "one of its stations is gone";
        way.push_back(station);
    }
    for (const LineSnapshot::Books& books : snapshot.books) {
        const Station* station = stations.Find(books.stationId);
        if (!station) return "one of its stations is gone";
        const auto& served = station->Lines();
        if (std::find(served.begin(), served.end(), &line) == served.end() &&
            static_cast<int32_t>(served.size()) >= StationHandler::maxLinesCount)
            return "a station of it serves three lines now";
    }
    for (const LineSnapshot::Books& books : snapshot.books) {
        const Station* station = stations.Find(books.stationId);
        for (const RouteConnectionState& entry : books.ports) {
            if (entry.LineEnding) continue;
            // Room beside the others for every link of the line through the
            // port, as there was before the clear.
            const auto ours = std::count_if(books.ports.begin(), books.ports.end(), [&](const auto& e) {
                return !e.LineEnding && e.Route == entry.Route;
            });
            if (OthersOn(*station, line, entry.Route).links + ours > kLanes)
                return "another line runs where it ran";
        }
    }
    int32_t cost = 0;
    for (size_t i = 0; i + 1 < way.size(); ++i)
        if (way[i] != way[i + 1]) cost += crossings.Cost(*way[i], *way[i + 1]);
    if (!crossings.Affords(cost)) return "the crossings it needs are used by other links";
    return std::nullopt;
}

void RestoreSnapshot(const LineSnapshot& snapshot, Line& line, const StationIndex& stations) {
    line.ClearStations();
    for (int32_t id : snapshot.line.stations)
        if (Station* station = stations.Find(id)) line.AppendStation(*station);
    line.SetCreated(snapshot.created);
    for (const LineSnapshot::Books& books : snapshot.books) {
        Station* station = stations.Find(books.stationId);
        if (!station) continue;
        StationHandler& handler = station->Handler();
        for (const ConnectionState& link : books.links) {
            Station* target = stations.Find(link.StationId);
            if (!target) continue;
            station->AddLine(line);
            handler.Connect(line, *target, link.Path,
                            link.Direction == 1 ? Direction::Back : Direction::Forward);
        }
        for (const RouteConnectionState& entry : books.ports) {
            // Markers are placed anew with the drawing; entries set aside for
            // a train before the clear are still there while it needs them.
            if (entry.LineEnding || entry.Temp) continue;
            Station* target = stations.Find(entry.StationId);
            if (!target || entry.Route < 0 || entry.Route >= kRouteCount) continue;
            if (RouteConnection* kept = KeptFor(*station, line, entry)) {
                kept->Temp = false;
                continue;
            }
            // The link's entry at its other end, for the lane both must share.
            int32_t farRoute = -1;
            for (const LineSnapshot::Books& far : snapshot.books)
                if (far.stationId == entry.StationId)
                    for (const RouteConnectionState& e : far.ports)
                        if (!e.LineEnding && !e.Temp && e.StationId == books.stationId) farRoute = e.Route;
            const int32_t lane = farRoute < 0
                                     ? entry.Index
                                     : LaneBack(*station, entry.Route, *target, farRoute, line, entry.Index);
            handler.CreateRoute(line, *target, static_cast<Route>(entry.Route), lane, false, false);
        }
    }
    // A pending removal whose ports were all taken back has nothing left to
    // release: the link is the line's again.
    auto setAside = [&](const Station& a, const Station& b) {
        const auto& ports = a.Handler().RouteConnections();
        return std::any_of(ports.begin(), ports.end(), [&](const auto& rc) {
            return rc->Line == &line && rc->Temp && rc->Station == &b;
        });
    };
    line.RemoveTempSectionsIf([&](const TempSection& record) {
        if (!record.tempStation) return false;
        return std::none_of(record.tempStations.begin(), record.tempStations.end(), [&](const Station* s) {
            return s && (setAside(*record.tempStation, *s) || setAside(*s, *record.tempStation));
        });
    });
}

} // namespace octo
