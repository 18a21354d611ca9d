/*
 * Pairs each field of a station's saved state with the key it is stored under; a field added to
 * the struct also needs a line here to be carried by the archive.
 */
#include "game/save/StationState.h"

#include "platform/json/Archive.h"
#include "platform/json/MathFields.h"

namespace octo {

void Describe(Archive& a, StationState& s) {
    a.Field("stationId", s.stationId);
    a.Field("stationType", s.stationType);
    a.Field("maxPassengers", s.maxPassengers);
    a.Field("stationTimer", s.stationTimer);
    a.Field("stationPosition", s.stationPosition);
    a.Field("lines", s.lines);
    a.Field("passengers", s.passengers);
    a.Field("connections", s.connections);
    a.Field("routeConnections", s.routeConnections);
}

} // namespace octo
