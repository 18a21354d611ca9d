#include "scenes/UndoOfferTemplate.h"

#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "scenes/Theme.h"
#include "scenes/UiBuilder.h"
#include "ui/UndoOffer.h"

namespace octo {
namespace {

// Reference units. The touch area is taller than the face: 132 units are 44
// pixels where the interface is smallest, a phone 360 pixels across (the
// canvas scales with the screen's shorter side).
constexpr float kAbovePanel = 4;
constexpr Vec2 kTouch{340, 132};
constexpr Vec2 kFace{280, 92};
constexpr float kBarHeight = 10;

} // namespace

UndoOffer& BuildUndoOffer(Object& canvas, Object& linesPanel) {
    Object& holder = MakePanel(canvas, "undo-offer", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {kTouch}});
    // The panel lays itself out first (it was built first): its top is its
    // bottom plus its height at its scale, one row or two.
    holder.AddComponent<LayoutOnResize>([&holder, &linesPanel](Vec2) {
        const UiRect* panel = linesPanel.GetComponent<UiRect>();
        if (!OCTO_ASSERT(panel, "the undo offer follows a lines panel without a rect")) return;
        const float top = panel->AnchoredPosition().y + panel->SizeDelta().y * linesPanel.LocalScale().y;
        holder.GetComponent<UiRect>()->SetAnchoredPosition({0, top + kAbovePanel});
    });
    UndoOffer& offer = holder.AddComponent<UndoOffer>();

    Object& touch = MakePanel(holder, "undo", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    Object& face = MakeImage(touch, "undo-face", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kFace},
                             "rounded-rect", theme::kInk, false);
    Button& button = touch.AddComponent<Button>();
    button.SetTargetGraphic(face.GetComponent<Image>());
    button.OnClick().SubscribeForever([&offer] { offer.Tap(); });
    Text& caption = MakeText(face, "undo-caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {}},
                             UndoOffer::kCaption, 44, theme::kButtonText, true);
    caption.SetRaycastTarget(false);
    const float barWidth = kFace.x - 40;
    Object& bar =
        MakeImage(face, "undo-time", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {barWidth, kBarHeight}},
                  "rounded-rect", theme::kButtonText, false);
    touch.SetActive(false);

    Text& note = MakeText(holder, "undo-note", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {1100, 44}}, "", 32,
                          theme::kInk, true);
    note.SetRaycastTarget(false);
    note.GetObject().SetActive(false);

    offer.Button = &touch;
    offer.TimeBar = bar.GetComponent<Image>();
    offer.TimeBarWidth = barWidth;
    offer.Note = &note;
    return offer;
}

} // namespace octo
