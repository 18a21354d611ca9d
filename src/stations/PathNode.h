#pragma once
// One station reached by the passenger route search: where it was reached
// from and by which line's link. Lives only for one search.
namespace octo {

class Station;
class LineStops;

struct PathNode {
    PathNode(const octo::Station* at, const octo::Station* from, const octo::LineStops* by)
        : station(at), previousStation(from), line(by) {}

    const octo::Station* const station;
    const octo::Station* const previousStation;
    const octo::LineStops* const line;
};

} // namespace octo
