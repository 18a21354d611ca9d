#include "stations/CountdownLook.h"

#include <algorithm>
#include <cmath>

namespace octo {

namespace {

constexpr Rgba kAmber{0.98f, 0.66f, 0.10f, 0.95f};
constexpr Rgba kRed{0.86f, 0.13f, 0.11f, 1.0f};
constexpr float kBeatsPerSecond = 2.0f;
constexpr float kBeatGrowth = 0.14f;

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

CountdownStyle CountdownLook(float fill, float remainingSeconds) {
    const float t = std::clamp(fill, 0.0f, 1.0f);
    CountdownStyle style;
    // Mostly amber for the first half, then heading quickly to red.
    style.color = Mix(kAmber, kRed, t * t);
    if (remainingSeconds >= 0 && remainingSeconds < kCountdownWarningSeconds && t > 0) {
        // A beat that starts from rest, so entering the last seconds does not jump.
        const float phase = (kCountdownWarningSeconds - remainingSeconds) * kBeatsPerSecond;
        const float beat = 0.5f - 0.5f * std::cos(phase * 2.0f * kPi);
        style.scale = 1.0f + kBeatGrowth * beat;
        style.color = Mix(style.color, kRed, beat);
    }
    return style;
}

} // namespace octo
