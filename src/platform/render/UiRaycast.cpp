#include "platform/render/UiRaycast.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiRect.h"

namespace octo {

bool IsUiTarget(const Object& o) {
    for (const auto& c : o.Components()) {
        if (!c->Enabled()) continue;
        if (auto* i = c->As<Image>(); i && i->RaycastTarget()) return true;
        if (auto* t = c->As<Text>(); t && t->RaycastTarget()) return true;
        if (auto* b = c->As<Button>(); b && b->RaycastTarget()) return true;
    }
    return false;
}

Object* RaycastUi(Scene& scene, Vec2 screen) {
    return RaycastUi(scene, screen, scene.GetEngine().GetDisplay().Size());
}

namespace {

// WalkCanvas's order and frames, less what cannot be hit: an element that is
// no target and holds nothing needs no frame (most texts and plain images).
void HitWalk(Object& o, const UiFrame& parent, float displayHeight, Vec2 screen, Object*& hit) {
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        Object& child = *o.Child(i);
        if (!child.ActiveSelf()) continue;
        const bool target = IsUiTarget(child);
        if (!target && child.ChildCount() == 0) continue;
        UiFrame f = ChildFrame(parent, child.GetComponent<UiRect>(), child);
        if (target && FrameContains(f, displayHeight, screen)) hit = &child;
        HitWalk(child, f, displayHeight, screen, hit);
    }
}

} // namespace

Object* RaycastUi(Scene& scene, Vec2 screen, Vec2 displaySize) {
    std::vector<Canvas*> canvases;
    RootCanvases(scene, canvases);
    Object* hit = nullptr;
    // The last hit in draw order is the one on top.
    for (Canvas* canvas : canvases) {
        Object& top = canvas->GetObject();
        UiFrame root = CanvasFrame(*canvas, displaySize);
        if (IsUiTarget(top) && FrameContains(root, displaySize.y, screen)) hit = &top;
        HitWalk(top, root, displaySize.y, screen, hit);
    }
    return hit;
}

} // namespace octo
