#pragma once
// Re-lays an interface whenever the display changes size. Anchors already
// follow the display; this is for layouts that choose something anchors
// cannot, such as a grid's number of columns or a card's scale. The layout
// runs once when the component is added and again on the first frame after
// each change of size (a window dragged, turned upright, made full screen).
#include <functional>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class LayoutOnResize : public Component {
public:
    using Layout = std::function<void(Vec2 displaySize)>;
    explicit LayoutOnResize(Layout layout) : _layout(std::move(layout)) {}

    void Awake() override;
    void Update() override;

private:
    void Run(Vec2 size);

    Layout _layout;
    Vec2 _laidOutFor{-1, -1};
};

} // namespace octo
