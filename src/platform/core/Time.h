#pragma once
// Game time: the engine clock scaled by one global time scale. Everything the
// game times (loops, countdowns, tweens, trains) reads this, never the wall clock.

namespace octo {

class Time {
public:
    // Seconds of game time since the engine started (scaled).
    double Now() const { return _now; }
    // Game-time length of the current frame (scaled).
    float Delta() const { return _delta; }
    // Unscaled seconds since the engine started and of the current frame.
    double UnscaledNow() const { return _unscaledNow; }
    float UnscaledDelta() const { return _unscaledDelta; }
    // 0 freezes everything timed, 1 is normal speed, 2 doubles it. Negative
    // or NaN scales freeze.
    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale > 0 ? scale : 0; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }
    long FrameCount() const { return _frame; }

    // Called once per frame by the engine with the real (unscaled) step.
    void Advance(float unscaledDelta) {
        _unscaledDelta = unscaledDelta;
        _unscaledNow += unscaledDelta;
        _delta = unscaledDelta * _scale;
        _now += _delta;
        ++_frame;
    }

private:
    double _now = 0;
    double _unscaledNow = 0;
    float _delta = 0;
    float _unscaledDelta = 0;
    float _scale = 1;
    int _targetFrameRate = 60;
    long _frame = 0;
};

} // namespace octo
