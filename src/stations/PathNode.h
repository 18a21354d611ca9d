#pragma once
// One station reached by the passenger route search: where it was reached
// from and by which line's link. Lives only for one search.
namespace octo {

class StationModel;
class LineStops;

struct PathNode {
    PathNode(const octo::StationModel* at, const octo::StationModel* from, const octo::LineStops* by)
        : station(at), previousStation(from), line(by) {}

    const octo::StationModel* const station;
    const octo::StationModel* const previousStation;
    const octo::LineStops* const line;
};

} // namespace octo
