/*
 * Copies the stations into an array of id and pointer pairs once, then answers each lookup by
 * binary search, so stations added to the list later are not found.
 */
#include "stations/StationIndex.h"

#include <algorithm>

#include "stations/Station.h"

namespace octo {

StationIndex::StationIndex(std::span<Station* const> stations) : _size(stations.size()) {
    _byId.reserve(stations.size());
    // Null entries are skipped here but still count in `Size()`.
    for (Station* s : stations)
        if (s) _byId.emplace_back(s->StationId(), s);
    // Compares ids alone, so the stable sort keeps equal ids in list order.
    auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    // A resumed game lists its stations by id already.
    if (!std::is_sorted(_byId.begin(), _byId.end(), byId)) std::stable_sort(_byId.begin(), _byId.end(), byId);
}

Station* StationIndex::Find(int32_t id) const {
    auto it = std::lower_bound(_byId.begin(), _byId.end(), id,
                               [](const auto& entry, int32_t wanted) { return entry.first < wanted; });
    return it != _byId.end() && it->first == id ? it->second : nullptr;
}

} // namespace octo
