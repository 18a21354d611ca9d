/*
 * Lists what a canvas tree offers to touch and to read, by walking every root canvas with the
 * given display size. An element may enter both lists: as a target when it is a UI target and one
 * of its components takes touches, as a label when it has visible text.
 */
#include "platform/render/ShownUi.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiRaycast.h"

namespace octo {
namespace {

// A touch on the element does something: a button that can be pressed, or a
// handler of presses or drags of its own.
bool TakesTouches(const Object& o) {
    for (const auto& c : o.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* button = c->As<Button>()) {
            if (button->Interactable()) return true;
            // A button that cannot be pressed does not end the search; another component may still
            // take the touch.
            continue;
        }
        if (dynamic_cast<const IPointerDownHandler*>(c.get()) ||
            dynamic_cast<const IBeginDragHandler*>(c.get()) ||
            dynamic_cast<const IPointerClickHandler*>(c.get()))
            return true;
    }
    return false;
}

} // namespace

ShownUi MeasureShownUi(Scene& scene, Vec2 displaySize) {
    ShownUi shown;
    std::vector<Canvas*> canvases;
    RootCanvases(scene, canvases);
    for (Canvas* canvas : canvases) {
        WalkCanvas(*canvas, displaySize, [&](Object& o, const UiFrame& f) {
            const Rect& r = f.rect;
            // Flips y from bottom-up to top-down and evens out negative sizes: on a display 600
            // high, y = 100 with height 50 becomes 450.
            const Rect onScreen{std::min(r.x, r.x + r.width), displaySize.y - std::max(r.y, r.y + r.height),
                                std::abs(r.width), std::abs(r.height)};
            if (IsUiTarget(o) && TakesTouches(o)) shown.targets.push_back({o.Name(), onScreen});
            if (const Text* text = o.GetComponent<Text>();
                text && text->Enabled() && !text->GetText().empty() && text->Color().a > 0)
                shown.labels.push_back({o.Name(), text->GetText(), text->FontSize() * f.unit});
        });
    }
    return shown;
}

} // namespace octo
