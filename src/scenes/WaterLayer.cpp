/*
 * Turns each water outline into a sprite shaped by its distance to the polygon, and gathers the
 * sprites under one WaterTint. Its Update then moves a single shared colour towards the day or
 * night target and hands it to every sprite. The tint holds plain pointers to the clock and the
 * sprites, so they must stay alive while it updates.
 */
#include "scenes/WaterLayer.h"

#include <algorithm>
#include <string>

#include "game/week/Clock.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"

namespace octo {
namespace {

// Behind everything on the map: line pieces sit near 0 and only come forward.
constexpr float kWaterZ = 900.0f;

Rgba Mix(Rgba a, Rgba b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace

void WaterTint::Update() {
    if (!OCTO_ASSERT(WeekClock, "the water tint was never given the clock")) return;
    const Rgba target = WeekClock->IsDay() ? kDay : kNight;
    if (!_started) {
        // A resumed night starts dark rather than fading in.
        _color = target;
        _started = true;
    } else {
        // A share of the remaining gap, so the fade slows as it nears the target: at 0.1, a gap of
        // 1 becomes 0.9, then 0.81. The clamp stops a long frame from overshooting.
        const float step = std::clamp(GetEngine().GetTime().Delta() / Clock::colorDuration, 0.0f, 1.0f);
        _color = Mix(_color, target, step);
    }
    for (SpriteRenderer* area : Areas)
        area->SetColor(_color);
}

WaterTint* BuildWaterLayer(Object& map, const Water& water, const Clock& clock) {
    if (water.empty()) return nullptr;
    Object& layer = map.CreateChild("Water");
    WaterTint& tint = layer.AddComponent<WaterTint>();
    tint.WeekClock = &clock;
    for (size_t i = 0; i < water.size(); ++i) {
        const WaterArea& area = water[i];
        // Needs at least one point in the area.
        Vec2 lo = area.front(), hi = area.front();
        for (Vec2 p : area) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const Vec2 size = hi - lo;
        // A flat area is skipped but still uses up its index, so names follow positions in
        // `water`.
        if (size.x <= 0 || size.y <= 0) continue;
        // The outline in the picture's box: box units are world units here.
        std::vector<Vec2> outline;
        for (Vec2 p : area)
            outline.push_back(p - lo);
        SpriteShape shape;
        shape.designSize = size;
        // Holds its own copy of the outline, since the local one ends with this pass.
        shape.distance = [outline](Vec2 p, Vec2) {
            return sdf::Polygon(p, outline.data(), static_cast<int>(outline.size()));
        };
        const std::string name = "water-" + std::to_string(i);
        map.GetEngine().GetDisplay().RegisterSprite(name, std::move(shape));
        Object& obj = layer.CreateChild(name);
        // Centre of the box: corners (2, 1) and (6, 3) give (4, 2).
        obj.SetLocalPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, kWaterZ});
        SpriteRenderer& sprite = obj.AddComponent<SpriteRenderer>(name, WaterTint::kDay, size);
        tint.Areas.push_back(&sprite);
    }
    return &tint;
}

} // namespace octo
