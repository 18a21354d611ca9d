#include "platform/render/Canvas.h"

#include <algorithm>
#include <cassert>

namespace octo {

void Canvas::SetReferenceResolution(Vec2 reference) {
    if (!(reference.x > 0 && reference.y > 0)) {
        assert(false && "reference resolution must be positive");
        return;
    }
    _reference = reference;
}

float Canvas::ScaleFactor(Vec2 displaySize) const {
    // A phone held upright turns the layout's reference with it, so the
    // interface keeps its size relative to the screen's shorter side.
    Vec2 reference = _reference;
    if ((displaySize.y > displaySize.x) != (reference.y > reference.x)) std::swap(reference.x, reference.y);
    float s = std::min(displaySize.x / reference.x, displaySize.y / reference.y);
    return s > 0 ? s : 1.0f;
}

} // namespace octo
