#include "game/camera/CameraZoom.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"

namespace octo {
namespace {

// One zoom-out: moves the view size linearly from where it was to one unit
// more over zoomDuration seconds of game time. Several may run at once.
Routine Zooming(CameraZoom& zoom) {
    Engine& engine = zoom.GetEngine();
    float time = 0;
    bool zooming = true;
    const float start = zoom.ViewSize();
    while (zooming) {
        time += engine.GetTime().Delta() / zoom.zoomDuration;
        zoom.SetViewSize(start + 1.0f * std::clamp(time, 0.0f, 1.0f));
        if (time > 1) zooming = false;
        co_await NextFrame{};
    }
}

} // namespace

float CameraZoom::ViewSize() const {
    return camera ? camera->OrthographicSize() : 0.0f;
}

void CameraZoom::SetViewSize(float size) {
    if (camera) camera->SetOrthographicSize(size);
}

void CameraZoom::Zoom() {
    if (!OCTO_ASSERT(camera, "the zoom was never given its camera") || ViewSize() >= maxScale ||
        zoomDuration <= 0)
        return;
    GetEngine().Tweens().Start(Zooming(*this)).LinkTo(GetObject());
}

} // namespace octo
