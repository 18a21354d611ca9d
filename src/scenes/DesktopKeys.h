#pragma once
// The keyboard and window habits of a desktop: F11 toggles full screen in
// every scene; the scene says what the other keys and a window going to the
// background do (an empty function: nothing).
#include <functional>

#include "platform/core/Event.h"
#include "platform/input/WindowEvent.h"

namespace octo {

class Scene;

struct DesktopKeys {
    std::function<void()> space;      // toggles pause and play
    std::function<void()> digit1;     // normal speed
    std::function<void()> digit2;     // double speed
    std::function<void()> escape;     // back to the menu
    std::function<void()> mute;       // M: sound off and on
    std::function<void()> background; // the window lost focus or was minimised
};

// Adds a component to the scene that answers the engine's window events
// while the scene lives.
void AddDesktopKeys(Scene& scene, DesktopKeys keys);

} // namespace octo
