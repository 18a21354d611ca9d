#include "scenes/UprightPlayArea.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/UiRect.h"

namespace octo {

float UprightShiftFor(float height, float area, float freeTop, float freeBottom) {
    if (area >= height) return 0;
    // Centred in the free band covers the least of it: what does not fit
    // under the interface sticks out as evenly above as below.
    const float centre = std::clamp((freeTop + freeBottom) * 0.5f, area * 0.5f, height - area * 0.5f);
    return centre - height * 0.5f;
}

void KeepPlayAreaBetween(Object& host, Camera& camera, std::vector<const UiRect*> top, const UiRect& bottom) {
    host.AddComponent<LayoutOnResize>([&camera, top = std::move(top), &bottom](Vec2 display) {
        if (!camera.Turned(display)) {
            camera.SetUprightShift(0);
            return;
        }
        float freeTop = 0;
        for (const UiRect* rect : top) {
            const Rect r = rect->ScreenRect(display);
            freeTop = std::max(freeTop, r.y + r.height);
        }
        const float freeBottom = std::max(freeTop, bottom.ScreenRect(display).y);
        camera.SetUprightShift(UprightShiftFor(display.y, camera.FitSize(display).y, freeTop, freeBottom));
    });
}

} // namespace octo
