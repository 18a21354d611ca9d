#pragma once
// Placement of an interface element inside its parent's rectangle (the nearest
// ancestor with a UiRect, or the whole display at the Canvas). Interface
// coordinates are y up like the world: anchor (0, 0) is the parent's
// bottom-left corner, (1, 1) its top-right. anchoredPosition and sizeDelta are
// in the canvas's reference units; the object's local scale scales the element
// (and its children) about its pivot. The object's local position is not used.
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Rect.h"

namespace octo {

class UiRect final : public Component {
public:
    static constexpr ComponentTag kTag = ComponentTag::UiRect;
    UiRect() : Component(kTag) {}
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v) { _anchorMin = v; }
    void SetAnchorMax(Vec2 v) { _anchorMax = v; }
    void SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min, _anchorMax = max; }
    void SetPivot(Vec2 v) { _pivot = v; }
    void SetAnchoredPosition(Vec2 v) { _anchoredPosition = v; }
    void SetSizeDelta(Vec2 v) { _sizeDelta = v; }

    // Screen pixels (top-left origin, y down) on the engine's display, or on a
    // display of the given size.
    Rect ScreenRect() const;
    Rect ScreenRect(Vec2 displaySize) const;
    // The rectangle in world units through the main camera (bottom-left
    // minimum corner); an empty rect at the origin without a camera.
    Rect WorldRect() const;
    // World corners in the order lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // The same, with the element laid out in the main camera's play area (its
    // fit box, centred on the display) instead of the whole display: a part
    // of the world that does not change with the window's shape.
    void GetPlayAreaWorldCorners(Vec3 out[4]) const;

private:
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};
};

} // namespace octo
