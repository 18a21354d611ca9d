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
    float s = std::min(displaySize.x / _reference.x, displaySize.y / _reference.y);
    return s > 0 ? s : 1.0f;
}

} // namespace octo
