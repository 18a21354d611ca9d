#include "scenes/CityHud.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Canvas.h"
#include "platform/render/Display.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "scenes/UiBuilder.h"

namespace octo {
namespace {

// Reference units, before growth. The speed buttons' group and its place in
// the band; the rows of the corners end this far below the top.
constexpr Vec2 kSpeedSize{330, 90};
constexpr float kBandTop = 30;
constexpr float kCornersBottom = 230;
constexpr float kGap = 12;
constexpr Vec2 kSkipSize{120, 80};
// The width the band was laid out for: a narrower one (in grown units) has
// no room for everything side by side.
constexpr float kBandWidth = 1920;

void Place(Object& o, Vec2 anchor, Vec2 pivot, Vec2 position, float growth) {
    UiRect& rect = *o.GetComponent<UiRect>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    o.SetLocalScale({growth, growth, 1});
}

} // namespace

HudShape HudShapeFor(const Canvas& canvas, Vec2 display, float pixelsPerPoint) {
    HudShape shape;
    shape.growth = TouchGrowth(canvas, display, pixelsPerPoint);
    const float width = display.x / canvas.ScaleFactor(display);
    shape.rows = display.y > display.x || width < kBandWidth * shape.growth - 1;
    return shape;
}

void LayOutCityHud(Object& canvasObject, CityHud hud) {
    const Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvasObject.AddComponent<LayoutOnResize>([&canvas, hud](Vec2 display) {
        const HudShape shape = HudShapeFor(canvas, display, canvas.GetEngine().GetDisplay().PixelsPerPoint());
        const float g = shape.growth;
        const bool upright = display.y > display.x;
        Place(*hud.left, {0, 1}, {0, 1}, {}, g);
        Place(*hud.right, {1, 1}, {1, 1}, {}, g);
        const Vec2 top{0.5f, 1};
        if (!shape.rows) {
            // One band: "Paused" left of the speed buttons, "Skip" right of
            // them, the walk-through's line under them.
            Place(*hud.speed, top, {0.5f, 1}, {0, -kBandTop * g}, g);
            Place(hud.paused->GetObject(), top, {1, 1}, {-(kSpeedSize.x / 2 + 25) * g, -42 * g}, g);
            hud.paused->SetAlignment(TextAlign::Right);
            Place(*hud.skip, top, {0.5f, 1}, {(kSpeedSize.x / 2 + 125) * g, -35 * g}, g);
            Place(*hud.guide, top, {0.5f, 1}, {0, -120 * g}, g);
            hud.guideText->SetFontSize(32);
            return;
        }
        // Rows: the speed buttons in the band between the corners on a wide
        // screen, under them on an upright one; then "Paused" and "Skip" side
        // by side, then the walk-through's line.
        const float speedTop = upright ? kCornersBottom + kGap : kBandTop;
        Place(*hud.speed, top, {0.5f, 1}, {0, -speedTop * g}, g);
        const float rowTop = (speedTop + kSpeedSize.y + kGap) * g;
        Place(hud.paused->GetObject(), top, {1, 1}, {-kGap * g, -rowTop}, g);
        hud.paused->SetAlignment(TextAlign::Right);
        Place(*hud.skip, top, {0, 1}, {kGap * g, -rowTop}, g);
        Place(*hud.guide, top, {0.5f, 1}, {0, -(rowTop + (kSkipSize.y + kGap) * g)}, g);
        // The longest line of the walk-through fits an upright phone.
        hud.guideText->SetFontSize(upright ? kTextUnits + 2 : 28);
    });
}

} // namespace octo
