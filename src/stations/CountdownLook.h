#pragma once
// How an overcrowding countdown looks at a given fill: a ring that turns from
// amber to red as it fills and beats in its last seconds, so danger reads at
// a glance without covering the lines that run through the station.
#include "platform/math/Math.h"

namespace octo {

struct CountdownStyle {
    Rgba color;
    float scale = 1; // of the ring, about the station's centre
};

// The countdown's last seconds, when the ring beats (and the game warns).
inline constexpr float kCountdownWarningSeconds = 3.0f;

// `fill` 0..1; `remainingSeconds` of game time until full, or negative when
// unknown (a countdown restored from a save before it runs again).
CountdownStyle CountdownLook(float fill, float remainingSeconds);

} // namespace octo
