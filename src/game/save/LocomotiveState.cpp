/*
 * Hands one train's members to an archive under their stored names.
 */
#include "game/save/LocomotiveState.h"

#include "platform/json/Archive.h"
#include "platform/json/MathFields.h"

namespace octo {

void Describe(Archive& a, LocomotiveState& s) {
    a.Field("currentStationId", s.currentStationId);
    // The key ends in "ID" while the one above ends in "Id"; both spellings are part of the stored
    // text.
    a.Field("nextStationID", s.nextStationID);
    a.Field("path", s.path);
    a.Field("position", s.position);
    a.Field("anchoredPosition", s.anchoredPosition);
    a.Field("rotation", s.rotation);
    a.Field("direction", s.direction);
    a.Field("maxPassengers", s.maxPassengers);
    a.Field("passengers", s.passengers);
    a.Field("stations", s.stations);
    // The fallback 0 equals the member's initialiser.
    a.Optional("carriages", s.carriages, 0);
}

} // namespace octo
