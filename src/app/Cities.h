#pragma once
// The scene names the application can open from the command line: the menu
// and the ten cities (listed in game/level/Cities.h, in their unlock order).
#include <string_view>

#include "game/level/Cities.h"

namespace octo {

inline constexpr std::string_view kMenuScene = "Menu";

} // namespace octo
