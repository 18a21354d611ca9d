#pragma once
// One station reached by the passenger route search: where it was reached
// from and by which line's link. Lives only for one search.
namespace octo {

class Station;
struct Line;

struct PathNode {
    PathNode(const octo::Station* station, const octo::Station* previousStation, const octo::Line* line)
        : station(station), previousStation(previousStation), line(line) {}

    const octo::Station* const station;
    const octo::Station* const previousStation;
    const octo::Line* const line;
};

} // namespace octo
