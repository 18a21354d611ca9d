#pragma once
// A clickable interface element. It knows nothing about input devices: the
// input system finds it (RaycastUi, then up the parent chain) and calls
//   HandlePointerDown()        when a press begins over the button,
//   HandlePointerUp(inside)    when that press ends, inside = the pointer is
//                              still over the button,
//   CancelPress()              when the press is taken away (e.g. it became a
//                              drag of something else).
// OnClick is raised on a release inside after a press, while Interactable.
// The target image (by default the Image on the same object) is tinted with
// the normal, pressed or disabled colour, and shaded while the mouse rests on
// it (lighter) and while it is held (lighter still for a dark face, darker
// for a light one), so every state reads on every colour.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/PointerHandlers.h"
#include "platform/math/Math.h"

namespace octo {

class Image;

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    static constexpr ComponentTag kTag = ComponentTag::Button;
    Button() : Component(kTag) {}
    Event<>& OnClick() { return _onClick; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool IsPressed() const { return _pressed; }
    bool IsHovered() const { return _hovered; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    Rgba NormalColor() const { return _normal; }
    Rgba PressedColor() const { return _pressedColor; }
    Rgba DisabledColor() const { return _disabled; }
    void SetColors(Rgba normal, Rgba pressed, Rgba disabled);
    // An image on this object or a child; nullptr: the Image on this object.
    void SetTargetGraphic(Image* image);

    void HandlePointerDown();
    void HandlePointerUp(bool inside);
    void CancelPress();
    void HandlePointerEnter();
    void HandlePointerExit();

    // How far the face moves towards white (or black) when hovered and held.
    static constexpr float kHoverShade = 0.16f;
    static constexpr float kPressedShade = 0.32f;

    // Pointer events from the input system drive the three calls above.
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerEnter(PointerEvent& e) override;
    void OnPointerExit(PointerEvent& e) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    Image* Target() const;
    void ApplyTint();

    Event<> _onClick;
    Image* _target = nullptr;
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    bool _raycastTarget = true;
    Rgba _normal = Rgba::White();
    Rgba _pressedColor{0.78f, 0.78f, 0.78f, 1};
    Rgba _disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace octo
