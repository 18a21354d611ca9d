#pragma once
// The route search's answers for many stations at once. A train departing
// asks the distance of every station of its line for each wanted kind aboard
// or waiting; one search per station and kind would repeat the same walk
// over the network many times. This walks it once per kind, outward from the
// stations that qualify, and gives exactly what Station::GetPath(none, ...,
// kind) gives for every station. It reads the network as it stands when it is
// made: make a new one after the links change.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace octo {

class Station;
struct Line;

class RouteDistances {
public:
    // The stations whose distances will be asked; the walk covers every
    // station their links lead to.
    explicit RouteDistances(std::span<Station* const> seeds);

    // Station::GetPath(nullptr, line, kind) of `station`.
    int32_t Distance(const Station& station, int32_t kind);

private:
    int32_t Add(const Station* station);
    const std::vector<int32_t>& DistancesTo(int32_t kind);

    std::vector<const Station*> _nodes;
    std::unordered_map<const Station*, int32_t> _index;
    std::vector<std::vector<int32_t>> _incoming; // per node: the nodes whose links lead to it
    std::vector<std::pair<int32_t, std::vector<int32_t>>> _byKind;
    std::unordered_map<const Line*, std::vector<int32_t>> _kindsServed; // the kinds each line calls at
};

} // namespace octo
