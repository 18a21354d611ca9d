// Ports of links: the bearing between two points becomes a pair of candidate
// ports; a new link takes a free pair of opposite parity at its two ends, and
// the lowest lane free at both.
//
// The bearing is computed in single precision, with the arc cosine taken in
// double of the single value, so that grid positions give exact multiples of
// 45 degrees and every tie breaks the same way on every machine.
#include <algorithm>
#include <cmath>
#include <optional>

#include "stations/StationHandler.h"
#include "stations/StationModel.h"

namespace octo {

float StationHandler::Bearing(Vec3 position, Vec3 targetPosition) {
    const Vec3 d = targetPosition - position;
    const float n = d.Length();
    float angle = 0.0f;
    if (!(n < 1e-15f)) {
        const float c = std::clamp(d.y / n, -1.0f, 1.0f);
        angle = static_cast<float>(std::acos(static_cast<double>(c))) * kRad2Deg;
    }
    if (d.x < 0.0f) angle = -angle;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

StationHandler::RouteRange StationHandler::RouteByBearing(float bearing) {
    // A non-finite position gives no bearing; treat it as straight up rather than cast NaN.
    if (!(bearing >= 0.0f && bearing <= 360.0f)) bearing = 0.0f;
    const float a = bearing / 45.0f;
    RouteRange range(static_cast<int32_t>(std::ceil(a)), static_cast<int32_t>(std::floor(a)));
    // The member farther from the bearing wins; a tie goes to Route2. After the
    // wrap of 8 to Top, bearings just short of 360 compare with 0 and pick Top.
    const float to1 = std::fabs(a - static_cast<float>(ToInt(range.Route1())));
    const float to2 = std::fabs(a - static_cast<float>(ToInt(range.Route2())));
    range.Route = to1 > to2 ? range.Route1() : range.Route2();
    return range;
}

StationHandler::RouteRange StationHandler::RouteByAngle(Vec3 position, Vec3 targetPosition) {
    return RouteByBearing(Bearing(position, targetPosition));
}

Route StationHandler::GetReverseRoute(Vec3 position, Vec3 refPosition, Route refRoute) {
    const RouteRange r = RouteByAngle(position, refPosition);
    if (r.Route1() == r.Route2()) return r.Route;
    return IsEven(refRoute) ? r.OddRoute() : r.EvenRoute();
}

Route StationHandler::GetRoute(Vec3 position) const {
    const RouteRange r = RouteByAngle(_station->Position(), position);
    if (IsRouteFreeForLink(r.Route)) return r.Route;
    if (r.Route1() != r.Route2()) return r.Other(r.Route);
    return r.Route;
}

Route StationHandler::ChangeRoute(Vec3 position, Route route) const {
    return RouteByAngle(_station->Position(), position).Other(route);
}

bool StationHandler::CanConnect(const LineStops& line, const StationModel& target) const {
    // The limit bounds the lines served here: a station already at (or, from
    // an older game, past) it takes no new line, while a further link of a
    // line it already serves adds none.
    const auto& lines = _station->Lines();
    const bool serves = std::find(lines.begin(), lines.end(), &line) != lines.end();
    if (!serves && static_cast<int32_t>(lines.size()) >= maxLinesCount) return false;
    if (FindRoute(line, target, false)) return false;
    if (Busy()) return false;

    const Vec3 own = _station->Position();
    const Vec3 there = target.Position();
    const StationHandler& far = target.Handler();

    Route p = GetRoute(there);
    Route q = GetReverseRoute(there, own, p);
    if (IsRouteFreeForLink(p) && far.IsRouteFreeForLink(q)) return true;

    p = ChangeRoute(there, p);
    q = GetReverseRoute(there, own, p);
    return IsRouteFreeForLink(p) && far.IsRouteFreeForLink(q);
}

void StationHandler::SetRouteToStation(LineStops& line, StationModel& target) {
    _tempRoute.reset();

    StationHandler& far = target.Handler();
    RouteConnection* mine = FindRoute(line, target, true);
    RouteConnection* theirs = far.FindRoute(line, *_station, true);
    if (mine && theirs) {
        // A pair set aside while its segment was dragged is taken back as it was.
        mine->Temp = false;
        theirs->Temp = false;
        return;
    }

    const Vec3 own = _station->Position();
    const Vec3 there = target.Position();
    Route p = GetRoute(there);
    Route q = GetReverseRoute(there, own, p);
    const Route otherP = ChangeRoute(there, p);
    const Route otherQ = GetReverseRoute(there, own, otherP);
    const bool firstFree = IsRouteFreeForLink(p) && far.IsRouteFreeForLink(q);
    const bool otherFree = IsRouteFreeForLink(otherP) && far.IsRouteFreeForLink(otherQ);
    // A pair that would run the link beside another link of its own line (the
    // same port at either end) reads as one doubled leg: the other free pair
    // is taken instead, when there is one that does not.
    const bool firstDoubles = HoldsLinkOf(line, p) || far.HoldsLinkOf(line, q);
    const bool otherDoubles = HoldsLinkOf(line, otherP) || far.HoldsLinkOf(line, otherQ);
    if (!firstFree || (firstDoubles && otherFree && !otherDoubles)) {
        p = otherP;
        q = otherQ;
    }
    // No free pair: the link stays without entries and is drawn centre to centre.
    if (!IsRouteFreeForLink(p) || !far.IsRouteFreeForLink(q)) return;

    const int32_t lane = RouteFreeIndex(p, q, target);
    // A bent link that must share a port with a link of its own line (no
    // other pair was free) takes that link's lane there, so the two read as
    // one stroke up to where they part, not as a doubled leg. The lane is
    // recorded, not worked out when drawn: later edits of the other link
    // never move this one, and saved lanes are drawn as they were saved.
    const bool bent = IsEven(p) != IsEven(q);
    CreateRoute(line, target, p, bent ? LaneOfLinkOf(line, p, lane) : lane);
    far.CreateRoute(line, *_station, q, bent ? far.LaneOfLinkOf(line, q, lane) : lane);
}

RouteConnection* StationHandler::CreateRouteForLineEnding(LineStops& line,
                                                          const std::function<bool(Route)>& blocked) {
    const auto first = std::find_if(_routeConnections.begin(), _routeConnections.end(),
                                    [&](const auto& rc) { return rc->Line == &line; });
    if (first == _routeConnections.end()) return nullptr;

    // The marker points away from the line's link: straight opposite when that
    // port is empty, else the nearest free port on alternating sides. A port
    // whose marker would lie on a run of the line is passed over while
    // another will do.
    const int32_t o = (ToInt((*first)->Route) + 4) % kRouteCount;
    auto choose = [&](bool mindRuns) -> std::optional<Route> {
        auto clear = [&](Route r) { return !mindRuns || !blocked || !blocked(r); };
        if (IsRouteEmpty(RouteFromIndex(o)) && clear(RouteFromIndex(o))) return RouteFromIndex(o);
        for (int32_t step : {1, -1, 2, -2, 3, -3}) {
            const Route candidate = RouteFromIndex(o + step);
            if (IsRouteFree(candidate) && clear(candidate)) return candidate;
        }
        return std::nullopt;
    };
    const Route port = choose(true).value_or(choose(false).value_or(RouteFromIndex(o - 3)));
    return &CreateRoute(line, *_station, port, 0, true, false);
}

} // namespace octo
