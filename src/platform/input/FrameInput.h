#pragma once
// Everything from outside that enters one engine step: the pointer samples,
// the keys and window changes, and whether the window was closed. The main
// loop reads it from the display, or from a recording when one is replayed.
#include <vector>

#include "platform/input/PointerSample.h"
#include "platform/input/WindowEvent.h"

namespace octo {

struct FrameInput {
    std::vector<PointerSample> pointer;
    std::vector<WindowEvent> window;
    bool quit = false;

    void Append(FrameInput&& later) {
        pointer.insert(pointer.end(), later.pointer.begin(), later.pointer.end());
        window.insert(window.end(), later.window.begin(), later.window.end());
        quit = quit || later.quit;
    }
    bool Empty() const { return pointer.empty() && window.empty() && !quit; }
    void Clear() {
        pointer.clear();
        window.clear();
        quit = false;
    }
};

} // namespace octo
