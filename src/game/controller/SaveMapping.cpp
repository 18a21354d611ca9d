/*
 * Copies snapshots field by field into the records of the saved game, and for lines also back
 * again. Values are passed on unchecked.
 */
#include "game/controller/SaveMapping.h"

namespace octo {

LineState ToSave(const LineSnapshot& line) {
    LineState out;
    out.lineType = line.lineType;
    out.color = line.color;
    out.stations = line.stations;
    out.tempSections.reserve(line.tempSections.size());
    for (const auto& t : line.tempSections)
        out.tempSections.push_back({t.tempStation, t.tempStations});
    return out;
}

LineSnapshot FromSave(const LineState& line) {
    LineSnapshot out;
    out.lineType = line.lineType;
    out.color = line.color;
    out.stations = line.stations;
    out.tempSections.reserve(line.tempSections.size());
    for (const auto& t : line.tempSections)
        out.tempSections.push_back({t.tempStation, t.tempStations});
    return out;
}

ConnectionState ToSave(const ConnectionSnapshot& c) {
    // Filled by position, so the values must stay in the order in which the record declares its
    // members; the same holds for the route record below.
    return {c.StationId, c.Path, c.LineType, c.Direction};
}

RouteConnectionState ToSave(const RouteConnectionSnapshot& r) {
    return {r.StationId, r.LineType, r.Route, r.Index, r.LineEnding, r.Temp};
}

} // namespace octo
