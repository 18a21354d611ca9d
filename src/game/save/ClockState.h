#pragma once
// Saved state of the week clock.
#include <cstdint>

namespace octo {

class Archive;

struct ClockState {
    bool isDay = false; // false during a night phase
    int32_t cycles = 0; // completed day-and-night pairs since the game began
    friend bool operator==(const ClockState&, const ClockState&) = default;
};

void Describe(Archive& a, ClockState& s);

} // namespace octo
