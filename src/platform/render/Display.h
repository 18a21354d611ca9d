#pragma once
// Where frames go and pointer input comes from: a real window (SDL) or the
// headless display that draws nothing. Game code never sees SDL.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/PointerSample.h"
#include "platform/input/WindowEvent.h"
#include "platform/math/Math.h"
#include "platform/render/SpriteShape.h"

namespace octo {

class Scene;

struct DisplayConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Octoline";
    // Keeps each finished frame in a texture, so that a screenshot can read
    // it back after presenting; costs a full-screen copy per frame.
    bool keepFrames = false;
    // The window cannot be made smaller than this (every screen is laid out
    // to stay readable down to it).
    int minWidth = 640;
    int minHeight = 480;
};

class Display {
public:
    virtual ~Display() = default;
    virtual bool IsHeadless() const = 0;
    // Drawable size in pixels.
    virtual Vec2 Size() const = 0;
    // Drawable pixels per point of the window (the browser's device pixel
    // ratio, 2 on a doubled desktop screen; 1 without a window): how big a
    // pixel is for a finger and an eye.
    virtual float PixelsPerPoint() const { return 1; }
    // From now on the game sees a drawable of `size` pixels whatever the
    // window's own size, and the picture is scaled to fit the window: a
    // replay shows the screen the game was recorded on.
    virtual void FixSize(Vec2 /*size*/) {}
    // Collects the window's events since the last call.
    virtual void Poll(std::vector<PointerSample>& pointer, bool& quitRequested) = 0;
    // Moves the keys and window changes collected by Poll into `out`.
    virtual void TakeWindowEvents(std::vector<WindowEvent>& /*out*/) {}
    // Adds a window change that did not come through Poll (a browser page
    // hidden between two frames); TakeWindowEvents hands it on.
    virtual void QueueWindowEvent(const WindowEvent& /*event*/) {}
    // Between a window and full screen; nothing without a window.
    virtual void ToggleFullscreen() {}
    // The mouse pointer's look: the usual arrow, or a hand over something
    // that can be grabbed. Nothing without a window.
    enum class Cursor { Arrow, Hand };
    virtual void SetCursor(Cursor /*cursor*/) {}
    // Draws the scene's sprites and interface.
    virtual void Render(Scene& scene) = 0;
    // Whether the last Render drew nothing because the frame would have looked
    // exactly like the one on screen (a menu, a paused game, a dialog waiting).
    virtual bool LastFrameUnchanged() const { return false; }
    // Whether the window no longer shows the last frame drawn (it was
    // uncovered, resized or shown again), so the next one must be drawn.
    virtual bool NeedsFrame() const { return false; }
    // Waits until input arrives or `seconds` pass, whichever is first; what
    // arrives is left for the next Poll. Without a window it only sleeps.
    virtual void WaitForInput(double seconds);
    // Writes the last drawn frame as a PNG. False with a reason on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // Adds a procedural sprite the game can then name in SpriteRenderer and
    // Image. False when the shape has nothing to draw; the headless display
    // keeps nothing and accepts any shape that has.
    virtual bool RegisterSprite(const std::string& /*name*/, SpriteShape shape) {
        return static_cast<bool>(shape.distance) || static_cast<bool>(shape.inside);
    }
};

std::unique_ptr<Display> CreateHeadlessDisplay(int width = 1280, int height = 720, float pixelsPerPoint = 1);

} // namespace octo
