/*
 * Hands a link's and a port entry's members to an archive. The quoted names are the stored keys,
 * so a member can be renamed in C++ only if its string stays as it is.
 */
#include "game/save/ConnectionState.h"

#include "platform/json/Archive.h"
#include "platform/json/MathFields.h"

namespace octo {

void Describe(Archive& a, ConnectionState& s) {
    a.Field("StationId", s.StationId);
    a.Field("Path", s.Path);
    a.Field("LineType", s.LineType);
    a.Field("Direction", s.Direction);
}

void Describe(Archive& a, RouteConnectionState& s) {
    a.Field("StationId", s.StationId);
    a.Field("LineType", s.LineType);
    a.Field("Route", s.Route);
    a.Field("Index", s.Index);
    a.Field("LineEnding", s.LineEnding);
    a.Field("Temp", s.Temp);
}

} // namespace octo
