#include "scenes/UprightPlayArea.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/UiRect.h"

namespace octo {

UprightPlace PlaceUpright(float height, float area, float keepFrom, float keepTo, float freeTop,
                          float freeBottom) {
    UprightPlace place;
    const float free = std::max(freeBottom - freeTop, 0.0f);
    const float kept = keepTo - keepFrom;
    if (!(area > 0) || !(kept > 0) || !(free > 0)) return place;
    place.scale = std::clamp(free / (kept * area), 0.05f, 1.0f);
    const float length = area * place.scale;
    // The stations' part centred in the free band, the map whole on screen
    // as far as it is shorter than the screen.
    const float top = (freeTop + freeBottom) * 0.5f - (keepFrom + keepTo) * 0.5f * length;
    const float centre = length >= height
                             ? height * 0.5f
                             : std::clamp(top + length * 0.5f, length * 0.5f, height - length * 0.5f);
    place.shift = centre - height * 0.5f;
    return place;
}

void KeepPlayAreaBetween(Object& host, Camera& camera, std::vector<const UiRect*> top, const UiRect& bottom,
                         const UiRect& stations) {
    host.AddComponent<LayoutOnResize>([&camera, top = std::move(top), &bottom, &stations](Vec2 display) {
        camera.SetUprightPlace(1, 0);
        if (!camera.Turned(display)) return;
        float freeTop = 0;
        for (const UiRect* rect : top) {
            const Rect r = rect->ScreenRect(display);
            freeTop = std::max(freeTop, r.y + r.height);
        }
        const float freeBottom = bottom.ScreenRect(display).y;
        // The stations' part as laid out in the play area of a wide display:
        // its x there runs down the turned screen.
        const Vec2 box = camera.FitSize(camera.ViewSize(display));
        const Rect kept = stations.ScreenRect(box);
        // A station's ring reaches beyond its centre: about this much of the length.
        constexpr float kRing = 0.02f;
        const UprightPlace place = PlaceUpright(display.y, camera.FitSize(display).y, kept.x / box.x - kRing,
                                                (kept.x + kept.width) / box.x + kRing, freeTop, freeBottom);
        camera.SetUprightPlace(place.scale, place.shift);
    });
}

} // namespace octo
