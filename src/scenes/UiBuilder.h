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
class Canvas;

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

// A button standing on its own shadow, so it reads as something to press: the
// shadow is a sibling drawn first, so the pair must be shown and hidden
// together through their parent.
Button& MakeRaisedButton(Object& parent, const std::string& name, const UiPlacement& placement,
                         const std::string& caption, Rgba color, std::function<void()> onClick);

// A question asked before something is lost: a dimmed backdrop taking every
// tap, and a card with the question, a line of detail, and two buttons named
// "confirm" and "cancel". Hidden until shown; both buttons hide it again
// before their action runs.
struct Question {
    Object* panel = nullptr;
    Text* question = nullptr;
    Text* detail = nullptr;
};
Question MakeQuestion(Object& canvas, const std::string& confirmCaption, std::function<void()> onConfirm,
                      std::function<void()> onCancel);

// Sizes for a finger and an eye, in points (the page's CSS pixels; screen
// pixels natively). The interface is never drawn at fewer than
// kFewestPointsPerUnit points per reference unit where it must be touched
// (it grows on small or dense screens), and every control is at least
// kTouchUnits across and every text kTextUnits high, so a control is at least
// 44 points and a text 12.
inline constexpr float kFewestPointsPerUnit = 0.56f;
inline constexpr float kTouchUnits = 80;
inline constexpr float kTextUnits = 22;
// The size, at most `largest`, at which `text` fits `width` reference units
// on one line, its glyphs running `em` of the size wide on average (about 0.6
// for bold words, 0.55 for a regular sentence).
float FittedFontSize(const std::string& text, float width, float largest, float em = 0.6f);

// Points per reference unit of the canvas on this display.
float PointsPerUnit(const Canvas& canvas, Vec2 display, float pixelsPerPoint);
// How much an element must grow (1 or more) to be drawn at
// kFewestPointsPerUnit points per unit at least.
float TouchGrowth(const Canvas& canvas, Vec2 display, float pixelsPerPoint);

// Grows `element` (laid out `size` reference units across) on small displays
// so its text stays readable: at least kReadableUnit points per reference unit,
// but never past most of the display. Re-chosen whenever the window is resized.
inline constexpr float kReadableUnit = 0.6f;
void KeepReadable(Object& element, const Canvas& canvas, Vec2 size);

} // namespace octo
