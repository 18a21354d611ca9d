#pragma once
// Small helpers that build interface elements under a canvas, so the scenes
// read as a description of their layout.
#include <functional>
#include <string>

#include "platform/math/Math.h"

namespace octo {

class Object;
class Text;
class Button;

struct UiPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{};
};

// A positioned element with no drawing.
Object& MakePanel(Object& parent, const std::string& name, const UiPlacement& placement);
// A tinted image (a rounded card, a dimmed backdrop...).
Object& MakeImage(Object& parent, const std::string& name, const UiPlacement& placement,
                  const std::string& sprite, Rgba color, bool raycastTarget = true);
Text& MakeText(Object& parent, const std::string& name, const UiPlacement& placement, const std::string& text,
               float fontSize, Rgba color, bool bold = false);
// A rounded button with a caption; `onClick` runs on a tap.
Button& MakeButton(Object& parent, const std::string& name, const UiPlacement& placement,
                   const std::string& caption, Rgba color, std::function<void()> onClick);

} // namespace octo
