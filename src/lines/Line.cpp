#include "lines/Line.h"

#include <utility>

#include "stations/Station.h"

namespace octo {

LineState Line::GetState() const {
    LineState s;
    s.lineType = LineType;
    s.color = Color;
    for (const Station* st : Stations)
        s.stations.push_back(st->StationId());
    for (const TempSection& t : TempSections)
        s.tempSections.push_back(t.GetState());
    return s;
}

std::string Line::SetState(const LineState& state, const StationIndex& stations) {
    std::string missing;
    auto resolve = [&](int32_t id, const char* where) -> Station* {
        Station* s = stations.Find(id);
        if (!s) {
            missing += missing.empty() ? "" : "; ";
            missing += "line " + std::to_string(state.lineType) + " " + where + ": no station with id " +
                       std::to_string(id);
        }
        return s;
    };

    for (int32_t id : state.stations)
        if (Station* s = resolve(id, "stations")) Stations.push_back(s);

    for (const TempSectionState& t : state.tempSections) {
        TempSection section;
        // -1 is a section's fresh value, not a missing station.
        if (t.tempStation != -1) section.tempStation = resolve(t.tempStation, "tempStation");
        for (int32_t id : t.tempStations)
            if (Station* s = resolve(id, "tempStations")) section.tempStations.push_back(s);
        TempSections.push_back(std::move(section));
    }
    return missing;
}

} // namespace octo
