#pragma once
// Mends, in a loaded snapshot, what the game can resume in a sound form
// instead of refusing the whole save. Each mend comes back as one message
// naming the member, for the log; the caller keeps the original text aside.
#include <string>
#include <vector>

#include "game/save/GameState.h"

namespace octo {

// Call it on a snapshot that passed FindSaveFault. A line of exactly one
// station is emptied: its trains and its entries at that station go.
std::vector<std::string> RepairSave(GameState& state);

} // namespace octo
