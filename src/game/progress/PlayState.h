#pragma once
// The three speeds of play, announced by the progress record.
#include <cstdint>

namespace octo {

enum class State : int32_t { Play = 0, Pause = 1, SpeedUp = 2 };

} // namespace octo
