/*
 * Builds port entries, recorded or provisional, and copies a recorded one into the plain values of
 * a save, which Station::SetState later feeds back through CreateRoute.
 */
#include "stations/RouteConnection.h"

#include "stations/LineStops.h"
#include "stations/StationModel.h"

namespace octo {

RouteConnection::RouteConnection(octo::LineStops& line, octo::StationModel& station, octo::Route route,
                                 int32_t index, bool ending, bool temp)
    : Line(&line), Station(&station), Route(route), TargetRoute(octo::Route::Length), Index(index),
      LineEnding(ending), Temp(temp) {}

RouteConnection::RouteConnection(octo::LineStops& line, octo::Route route, octo::Route targetRoute,
                                 int32_t index)
    : Line(&line), Station(nullptr), Route(route), TargetRoute(targetRoute), Index(index), LineEnding(false),
      Temp(false) {}

RouteConnectionState RouteConnection::GetState() const {
    RouteConnectionState s;
    // A null station is written as -1 rather than read through.
    s.StationId = Station ? Station->StationId() : -1;
    s.LineType = Line->LineType();
    // Station::SetState accepts 0 to 7 here and skips the entry otherwise.
    s.Route = ToInt(Route);
    s.Index = Index;
    s.LineEnding = LineEnding;
    s.Temp = Temp;
    return s;
}

} // namespace octo
