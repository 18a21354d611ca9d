#pragma once
// What a window reports besides the pointer: the few keys the game answers
// and the window going to the background.
#include <cstdint>

namespace octo {

enum class Key : int32_t { Space, Digit1, Digit2, Escape, F11, M };

struct WindowEvent {
    enum class Kind { KeyDown, FocusLost, Minimized };
    Kind kind = Kind::KeyDown;
    Key key = Key::Space; // KeyDown only
};

} // namespace octo
