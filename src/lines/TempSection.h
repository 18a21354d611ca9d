#pragma once
// One pending removal: the line's links between tempStation and each station
// of tempStations were taken out or moved while a train still ran on one of
// them. Their old ports stay reserved (temporary) until the trains concerned
// reach their next station.
#include <cstdint>
#include <vector>

#include "game/save/LineState.h"

namespace octo {

class Station;

struct TempSection {
    TempSection() = default;
    TempSection(Station* station, std::vector<Station*> stations);

    TempSectionState GetState() const;

    Station* tempStation = nullptr;
    std::vector<Station*> tempStations;
};

} // namespace octo
