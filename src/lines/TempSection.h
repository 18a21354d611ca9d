#pragma once
// One pending removal: the line's links between tempStation and each station
// of tempStations were taken out or moved while a train still ran on one of
// them. Their old ports stay reserved (temporary) until the trains concerned
// reach their next station.
#include <cstdint>
#include <vector>

namespace octo {

class Station;

// Plain copy for saving, field for field what the saved game keeps.
struct TempSectionSnapshot {
    int32_t tempStation = -1;
    std::vector<int32_t> tempStations;
};

struct TempSection {
    TempSection() = default;
    TempSection(Station* station, std::vector<Station*> stations);

    TempSectionSnapshot GetState() const;

    Station* tempStation = nullptr;
    std::vector<Station*> tempStations;
};

} // namespace octo
