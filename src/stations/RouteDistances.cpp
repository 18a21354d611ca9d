/*
 * Answers how far a station is from a kind with a breadth-first search run backwards from the
 * stations that qualify. The constructor numbers the stations reachable from the seeds, then
 * stores their links reversed and a mask of kinds for each. Distance looks up the station's number
 * and reads the result for the kind, which DistancesTo works out on the first request and keeps.
 * RouteWalks::For shares one such object and replaces it when the network version changes or a
 * seed is not covered. The arrays are indexed by node number, so nodes may be added only before
 * those arrays are built.
 */
#include "stations/RouteDistances.h"

#include <algorithm>

#include "stations/Connection.h"
#include "stations/LineStops.h"
#include "stations/NetworkPart.h"
#include "stations/Station.h" // a line lists its stations as shown

namespace octo {
namespace {

constexpr int32_t kMaskedKinds = 64;

// Kind 3 gives 8. A kind outside 0 to 63 gives 0, since such a shift would be undefined;
// DistancesTo then reads the station types instead.
uint64_t Bit(int32_t kind) {
    return kind >= 0 && kind < kMaskedKinds ? uint64_t{1} << kind : 0;
}

} // namespace

std::shared_ptr<RouteDistances> RouteWalks::For(std::span<const StationModel* const> seeds) {
    const uint64_t version = NetworkVersion();
    const bool current = _distances && _version == version;
    if (current && _distances->Covers(seeds)) return _distances;
    // Seeds in a part of the network not walked yet (another train's line
    // apart from the rest): walk both parts.
    std::vector<const StationModel*> all;
    // The old nodes are seeds again only while the version is current; after a change the walk
    // starts from the new seeds alone. Duplicates do no harm, as Add returns the existing number.
    if (current) all = _distances->_nodes;
    all.insert(all.end(), seeds.begin(), seeds.end());
    // The walk keeps a pointer to this counter, so it must not be asked for a new kind once this
    // RouteWalks is gone.
    _distances = std::make_shared<RouteDistances>(all, &_walks);
    _version = version;
    return _distances;
}

bool RouteDistances::Covers(std::span<const StationModel* const> seeds) const {
    return std::all_of(seeds.begin(), seeds.end(), [&](const StationModel* s) { return !s || Find(s) >= 0; });
}

RouteDistances::RouteDistances(std::span<const StationModel* const> seeds, uint64_t* walks) : _walks(walks) {
    if (_walks) ++*_walks;
    // The size stays a power of two because Slot masks with size - 1. For 100 seeds, 400 slots are
    // wanted and 512 are made.
    size_t slots = 256;
    while (slots < seeds.size() * 4)
        slots *= 2;
    _slots.assign(slots, 0);
    for (const StationModel* s : seeds)
        if (s) Add(s);
    // Every station reachable from the seeds, and for each the links into it.
    std::vector<std::pair<int32_t, int32_t>> links; // (to, from)
    links.reserve(_nodes.size() * 2);
    // Add appends to _nodes during this loop, so the list is its own work queue. It must be walked
    // by index, as growth would invalidate iterators.
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const StationModel& s = *_nodes[i];
        for (const auto& link : s.Handler().Connections()) {
            if (!link->Station || link->Station == &s) continue;
            links.emplace_back(Add(link->Station), static_cast<int32_t>(i));
        }
    }
    // Counts are stored one place up so that the running sum turns them into starts: 2, 0 and 1
    // incoming links give 0, 2, 0, 1 and then 0, 2, 2, 3.
    _incomingStart.assign(_nodes.size() + 1, 0);
    for (const auto& [to, from] : links)
        ++_incomingStart[static_cast<size_t>(to) + 1];
    for (size_t i = 1; i < _incomingStart.size(); ++i)
        _incomingStart[i] += _incomingStart[i - 1];
    // A moving write position per node; the starts themselves must stay unchanged for DistancesTo.
    std::vector<int32_t> next(_incomingStart.begin(), _incomingStart.end() - 1);
    _incoming.resize(links.size());
    for (const auto& [to, from] : links)
        _incoming[static_cast<size_t>(next[static_cast<size_t>(to)]++)] = from;

    std::vector<std::pair<const LineStops*, uint64_t>> lineKinds; // each line met, read once
    auto kindsOf = [&](const LineStops* line) {
        for (const auto& [l, kinds] : lineKinds)
            if (l == line) return kinds;
        uint64_t kinds = 0;
        for (const Station* s : line->Stations())
            if (s) kinds |= Bit(s->StationType());
        lineKinds.emplace_back(line, kinds);
        return kinds;
    };
    _goalKinds.resize(_nodes.size());
    for (size_t i = 0; i < _nodes.size(); ++i) {
        // A type 2 station on a line that also calls at types 0 and 5 gets 1 + 4 + 32 = 37.
        uint64_t kinds = Bit(_nodes[i]->StationType());
        for (const LineStops* line : _nodes[i]->Lines())
            if (line) kinds |= kindsOf(line);
        _goalKinds[i] = kinds;
    }
}

