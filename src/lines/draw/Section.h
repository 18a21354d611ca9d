#pragma once
// The pieces drawn for one link of a line (or from a station to the finger):
// one straight piece, or two straight pieces followed by their corner. The
// section owns its pieces while they are in its list; Reset gives them back.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace octo {

class Segment;
class StationModel;
class Line;

class Section {
public:
    // station2 is null for a section drawn from a station to the finger.
    Section(octo::Line& line, StationModel& station1, StationModel* station2);
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    Section(Section&&) = default;
    Section& operator=(Section&&) = default;

    // True when both a and b are ends of this section, in either order.
    bool ContainsStations(const StationModel& a, const StationModel& b) const;
    // Turns the corner (if any) by the ports of the link at both ends; with no
    // `to`, by the provisional port of `from` that follows the finger.
    void SetCorner(StationModel& from, StationModel* to, bool temp);
    // Recolours every piece and marks the section (-1: half of a preview).
    void Update(Rgba color, bool temp, int32_t index);
    // Gives every piece back to its pool and empties the list.
    void Reset();

    std::vector<Segment*> Segments;
    octo::Line* line;
    int32_t Index = 0;
    StationModel* station1;
    StationModel* station2;
};

} // namespace octo
