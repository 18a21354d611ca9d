#include "scenes/UprightPlayArea.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/UiRect.h"

namespace octo {

namespace {

// The shrink that fits the stations' part (`keepFrom` to `keepTo` of a play
// area `area` long) into a free band; 1 where it fits already, and 0 when
// nothing is to be placed.
float FitScale(float area, float keepFrom, float keepTo, float freeTop, float freeBottom) {
    const float free = std::max(freeBottom - freeTop, 0.0f);
    const float kept = keepTo - keepFrom;
    if (!(area > 0) || !(kept > 0) || !(free > 0)) return 0;
    return std::clamp(free / (kept * area), 0.05f, 1.0f);
}

} // namespace

UprightPlace PlaceUpright(float height, float area, float keepFrom, float keepTo, float freeTop,
                          float freeBottom) {
    UprightPlace place;
    const float scale = FitScale(area, keepFrom, keepTo, freeTop, freeBottom);
    if (scale == 0) return place;
    place.scale = scale;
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

UprightPlace PlaceBetween(float height, float area, float keepFrom, float keepTo, float freeTop,
                          float freeBottom) {
    UprightPlace place;
    const float scale = FitScale(area, keepFrom, keepTo, freeTop, freeBottom);
    if (scale == 0) return place;
    place.scale = scale;
    const float length = area * place.scale;
    const float top = (height - length) * 0.5f;
    const float from = top + keepFrom * length, to = top + keepTo * length;
    if (from < freeTop)
        place.shift = freeTop - from;
    else if (to > freeBottom)
        place.shift = freeBottom - to;
    return place;
}

void KeepPlayAreaBetween(Object& host, Camera& camera, PlayAreaBounds bounds) {
    host.AddComponent<LayoutOnResize>([&camera, bounds = std::move(bounds)](Vec2 display) {
        camera.SetUprightPlace(1, 0);
        const bool turned = camera.Turned(display);
        if (!bounds.bottom || !bounds.stations) return;
        if (!turned && !(bounds.rows && bounds.rows(display))) return;
        auto bottomOf = [&display](const std::vector<const UiRect*>& rows) {
            float lowest = 0;
            for (const UiRect* rect : rows) {
                const Rect r = rect->ScreenRect(display);
                lowest = std::max(lowest, r.y + r.height);
            }
            return lowest;
        };
        const float lastingTop = bottomOf(bounds.top);
        const float freeBottom = bounds.bottom->ScreenRect(display).y;
        // The stations' part as laid out in the play area of a wide display
        // it fills; turned, its x runs down the screen.
        const Vec2 box = camera.ViewFitSize(display);
        const Rect kept = bounds.stations->ScreenRect(box);
        // A station's ring reaches beyond its centre: about this much of the
        // play area's width turned; on a wide screen, of its height, as far
        // as the stations' rows may lie beyond the part's lower edge.
        constexpr float kRing = 0.02f;
        const float ring = turned ? kRing : bounds.reach / (2 * camera.OrthographicSize());
        const float keepFrom = (turned ? kept.x / box.x : kept.y / box.y) - ring;
        const float keepTo = (turned ? (kept.x + kept.width) / box.x : (kept.y + kept.height) / box.y) + ring;
        const float area = turned ? box.x : box.y;
        float freeTop = lastingTop;
        if (bounds.guided && bounds.guided()) {
            // Room for the walk-through costs the map at most a tenth of its size.
            constexpr float kGuideCost = 0.9f;
            const float keptLength = (keepTo - keepFrom) * area;
            const float plain = std::min(1.0f, (freeBottom - lastingTop) / keptLength);
            freeTop = std::clamp(freeBottom - kGuideCost * plain * keptLength, lastingTop,
                                 std::max(lastingTop, bottomOf(bounds.guideRows)));
        }
        const UprightPlace place =
            (turned ? PlaceUpright : PlaceBetween)(display.y, area, keepFrom, keepTo, freeTop, freeBottom);
        camera.SetUprightPlace(place.scale, place.shift);
    });
}

} // namespace octo
