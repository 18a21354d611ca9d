#pragma once
// A drawn object's world placement as the draw list last worked it out, kept
// by each world sprite and image: most of a map stands still from frame to
// frame, and working it out walks every ancestor three times. It holds while
// the object's TransformVersion is `version`, which any change of its own or
// an ancestor's transform, or a move in the tree, bumps.
#include "platform/math/Math.h"

namespace octo {

struct DrawPlacement {
    unsigned long version = 0; // 0: never worked out
    Vec3 position{};
    Vec3 scale{};
    // Of the world z-rotation.
    float cos = 1, sin = 0;
};

} // namespace octo
