#pragma once
// The interface as a finger and an eye meet it: every element on the screen
// that takes a touch (a button, a counter to drag from) with its rectangle,
// and every line of text with the pixel size its glyphs are drawn at. Tests
// check touch targets and text sizes with it, natively and in the page.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Rect.h"

namespace octo {

class Scene;

struct ShownUi {
    struct Target {
        std::string name;
        Rect rect; // screen pixels, origin top-left
    };
    struct Label {
        std::string name;
        std::string text;
        float pixels = 0; // the glyphs' size on the screen
    };
    std::vector<Target> targets;
    std::vector<Label> labels;
};

ShownUi MeasureShownUi(Scene& scene, Vec2 displaySize);

} // namespace octo
