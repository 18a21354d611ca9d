#pragma once
// Interface layout shared by drawing and hit testing: the frame of every
// element, walked in draw order. Internal to the render module.
#include <functional>

#include "platform/math/Math.h"
#include "platform/render/Rect.h"

namespace octo {

class Scene;
class Object;
class Canvas;
class UiRect;

struct UiFrame {
    Rect rect;      // screen pixels, y UP from the display's bottom edge
    float unit = 1; // screen pixels per reference unit, parent scales included
    Vec2 pivot{0.5f, 0.5f};
    float degrees = 0;   // the element's own z-rotation about its pivot
    float textScale = 1; // object scale below the canvas, for text
};

// The frame of one element inside its parent's frame (rect may be null: the
// element then fills its parent).
UiFrame ChildFrame(const UiFrame& parent, const UiRect* rect, const Object& object);
// The frame of a canvas's root: the whole display.
UiFrame CanvasFrame(const Canvas& canvas, Vec2 displaySize);
// The element's frame found by walking up to its canvas.
UiFrame FrameOf(const Object& object, Vec2 displaySize);

// Screen-space (y down) corners of a frame: lower-left, upper-left, upper-right,
// lower-right as seen on screen.
void FrameCorners(const UiFrame& frame, float displayHeight, Vec2 out[4]);
// Whether a y-down screen point falls in the frame (rotation honoured).
bool FrameContains(const UiFrame& frame, float displayHeight, Vec2 screen);

// Root canvases (no canvas above them) that are active, in draw order.
void RootCanvases(Scene& scene, std::vector<Canvas*>& out);
// Every active object under the canvas in draw order, with its frame.
void WalkCanvas(Canvas& canvas, Vec2 displaySize, const std::function<void(Object&, const UiFrame&)>& visit);

} // namespace octo
