#pragma once
// Saved state of one line with its trains and temporary sections.
#include <cstdint>
#include <vector>

#include "game/save/LocomotiveState.h"
#include "platform/math/Math.h"

namespace octo {

class Archive;

// A stretch of a line kept drawn for a train still travelling it.
struct TempSectionState {
    int32_t tempStation = -1;          // -1 in a fresh record
    std::vector<int32_t> tempStations; // the section's station list, in order
    friend bool operator==(const TempSectionState&, const TempSectionState&) = default;
};

struct LineState {
    int32_t lineType = 0; // equals the line's position in GameState::lines
    Rgba color;
    std::vector<int32_t> stations; // station ids in line order
    std::vector<LocomotiveState> locomotives;
    std::vector<TempSectionState> tempSections;
    friend bool operator==(const LineState&, const LineState&) = default;
};

void Describe(Archive& a, TempSectionState& s);
void Describe(Archive& a, LineState& s);

} // namespace octo
