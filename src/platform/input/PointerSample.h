#pragma once
// One raw pointer sample in screen pixels (origin top-left, y down). Mouse
// and single-finger touch both produce these; the display reports them and
// the input system turns them into presses and drags.
#include "platform/math/Math.h"

namespace octo {

struct PointerSample {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Move;
    Vec2 screen{};
};

} // namespace octo
