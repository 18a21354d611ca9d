/*
 * Hands a line and its temporary sections to an archive; the line passes its trains and sections
 * on as whole lists of records.
 */
#include "game/save/LineState.h"

#include "platform/json/Archive.h"
#include "platform/json/MathFields.h"

namespace octo {

void Describe(Archive& a, TempSectionState& s) {
    a.Field("tempStation", s.tempStation);
    a.Field("tempStations", s.tempStations);
}

void Describe(Archive& a, LineState& s) {
    a.Field("lineType", s.lineType);
    a.Field("color", s.color);
    a.Field("stations", s.stations);
    a.Field("locomotives", s.locomotives);
    a.Field("tempSections", s.tempSections);
}

} // namespace octo
