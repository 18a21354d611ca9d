#include "platform/render/UiRect.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/UiLayout.h"

namespace octo {

Rect UiRect::ScreenRect() const {
    return ScreenRect(GetEngine().GetDisplay().Size());
}

Rect UiRect::ScreenRect(Vec2 displaySize) const {
    Rect r = FrameOf(GetObject(), displaySize).rect;
    return {r.x, displaySize.y - (r.y + r.height), r.width, r.height};
}

namespace {

void ScreenToWorldCorners(const Camera* cam, Rect r, Vec2 display, Vec3 out[4]) {
    Vec2 screen[4] = {
        {r.x, r.y + r.height}, {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}};
    for (int i = 0; i < 4; ++i)
        out[i] = cam ? cam->ScreenToWorld(screen[i], display) : Vec3{};
}

} // namespace

void UiRect::GetWorldCorners(Vec3 out[4]) const {
    Vec2 display = GetEngine().GetDisplay().Size();
    ScreenToWorldCorners(Camera::Main(GetScene()), ScreenRect(display), display, out);
}

void UiRect::GetPlayAreaWorldCorners(Vec3 out[4]) const {
    Vec2 display = GetEngine().GetDisplay().Size();
    Camera* cam = Camera::Main(GetScene());
    if (!cam || (!cam->Turned(display) && !cam->Placed())) {
        Vec2 box = cam ? cam->FitSize(display) : display;
        Rect r = ScreenRect(box);
        r.x += (display.x - box.x) * 0.5f;
        r.y += (display.y - box.y) * 0.5f;
        ScreenToWorldCorners(cam, r, display, out);
        return;
    }
    // A turned or placed map: laid out in the play area as a wide display
    // would show it filled, and placed in the world from there, so that the
    // world corners are the same wherever the map sits on the display.
    const Vec2 box = cam->ViewFitSize(display);
    const Rect r = ScreenRect(box);
    const Vec3 centre = cam->GetObject().Position();
    const float perUnit = box.y / (2.0f * cam->OrthographicSize());
    const Vec2 corners[4] = {
        {r.x, r.y + r.height}, {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}};
    for (int i = 0; i < 4; ++i)
        out[i] = {centre.x + (corners[i].x - box.x * 0.5f) / perUnit,
                  centre.y - (corners[i].y - box.y * 0.5f) / perUnit, 0.0f};
}

Rect UiRect::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

} // namespace octo
