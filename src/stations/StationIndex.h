#pragma once
// Stations by id, for resuming a save: a line, a station's links and every
// train name their stations by id, and a late game has hundreds of each, so
// the ids are looked up in a sorted copy instead of scanning all stations.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace octo {

class Station;

class StationIndex {
public:
    StationIndex() = default;
    // Implicit, so that a list of stations can be passed where an index is
    // asked for (built there, once per call).
    StationIndex(std::span<Station* const> stations);
    StationIndex(const std::vector<Station*>& stations) : StationIndex(std::span<Station* const>(stations)) {}

    // The first station in the list with this id, or null.
    Station* Find(int32_t id) const;
    // How many stations the list held.
    size_t Size() const { return _size; }

private:
    std::vector<std::pair<int32_t, Station*>> _byId; // sorted by id, list order among equal ids
    size_t _size = 0;
};

} // namespace octo
