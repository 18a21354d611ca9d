#pragma once
// A fingerprint of everything a draw list puts on screen, so that a window can
// tell a frame that would look exactly like the one it shows and skip drawing
// and presenting it.
#include <cstdint>

#include "platform/render/DrawList.h"

namespace octo {

uint64_t HashDrawList(const DrawList& list, Vec2 displaySize);
// The same for the first `count` commands alone (what lies under the rest).
uint64_t HashDrawCommands(const DrawList& list, size_t count, Vec2 displaySize);

} // namespace octo
