#include "platform/render/Camera.h"

#include <cassert>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace octo {

void Camera::SetOrthographicSize(float size) {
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

Vec2 Camera::FitSize(Vec2 displaySize) const {
    if (_fitAspect <= 0 || displaySize.x <= 0 || displaySize.y <= 0) return displaySize;
    if (displaySize.x >= displaySize.y * _fitAspect) return {displaySize.y * _fitAspect, displaySize.y};
    return {displaySize.x, displaySize.x / _fitAspect};
}

float Camera::PixelsPerUnit(Vec2 displaySize) const {
    const float height = FitSize(displaySize).y;
    return height > 0 ? height / (2.0f * _orthographicSize) : 1.0f;
}

Vec2 Camera::WorldToScreen(Vec3 world, Vec2 displaySize) const {
    Vec3 centre = GetObject().Position();
    float ppu = PixelsPerUnit(displaySize);
    return {displaySize.x * 0.5f + (world.x - centre.x) * ppu,
            displaySize.y * 0.5f - (world.y - centre.y) * ppu};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, Vec2 displaySize) const {
    Vec3 centre = GetObject().Position();
    float ppu = PixelsPerUnit(displaySize);
    return {centre.x + (screen.x - displaySize.x * 0.5f) / ppu,
            centre.y - (screen.y - displaySize.y * 0.5f) / ppu, 0.0f};
}

Camera* Camera::Main(Scene& scene) {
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
        scene.Refreshed(lookup);
    }
    return lookup.found.empty() ? nullptr : static_cast<Camera*>(lookup.found.front());
}

} // namespace octo
