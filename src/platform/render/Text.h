#pragma once
// A line of interface text (DejaVu Sans), placed in its UiRect: aligned left,
// centred or right horizontally and centred vertically. Only drawn under a
// Canvas.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

enum class TextAlign { Left, Center, Right };

class Text final : public Component {
public:
    static constexpr ComponentTag kTag = ComponentTag::Text;
    Text() : Component(kTag) {}
    explicit Text(std::string text, float fontSize = 36, Rgba color = Rgba::Black())
        : Component(kTag), _text(std::move(text)), _fontSize(fontSize), _color(color) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // Line height in reference units (the canvas scales it).
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 1 ? size : 1; }
    Rgba Color() const { return _color; }
    void SetColor(Rgba color) { _color = color; }
    TextAlign Alignment() const { return _align; }
    void SetAlignment(TextAlign align) { _align = align; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    // Labels let touches through to what lies under them unless asked.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

private:
    std::string _text;
    float _fontSize = 36;
    Rgba _color = Rgba::Black();
    TextAlign _align = TextAlign::Center;
    bool _bold = false;
    bool _raycastTarget = false;
};

} // namespace octo
