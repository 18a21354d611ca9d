/*
 * Maps between world units and screen pixels through an intermediate view, which is the display
 * with its sides swapped when the map is turned. PixelsPerUnit derives the scale from the fitted
 * play area. WorldToScreen applies it in the view, then turns and shifts the point; ScreenToWorld
 * undoes these steps in reverse order. Both need the same display size to agree.
 */
#include "platform/render/Camera.h"

#include <cassert>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"

namespace octo {

void Camera::SetOrthographicSize(float size) {
    // Negated so that NaN is refused too; with asserts compiled out, the old size stays.
    if (!(size > 0)) {
        assert(false && "orthographic size must be positive");
        return;
    }
    _orthographicSize = size;
}

void Camera::SetFitAspect(float widthOverHeight) {
    if (!(widthOverHeight >= 0)) {
        assert(false && "fit aspect must be 0 or more");
        return;
    }
    _fitAspect = widthOverHeight;
}

namespace {

// The largest box of the given aspect inside the view: for aspect 1.5, 1600 x 900 gives 1350 x
// 900, and 900 x 900 gives 900 x 600.
Vec2 Fit(Vec2 view, float aspect) {
    if (aspect <= 0 || view.x <= 0 || view.y <= 0) return view;
    if (view.x >= view.y * aspect) return {view.y * aspect, view.y};
    return {view.x, view.x / aspect};
}

} // namespace

bool Camera::Turned(Vec2 displaySize) const {
    return _turnsUpright && displaySize.y > displaySize.x;
}

Vec2 Camera::ViewSize(Vec2 displaySize) const {
    return Turned(displaySize) ? Vec2{displaySize.y, displaySize.x} : displaySize;
}

void Camera::SetUprightPlace(float scale, float shiftPixels) {
    if (!(scale > 0 && scale <= 1)) {
        assert(false && "an upright scale lies in (0, 1]");
        return;
    }
    _uprightScale = scale;
    _uprightShift = shiftPixels;
}

Vec2 Camera::FitSize(Vec2 displaySize) const {
    const Vec2 fit = ViewFitSize(displaySize);
    return Turned(displaySize) ? Vec2{fit.y, fit.x} * _uprightScale : fit * _uprightScale;
}

Vec2 Camera::ViewFitSize(Vec2 displaySize) const {
    return Fit(ViewSize(displaySize), _fitAspect);
}

bool Camera::Placed() const {
    return _uprightScale != 1 || _uprightShift != 0;
}

// Turned clockwise: the view's top-left corner is the screen's top-right.
Vec2 Camera::ViewToScreen(Vec2 view, Vec2 displaySize) const {
    return ViewOnScreen(view, displaySize, Turned(displaySize), _uprightShift);
}

Vec2 Camera::ScreenToView(Vec2 screen, Vec2 displaySize) const {
    // Inverse of ViewOnScreen: on a turned 900 x 1600 display with shift 50, view (100, 200) lands
    // on screen (700, 150) and comes back as (100, 200).
    return Turned(displaySize) ? Vec2{screen.y - _uprightShift, displaySize.x - screen.x}
                               : Vec2{screen.x, screen.y - _uprightShift};
}

Vec2 Camera::ScreenUp(Vec2 displaySize) const {
    return Turned(displaySize) ? Vec2{-1, 0} : Vec2{0, 1};
}

Vec2 Camera::ScreenUp(Scene& scene) {
    const Camera* camera = Main(scene);
    return camera ? camera->ScreenUp(scene.GetEngine().GetDisplay().Size()) : Vec2{0, 1};
}

float Camera::PixelsPerUnit(Vec2 displaySize) const {
    const float height = Fit(ViewSize(displaySize), _fitAspect).y;
    // A display without height would give 0, and ScreenToWorld divides by this result.
    if (!(height > 0)) return 1.0f;
    // With an orthographic size of 5 and a box 900 pixels high, 900 / 10 is 90 pixels per unit
    // before the place's scale.
    return height / (2.0f * _orthographicSize) * _uprightScale;
}

Vec2 Camera::WorldToScreen(Vec3 world, Vec2 displaySize) const {
    return MappingFor(displaySize)(world);
}

Camera::ScreenMapping Camera::MappingFor(Vec2 displaySize) const {
    return {displaySize,           GetObject().Position(), PixelsPerUnit(displaySize),
            ViewSize(displaySize), Turned(displaySize),    _uprightShift};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, Vec2 displaySize) const {
    Vec3 centre = GetObject().Position();
    float ppu = PixelsPerUnit(displaySize);
    const Vec2 view = ViewSize(displaySize);
    const Vec2 at = ScreenToView(screen, displaySize);
    return {centre.x + (at.x - view.x * 0.5f) / ppu, centre.y - (at.y - view.y * 0.5f) / ppu, 0.0f};
}

Camera* Camera::Main(Scene& scene) {
    // Its address, not its value, is the key of this lookup in the scene.
    static constexpr char kMainCamera = 0;
    Scene::TreeLookup& lookup = scene.Lookup(&kMainCamera);
    if (!scene.Current(lookup)) {
        lookup.found.clear();
        std::vector<Camera*> cameras;
        scene.Root().GetComponentsInChildren(cameras);
        for (Camera* c : cameras)
            if (c->IsActiveAndEnabled()) {
                lookup.found.push_back(c);
                break;
            }
        // Marked current even when nothing was found, so the absence of a camera is remembered as
        // well.
        scene.Refreshed(lookup);
    }
    return lookup.found.empty() ? nullptr : static_cast<Camera*>(lookup.found.front());
}

} // namespace octo
