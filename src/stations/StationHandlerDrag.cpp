// Ports while dragging: the provisional port of a segment that follows the
// finger, and the lane move or corner flip of a dragged link.
#include "stations/StationHandler.h"
#include "stations/StationModel.h"

namespace octo {

void StationHandler::SetRouteToPosition(LineStops& line, Vec3 position,
                                        const StationModel* referenceStation) {
    const Vec3 own = _station->Position();
    const RouteRange range = RouteByAngle(own, position);
    const Route first = range.Route;
    Route far = GetReverseRoute(position, own, first);

    if (referenceStation) {
        const RouteConnection* e = FindRoute(line, *referenceStation);
        const bool inPair = e && range.Contains(e->Route);
        if (inPair && e->Index != -1) {
            // The link's own lane is kept while the finger stays beside it.
            _tempRoute.emplace(line, first, far, e->Index);
            return;
        }
        Route port = first;
        if (!inPair && !IsRouteFreeForLink(first)) {
            port = ChangeRoute(position, first);
            far = GetReverseRoute(position, own, port);
        }
        _tempRoute.emplace(line, port, far, RouteFreeIndex(port));
        return;
    }

    if (_tempRoute && range.Contains(_tempRoute->Route)) {
        // Still inside a pair that holds the provisional port: only the far end follows.
        _tempRoute->TargetRoute = GetReverseRoute(position, own, _tempRoute->Route);
        return;
    }
    Route port = GetRoute(position);
    // As for a new link: not beside the line's own link when the pair allows.
    if (HoldsLinkOf(line, port) && range.Route1() != range.Route2()) {
        const Route other = range.Other(port);
        if (IsRouteFreeForLink(other) && !HoldsLinkOf(line, other)) port = other;
    }
    far = GetReverseRoute(position, own, port);
    _tempRoute.emplace(line, port, far, RouteFreeIndex(port));
}

bool StationHandler::ChangeRoute(LineStops& line, Vec3 dragPosition, StationModel& target) {
    RouteConnection* e = FindRoute(line, target, false);
    StationHandler& far = target.Handler();
    RouteConnection* f = far.FindRoute(line, *_station, false);
    if (!e || !f) return false;
    // A straight link has no corner to move.
    if (IsEven(e->Route) == IsEven(f->Route)) return false;

    const Vec3 own = _station->Position();
    const Vec3 there = target.Position();
    const RouteRange a = RouteByAngle(own, dragPosition);
    const RouteRange b = RouteByAngle(there, dragPosition);
    const Route hereRoute = e->Route;
    const Route thereRoute = f->Route;

    if (a.Contains(hereRoute) && b.Contains(thereRoute)) {
        // The finger is on the side the link already bends to: move to a lower lane.
        const int32_t m = RouteFreeIndex(hereRoute, thereRoute, target);
        if (m < 0 || m >= e->Index || m >= f->Index) return false;
        e->Temp = true;
        f->Temp = true;
        CreateRoute(line, target, hereRoute, m);
        far.CreateRoute(line, *_station, thereRoute, m);
        return true;
    }

    // Otherwise flip the corner to the finger's side.
    const RouteRange c = RouteByAngle(own, there);
    const RouteRange d = RouteByAngle(there, own);
    Route p = c.Other(hereRoute);
    Route q = d.Other(thereRoute);
    if (!a.Contains(p)) p = Route::Length;
    if (!b.Contains(q)) q = Route::Length;
    if (!IsRouteFreeForLink(p)) return false;
    if (q == Route::Length || p == Route::Length || !far.IsRouteFreeForLink(q)) return false;
    if (GetReverseRoute(there, own, p) != q) return false;
    // A flip that would lay the link beside another link of its line reads as
    // one doubled leg; the bend stays.
    if (HoldsLinkOf(line, p) || far.HoldsLinkOf(line, q)) return false;

    e->Temp = true;
    f->Temp = true;
    CreateRoute(line, target, p, RouteFreeIndex(p));
    far.CreateRoute(line, *_station, q, far.RouteFreeIndex(q));
    return true;
}

} // namespace octo
