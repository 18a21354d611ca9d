/*
 * Turns linear progress into eased progress with closed-form curves, keeping no state between
 * calls.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Math.h"

namespace octo {

float ApplyEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The halves meet at t = 0.5, where both give 0.5.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InOutSine:
        return 0.5f * (1 - std::cos(kPi * t));
    case Ease::OutBack: {
        // Standard overshoot constant: about 10% past the target.
        constexpr float c1 = 1.70158f;
        constexpr float c3 = c1 + 1;
        float u = t - 1;
        // Halfway, u = -0.5 gives 1 - 0.338 + 0.425, about 1.088.
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    // Reached only when ease matches no enumerator; progress then stays linear.
    return t;
}

} // namespace octo
