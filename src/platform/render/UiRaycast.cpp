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

Object* RaycastUi(Scene& scene, Vec2 screen, Vec2 displaySize) {
    std::vector<Canvas*> canvases;
    RootCanvases(scene, canvases);
    Object* hit = nullptr;
    // The last hit in draw order is the one on top.
    for (Canvas* canvas : canvases) {
        WalkCanvas(*canvas, displaySize, [&](Object& o, const UiFrame& f) {
            if (IsUiTarget(o) && FrameContains(f, displaySize.y, screen)) hit = &o;
        });
    }
    return hit;
}

} // namespace octo
