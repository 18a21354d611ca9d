#pragma once
// Settings of a tween of an object's local position through a list of points.
#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"

namespace octo {

struct PathOptions {
    // Applied over the whole path by arc length, not per run.
    Ease ease = Ease::Linear;
    // Called with the index of every point reached, in order: 0 on the first
    // step, the last index just before completion. No point is skipped, even
    // when one frame covers the whole path.
    std::function<void(int)> onWaypoint;
    // Turn the object about z to face where it is going.
    bool orientToPath = false;
    // How far ahead to aim, as a fraction of the path's length.
    float lookAhead = 0.01f;
    // The object's local direction that is turned to face the travel.
    Vec2 forward{1, 0};
};

} // namespace octo
