/*
 * Turns pointer events into press and hover flags, a look for the target image, and a click. The
 * OnPointer overrides forward to the Handle methods, which change the flags and then call
 * ApplyTint. That works out tint and shade anew from the flags, so no earlier look has to be
 * undone.
 */
#include "platform/render/Button.h"

#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Image.h"

namespace octo {

void Button::SetInteractable(bool value) {
    _interactable = value;
    if (!value) _pressed = false;
    ApplyTint();
}

void Button::SetColors(Rgba normal, Rgba pressed, Rgba disabled) {
    _normal = normal;
    _pressedColor = pressed;
    _disabled = disabled;
    ApplyTint();
}

void Button::SetTargetGraphic(Image* image) {
    // ApplyTint reaches only the current target, so the outgoing image is made plain first or it
    // would keep its last look.
    if (Image* old = Target()) {
        old->SetTint(Rgba::White());
        old->SetShade(0);
    }
    _target = image;
    ApplyTint();
}

void Button::HandlePointerDown() {
    if (!_interactable || !IsActiveAndEnabled()) return;
    _pressed = true;
    ApplyTint();
}

void Button::HandlePointerUp(bool inside) {
    bool wasPressed = _pressed;
    _pressed = false;
    ApplyTint();
    // Raised last, with the press already cleared, so a handler sees the button released.
    if (wasPressed && inside && _interactable && IsActiveAndEnabled()) _onClick.Raise();
}

void Button::CancelPress() {
    _pressed = false;
    ApplyTint();
}

void Button::HandlePointerEnter() {
    _hovered = true;
    ApplyTint();
}

void Button::HandlePointerExit() {
    _hovered = false;
    ApplyTint();
}

void Button::OnDisable() {
    _pressed = false;
    _hovered = false;
    ApplyTint();
}

Image* Button::Target() const {
    return _target ? _target : GetObject().GetComponent<Image>();
}

void Button::ApplyTint() {
    Image* image = Target();
    if (!image) return;
    image->SetTint(!_interactable ? _disabled : _pressed ? _pressedColor : _normal);
    float shade = 0;
    if (_interactable && (_pressed || _hovered)) {
        const Rgba c = image->Color();
        // Weighted brightness: a grey of 0.2 gives 0.2 and is lightened when held, white gives 1
        // and is darkened.
        const bool dark = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b < 0.35f;
        shade = !_pressed ? kHoverShade : dark ? kPressedShade : -kPressedShade;
    }
    image->SetShade(shade);
}

void Button::OnPointerDown(PointerEvent&) {
    HandlePointerDown();
}

void Button::OnPointerUp(PointerEvent& e) {
    bool inside = false;
    // Walks up from the object hit, so a release over a child of the button still counts as
    // inside.
    for (const Object* o = e.currentRaycast; o; o = o->Parent())
        if (o == &GetObject()) inside = true;
    HandlePointerUp(inside);
}

void Button::OnPointerEnter(PointerEvent&) {
    HandlePointerEnter();
}

void Button::OnPointerExit(PointerEvent&) {
    HandlePointerExit();
}

} // namespace octo
