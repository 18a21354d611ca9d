#pragma once
// The orthographic camera. The view is centred on the camera object's world
// position and shows 2 * OrthographicSize world units vertically; the width
// follows the display's aspect, so resizing a window keeps the centre and the
// visible height and only widens or narrows the view. With a fit aspect set,
// a box of that aspect and 2 * OrthographicSize high (the play area) always
// stays whole on screen: a window narrower than the box shows more height
// instead of cutting the sides off. Rotation of the camera object is
// ignored: the map is never turned.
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
    // itself without a fit aspect.
    Vec2 FitSize(Vec2 displaySize) const;
    Rgba BackgroundColor() const { return _background; }
    void SetBackgroundColor(Rgba color) { _background = color; }

    // Screen pixels: origin top-left, y down. World: y up. The screen-to-world
    // result lies in the plane z = 0 (where the map is).
    Vec2 WorldToScreen(Vec3 world, Vec2 displaySize) const;
    Vec3 ScreenToWorld(Vec2 screen, Vec2 displaySize) const;
    // Screen pixels per world unit for this display.
    float PixelsPerUnit(Vec2 displaySize) const;

    // The first active and enabled camera in scene order, or nullptr.
    static Camera* Main(Scene& scene);

private:
    float _orthographicSize = 5.0f;
    float _fitAspect = 0.0f;
    Rgba _background{0.96f, 0.95f, 0.92f, 1.0f};
};

} // namespace octo
