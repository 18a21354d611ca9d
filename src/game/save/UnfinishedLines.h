#pragma once
// A line of one station exists only while a new line is being drawn out of
// its first station. A game saved at that moment keeps the network as it was
// before that edit: the line empty, and no station holding anything of it.
#include "game/save/GameState.h"

namespace octo {

void DropUnfinishedLines(GameState& state);

} // namespace octo
