#pragma once
// The snapshot of one game in progress, as stored in the player's progress.
// A fresh snapshot is built at every save; a resumed one is only read.
// Text form: ToJson(state) and FromJson(text, state) from platform/json/Json.h.
#include <cstdint>
#include <vector>

#include "game/save/ClockState.h"
#include "game/save/LineState.h"
#include "game/save/StationState.h"
#include "platform/json/Json.h"

namespace octo {

struct GameState {
    float cameraSize = 0;        // half the visible height, world units
    int32_t locomotivesMax = 0;  // the train allowance
    int32_t stationsUpgrade = 0; // station upgrades granted and not yet spent
    ClockState clock;
    std::vector<StationState> stations; // index == stationId
    std::vector<LineState> lines;       // index == lineType; empty when the game has no line
    // Written only by cities that use them; a save without them resumes with
    // the level's start values.
    int32_t crossings = -1;     // crossings in stock; -1: not saved
    int32_t carriages = 0;      // carriages granted and not yet hung on a train
    std::vector<int32_t> offer; // the week-end choices (upgrade types) shown while the dialog waits
    friend bool operator==(const GameState&, const GameState&) = default;
};

void Describe(Archive& a, GameState& s);

} // namespace octo
