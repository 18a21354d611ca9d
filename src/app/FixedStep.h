#pragma once
// The rules advance in fixed steps, apart from drawing: every step that runs
// is kStep of game time (or, paused, a step in which game time stands still),
// so the same input at the same steps gives the same game wherever it runs.
// A frame turns the real time since the previous frame into as many steps as
// fit: one per 1/60 s at normal speed, two at double speed. Time beyond
// `maxBehind` is dropped, so after a stall the game slows down for a moment
// instead of jumping.
#include <algorithm>

namespace octo {

class StepAccumulator {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit StepAccumulator(double maxBehind = 1.0 / 20.0) : _maxBehind(maxBehind) {}

    // Real seconds that passed since the last frame.
    void Add(double realSeconds) { _pending = std::clamp(_pending + realSeconds, 0.0, _maxBehind); }
    // Adds real time without dropping any: the time a still game rested,
    // whose steps cost next to nothing. Bound() drops what is over the limit
    // once the steps cost again.
    void AddAll(double realSeconds) { _pending = std::max(0.0, _pending + realSeconds); }
    void Bound() { _pending = std::min(_pending, _maxBehind); }

    // Whether one more step fits at `rate` (game seconds per real second:
    // the time scale, 1 while paused, times a replay's viewing speed), and if
    // so takes its real time. A rate of 0 takes no step.
    bool Take(double rate) {
        if (!Fits(rate)) return false;
        _pending = std::max(0.0, _pending - Cost(rate));
        return true;
    }
    bool Fits(double rate) const { return rate > 0 && _pending + kTolerance >= Cost(rate); }

    double Pending() const { return _pending; }

    // The unscaled length of a step at time scale `scale`: the engine scales
    // it back to kStep of game time, or to none while paused.
    static float UnscaledStep(float scale) { return scale > 0 ? kStep / scale : kStep; }

private:
    // Rounding must not lose a step: a headless frame adds exactly one
    // step's time, and 1/20 s holds three steps of the float 1/60.
    static constexpr double kTolerance = 1e-6;
    static double Cost(double rate) { return kStep / rate; }

    double _pending = 0;
    double _maxBehind;
};

} // namespace octo
