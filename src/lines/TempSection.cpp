/*
 * Holds one pending link removal as station pointers and turns it into ids for saving.
 */
#include "lines/TempSection.h"

#include <utility>

#include "stations/Station.h"

namespace octo {

TempSection::TempSection(Station* station, std::vector<Station*> stations)
    : tempStation(station), tempStations(std::move(stations)) {}

TempSectionState TempSection::GetState() const {
    TempSectionState s;
    // Without a station the id keeps its fresh value, which Line::SetState does not look up.
    if (tempStation) s.tempStation = tempStation->StationId();
    for (const Station* st : tempStations)
        s.tempStations.push_back(st->StationId());
    return s;
}

} // namespace octo
