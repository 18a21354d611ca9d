#pragma once
// Easing curves: map linear progress t in [0, 1] to eased progress. Every
// curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween ends on
// its target value whatever the curve.

namespace octo {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InOutSine, // slow start and end, fastest halfway (slope pi/2)
    OutBack,   // overshoots a little before settling: UI pops
};

float ApplyEase(Ease ease, float t);

} // namespace octo
