#include "scenes/UiBuilder.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/Button.h"
#include "platform/render/Image.h"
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
    button.OnClick().Subscribe(std::move(onClick));
    UiPlacement fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    // Shrink long captions to the button's width (bold glyphs run about 0.62 em wide).
    const float byHeight = p.size.y * 0.42f;
    const float byWidth =
        caption.empty() ? byHeight : p.size.x * 0.86f / (0.62f * static_cast<float>(caption.size()));
    Text& label = MakeText(obj, name + "-caption", fill, caption, std::min(byHeight, byWidth),
                           theme::kButtonText, true);
    label.SetRaycastTarget(false);
    return button;
}

} // namespace octo
