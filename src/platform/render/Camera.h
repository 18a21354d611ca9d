#pragma once
// The orthographic camera. The view is centred on the camera object's world
// position and shows 2 * OrthographicSize world units vertically; the width
// follows the display's aspect, so resizing a window keeps the centre and the
// visible height and only widens or narrows the view. With a fit aspect set,
// a box of that aspect and 2 * OrthographicSize high (the play area) always
// stays whole on screen: a window narrower than the box shows more height
// instead of cutting the sides off. Rotation of the camera object is
// ignored.
//
// A camera that turns upright shows the map a quarter turn clockwise on a
// display taller than wide (the world's +x points down the screen, +y to the
// right), so that a wide play area fills an upright phone instead of a thin
// band. Everything then goes through the view: the display as the map sees
// it, wide, turned onto the screen. The world itself is the same either way.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class Scene;

class Camera final : public Component {
public:
    static constexpr ComponentTag kTag = ComponentTag::Camera;
    Camera() : Component(kTag) {}
    // Half the visible height, in world units. Values <= 0 are refused.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    // Width over height of the box that must stay visible; 0 (the default)
    // keeps only the height. Negative values are refused.
    float FitAspect() const { return _fitAspect; }
    void SetFitAspect(float widthOverHeight);
    // The play area's size on this display, in screen pixels: the display
    // itself without a fit aspect; upright when the map is turned; scaled by
    // the map's place.
    Vec2 FitSize(Vec2 displaySize) const;
    // The play area's size in the view, wide, before the place's scale.
    Vec2 ViewFitSize(Vec2 displaySize) const;
    Rgba BackgroundColor() const { return _background; }
    void SetBackgroundColor(Rgba color) { _background = color; }

    // Whether a display taller than wide turns the map (off by default).
    bool TurnsUpright() const { return _turnsUpright; }
    void SetTurnsUpright(bool turns) { _turnsUpright = turns; }
    // Where the map sits, to leave room for the interface above and below
    // (a turned map, or a wide one under rows of grown controls): its scale
    // (0 to 1) of the size that fills the display, and how far down the
    // screen the view's centre sits below the display's centre, in pixels.
    // Scales outside (0, 1] are refused. (1, 0), the default, keeps the map
    // where it fills the display.
    float UprightScale() const { return _uprightScale; }
    float UprightShift() const { return _uprightShift; }
    void SetUprightPlace(float scale, float shiftPixels);
    // Whether the place is other than (1, 0).
    bool Placed() const;
    // Whether the map is turned on this display.
    bool Turned(Vec2 displaySize) const;
    // The display as the map sees it: its sides swapped when turned.
    Vec2 ViewSize(Vec2 displaySize) const;
    // A point of the view (pixels, y down) onto the screen, and back.
    Vec2 ViewToScreen(Vec2 view, Vec2 displaySize) const;
    Vec2 ScreenToView(Vec2 screen, Vec2 displaySize) const;
    // The world direction that points up the screen: +y, or -x when turned.
    Vec2 ScreenUp(Vec2 displaySize) const;
    // The same for the scene's main camera on the engine's display; +y
    // without a camera.
    static Vec2 ScreenUp(Scene& scene);

    // Screen pixels: origin top-left, y down. World: y up. The screen-to-world
    // result lies in the plane z = 0 (where the map is).
    Vec2 WorldToScreen(Vec3 world, Vec2 displaySize) const;
    // WorldToScreen for the many points of one frame, with the camera's place
    // and scale read once; the same figures to the bit.
    struct ScreenMapping {
        Vec2 display;
        Vec3 centre;
        float pixelsPerUnit;
        Vec2 view;
        bool turned;
        float shift;
        Vec2 operator()(Vec3 world) const {
            const Vec2 at{view.x * 0.5f + (world.x - centre.x) * pixelsPerUnit,
                          view.y * 0.5f - (world.y - centre.y) * pixelsPerUnit};
            return ViewOnScreen(at, display, turned, shift);
        }
    };
    ScreenMapping MappingFor(Vec2 displaySize) const;
    Vec3 ScreenToWorld(Vec2 screen, Vec2 displaySize) const;
    // Screen pixels per world unit for this display.
    float PixelsPerUnit(Vec2 displaySize) const;

    // The first active and enabled camera in scene order, or nullptr.
    static Camera* Main(Scene& scene);

private:
    static Vec2 ViewOnScreen(Vec2 view, Vec2 displaySize, bool turned, float shift) {
        if (turned) return {displaySize.x - view.y, view.x + shift};
        return shift != 0 ? Vec2{view.x, view.y + shift} : view;
    }

    float _orthographicSize = 5.0f;
    float _fitAspect = 0.0f;
    bool _turnsUpright = false;
    float _uprightScale = 1.0f;
    float _uprightShift = 0.0f;
    Rgba _background{0.96f, 0.95f, 0.92f, 1.0f};
};

} // namespace octo
