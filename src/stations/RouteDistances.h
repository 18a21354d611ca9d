#pragma once
// The route search's answers for many stations at once. A train departing
// asks the distance of every station of its line for each wanted kind aboard
// or waiting; one search per station and kind would repeat the same walk
// over the network many times. This walks it once per kind, outward from the
// stations that qualify, and gives exactly what StationModel::GetPath(none, ...,
// kind) gives for every station. It reads the network as it stands when it is
// made; RouteWalks keeps one from call to call until the network changes.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace octo {

class StationModel;
class LineStops;

class RouteDistances {
public:
    // The stations whose distances will be asked; the walk covers every
    // station their links lead to.
    // `walks`, when given, counts the walks made, over the network or per kind.
    explicit RouteDistances(std::span<const StationModel* const> seeds, uint64_t* walks = nullptr);

    // StationModel::GetPath(nullptr, line, kind) of `station`.
    int32_t Distance(const StationModel& station, int32_t kind);

private:
    friend class RouteWalks;
    bool Covers(std::span<const StationModel* const> seeds) const;
    int32_t Add(const StationModel* station);
    int32_t Find(const StationModel* station) const; // -1 when not walked
    size_t Slot(const StationModel* station) const;
    void Grow();
    const std::vector<int32_t>& DistancesTo(int32_t kind);
    static bool Serves(const LineStops* line, int32_t kind); // the line calls at a station of the kind

    // A departure makes one of these for every train in a late game, so it
    // is built in a few flat arrays rather than a node per entry.
    std::vector<const StationModel*> _nodes;
    std::vector<int32_t> _slots;         // open addressing on the station's address: node + 1, 0 when free
    std::vector<int32_t> _incomingStart; // per node, where its entries in _incoming start
    std::vector<int32_t> _incoming;      // the nodes whose links lead to each node, node after node
    // Per node, the kinds below 64 it is a goal for (its own and those every
    // line calling there calls at), one bit each: worked out once, so that a
    // walk per kind need not read the lines again.
    std::vector<uint64_t> _goalKinds;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> _byKind;
    uint64_t* _walks;
};

// The walk a game's trains share: one for the network as it stands that
// covers the seeds asked, kept (with the kinds already asked) until the
// network version moves on, so that all the trains departing in a frame
// share one walk. The game owns one and hands it to its lines.
class RouteWalks {
public:
    std::shared_ptr<RouteDistances> For(std::span<const StationModel* const> seeds);
    // How many walks were made, over the network or per kind.
    uint64_t Walks() const { return _walks; }

private:
    uint64_t _version = 0;
    std::shared_ptr<RouteDistances> _distances;
    uint64_t _walks = 0;
};

} // namespace octo
