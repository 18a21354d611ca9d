#pragma once
// A fingerprint of everything a draw list puts on screen, so that a window can
// tell a frame that would look exactly like the one it shows and skip drawing
// and presenting it.
#include <cstdint>

#include "platform/render/DrawList.h"

namespace octo {

uint64_t HashDrawList(const DrawList& list, Vec2 displaySize);

} // namespace octo
