#pragma once
// The root of an interface: its subtree is laid out in screen space by UiRect
// and drawn over the world. Layout is in reference units, scaled so the
// reference resolution fits the display (the smaller of the two ratios), so
// the same layout reads at phone and desktop sizes.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class Canvas final : public Component {
public:
    static constexpr ComponentTag kTag = ComponentTag::Canvas;
    Canvas() : Component(kTag) {}
    Vec2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vec2 reference);
    // Canvases draw in ascending order of this value, then in scene order.
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    // Screen pixels per reference unit on a display of this size.
    float ScaleFactor(Vec2 displaySize) const;

private:
    Vec2 _reference{1920, 1080};
    int _sortOrder = 0;
};

} // namespace octo
