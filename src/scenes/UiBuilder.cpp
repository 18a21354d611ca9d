/*
 * Builds interface elements as children of a given object, each helper adding to a simpler one: a
 * panel carries the rectangle, images and labels are panels with one more component, and a button
 * is an image with a click handler and a caption. The question combines them into a dimmed panel
 * with a card and two buttons. The remaining functions turn display size and pixel density into
 * scale factors, which KeepReadable applies through LayoutOnResize.
 */
#include "scenes/UiBuilder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/LayoutOnResize.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "scenes/Theme.h"

namespace octo {

Object& MakePanel(Object& parent, const std::string& name, const UiPlacement& p) {
    Object& obj = parent.CreateChild(name);
    UiRect& rect = obj.AddComponent<UiRect>();
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetAnchoredPosition(p.position);
    rect.SetSizeDelta(p.size);
    return obj;
}

Object& MakeImage(Object& parent, const std::string& name, const UiPlacement& p, const std::string& sprite,
                  Rgba color, bool raycastTarget) {
    Object& obj = MakePanel(parent, name, p);
    Image& image = obj.AddComponent<Image>(sprite, color);
    image.SetRaycastTarget(raycastTarget);
    return obj;
}

Text& MakeText(Object& parent, const std::string& name, const UiPlacement& p, const std::string& text,
               float fontSize, Rgba color, bool bold) {
    Object& obj = MakePanel(parent, name, p);
    Text& label = obj.AddComponent<Text>(text, fontSize, color);
    label.SetBold(bold);
    label.SetAlignment(TextAlign::Center);
    return label;
}

Button& MakeButton(Object& parent, const std::string& name, const UiPlacement& p, const std::string& caption,
                   Rgba color, std::function<void()> onClick) {
    Object& obj = MakeImage(parent, name, p, "rounded-rect", color);
    Button& button = obj.AddComponent<Button>();
    button.OnClick().SubscribeForever(std::move(onClick));
    UiPlacement fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    // Shrink long captions to the button's width (bold glyphs run about 0.62 em wide).
    const float byHeight = p.size.y * 0.42f;
    // On a 320 by 100 button the height allows 42, but a 20-character caption is held to 275.2 /
    // 12.4, about 22. An empty caption would divide by zero, so it takes the height's size.
    const float byWidth =
        caption.empty() ? byHeight : p.size.x * 0.86f / (0.62f * static_cast<float>(caption.size()));
    Text& label = MakeText(obj, name + "-caption", fill, caption, std::min(byHeight, byWidth),
                           theme::kButtonText, true);
    // The caption is stretched over the whole button, so it must not catch the presses meant for
    // it.
    label.SetRaycastTarget(false);
    return button;
}

Button& MakeRaisedButton(Object& parent, const std::string& name, const UiPlacement& p,
                         const std::string& caption, Rgba color, std::function<void()> onClick) {
    constexpr float kDepth = 8; // reference units the face stands above its shadow
    UiPlacement below = p;
    below.position.y -= kDepth;
    const Rgba shade{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a};
    // A sibling of the button, made first so the face lies over it. Hiding or moving the returned
    // button leaves this shadow where it is.
    MakeImage(parent, name + "-shadow", below, "rounded-rect", shade, false);
    return MakeButton(parent, name, p, caption, color, std::move(onClick));
}

// Returns the panel hidden and its texts empty: the caller fills both texts, then activates the
// panel. `canvas` must carry a Canvas component.
Question MakeQuestion(Object& canvas, const std::string& confirmCaption, std::function<void()> onConfirm,
                      std::function<void()> onCancel) {
    Question q;
    q.panel =
        &MakeImage(canvas, "confirmation", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "white", theme::kDim);
    const Vec2 cardSize{900, 420};
    Object& card = MakeImage(*q.panel, "confirmation-card",
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, cardSize}, "card", theme::kCard);
    q.question = &MakeText(card, "confirmation-question",
                           {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {840, 70}}, "", 44, theme::kInk, true);
    q.detail = &MakeText(card, "confirmation-detail", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -150}, {840, 50}},
                         "", 30, theme::kInkSoft);
    // The handlers copy this pointer because `q` is a local that is gone once they run.
    Object* panel = q.panel;
    MakeButton(card, "confirm", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-190, 60}, {320, 100}}, confirmCaption,
               theme::kAccent, [panel, onConfirm = std::move(onConfirm)] {
                   // Hidden before the callback runs, so a callback that shows the panel again is
                   // not undone. Either callback may be empty.
                   panel->SetActive(false);
                   if (onConfirm) onConfirm();
               });
    MakeButton(card, "cancel", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {190, 60}, {320, 100}}, "Cancel",
               theme::kInkSoft, [panel, onCancel = std::move(onCancel)] {
                   panel->SetActive(false);
                   if (onCancel) onCancel();
               });
    // Only the card grows; the dimming panel keeps its stretch over the canvas.
    KeepReadable(card, *canvas.GetComponent<Canvas>(), cardSize);
    q.panel->SetActive(false);
    return q;
}

float FittedFontSize(const std::string& text, float width, float largest, float em) {
    return text.empty() ? largest : std::min(largest, width / (em * static_cast<float>(text.size())));
}

float PointsPerUnit(const Canvas& canvas, Vec2 display, float pixelsPerPoint) {
    // A density of zero or less counts as 1, which avoids dividing by it.
    return canvas.ScaleFactor(display) / (pixelsPerPoint > 0 ? pixelsPerPoint : 1);
}

// Gives 2 where a unit covers half the wanted points, and never less than 1. Whether the grown
// element still fits is left to the caller.
float TouchGrowth(const Canvas& canvas, Vec2 display, float pixelsPerPoint) {
    return std::max(1.0f, kFewestPointsPerUnit / PointsPerUnit(canvas, display, pixelsPerPoint));
}

// The handler keeps a reference to `canvas`, which must outlive it. A zero `size` means growth
// without a limit.
void KeepReadable(Object& element, const Canvas& canvas, Vec2 size) {
    constexpr float kMostOfTheDisplay = 0.94f;
    element.AddComponent<LayoutOnResize>([&element, &canvas, size](Vec2 display) {
        const float unit = canvas.ScaleFactor(display);
        const float points =
            PointsPerUnit(canvas, display, element.GetEngine().GetDisplay().PixelsPerPoint());
        float grow = std::max(1.0f, kReadableUnit / points);
        if (size.x > 0 && size.y > 0) {
            const float room = std::min(display.x / (size.x * unit), display.y / (size.y * unit));
            // A 900 by 420 card on a 1000 by 600 display at 0.5 pixels a unit has room for 2.22,
            // so growth stops near 2.09. The inner maximum keeps an element that is already too
            // large from being shrunk.
            grow = std::min(grow, std::max(1.0f, room * kMostOfTheDisplay));
        }
        // Replaces any scale set on the element elsewhere.
        element.SetLocalScale({grow, grow, 1});
    });
}

} // namespace octo
