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
    if (!cam) {
        ScreenToWorldCorners(nullptr, ScreenRect(display), display, out);
        return;
    }
    // Laid out in the view, the wide frame the map is seen in, so that a
    // turned display gives the same world corners as a wide one.
    const Vec2 view = cam->ViewSize(display);
    const Vec2 box = cam->FitSize(view);
    Rect r = ScreenRect(box);
    r.x += (view.x - box.x) * 0.5f;
    r.y += (view.y - box.y) * 0.5f;
    const Vec2 corners[4] = {
        {r.x, r.y + r.height}, {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}};
    for (int i = 0; i < 4; ++i)
        out[i] = cam->ScreenToWorld(cam->ViewToScreen(corners[i], display), display);
}

Rect UiRect::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

} // namespace octo