// Returns the slot that holds the station, or the free one where it belongs. The probe ends only
// because Add keeps at least half the slots free.
size_t RouteDistances::Slot(const StationModel* station) const {
    // Fibonacci hashing of the address; linear probing from there.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(station)) * 0x9E3779B97F4A7C15ull;
    size_t slot = static_cast<size_t>(bits >> 32) & (_slots.size() - 1);
    while (_slots[slot] != 0 && _nodes[static_cast<size_t>(_slots[slot] - 1)] != station)
        slot = (slot + 1) & (_slots.size() - 1);
    return slot;
}

int32_t RouteDistances::Find(const StationModel* station) const {
    return _slots[Slot(station)] - 1;
}

// A slot depends on the table size, so each node is placed afresh; node numbers do not change.
void RouteDistances::Grow() {
    _slots.assign(_slots.size() * 2, 0);
    for (size_t i = 0; i < _nodes.size(); ++i)
        _slots[Slot(_nodes[i])] = static_cast<int32_t>(i + 1);
}

int32_t RouteDistances::Add(const StationModel* station) {
    size_t slot = Slot(station);
    if (_slots[slot] != 0) return _slots[slot] - 1;
    // With 256 slots the 129th station triggers this. The slot found above belongs to the smaller
    // table and must be looked up again.
    if ((_nodes.size() + 1) * 2 > _slots.size()) {
        Grow();
        slot = Slot(station);
    }
    _nodes.push_back(station);
    _slots[slot] = static_cast<int32_t>(_nodes.size());
    return static_cast<int32_t>(_nodes.size() - 1);
}

int32_t RouteDistances::Distance(const StationModel& station, int32_t kind) {
    const int32_t node = Find(&station);
    if (node < 0) return station.GetPath(nullptr, nullptr, kind);
    return DistancesTo(kind)[static_cast<size_t>(node)];
}

// The reference holds only until another kind is added, which may move _byKind's elements;
// Distance copies its value out at once.
const std::vector<int32_t>& RouteDistances::DistancesTo(int32_t kind) {
    for (const auto& [k, distances] : _byKind)
        if (k == kind) return distances;
    if (_walks) ++*_walks;

    // Whether each line met calls at the kind, asked once per line.
    std::vector<std::pair<const LineStops*, bool>> served;
    auto serves = [&](const LineStops* line) {
        for (const auto& [l, answer] : served)
            if (l == line) return answer;
        served.emplace_back(line, Serves(line, kind));
        return served.back().second;
    };

    std::vector<int32_t> distances(_nodes.size(), -1);
    std::vector<int32_t> queue;
    queue.reserve(_nodes.size());
    const uint64_t bit = Bit(kind);
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const StationModel& s = *_nodes[i];
        const bool goal = bit ? (_goalKinds[i] & bit) != 0
                              : s.StationType() == kind ||
                                    std::any_of(s.Lines().begin(), s.Lines().end(),
                                                [&](const LineStops* line) { return line && serves(line); });
        if (!goal) continue;
        // Goals start at 1, not 0. If A links to B and B to C, the only goal, they get 3, 2 and 1;
        // a station that reaches no goal keeps -1.
        distances[i] = 1;
        queue.push_back(static_cast<int32_t>(i));
    }
    // Outward from the goals against the links' sense: a station's distance is
    // one more than that of the nearest station its links lead to.
    for (size_t head = 0; head < queue.size(); ++head) {
        const auto u = static_cast<size_t>(queue[head]);
        for (int32_t e = _incomingStart[u]; e < _incomingStart[u + 1]; ++e) {
            const int32_t v = _incoming[static_cast<size_t>(e)];
            // The queue runs in order of distance, so the first value a station gets is its
            // shortest; this check also ends cycles.
            if (distances[static_cast<size_t>(v)] != -1) continue;
            distances[static_cast<size_t>(v)] = distances[u] + 1;
            queue.push_back(v);
        }
    }
    _byKind.emplace_back(kind, std::move(distances));
    return _byKind.back().second;
}

bool RouteDistances::Serves(const LineStops* line, int32_t kind) {
    return std::any_of(line->Stations().begin(), line->Stations().end(),
                       [&](const Station* s) { return s && s->StationType() == kind; });
}

} // namespace octo
