#pragma once
// Internal: a delayed callback and an endless loop of waits and callbacks.
#include <functional>

#include "platform/tween/Tween.h"

namespace octo {

class DelayTween : public Tween {
public:
    DelayTween(float seconds, std::function<void()> fn) : _seconds(seconds), _fn(std::move(fn)) {}
    bool Advance(float dt) override;
    bool WaitsForTime() const override { return _elapsed + kTimeEpsilon < _seconds; }

private:
    double _seconds;
    double _elapsed = 0;
    std::function<void()> _fn;
};

// Waits `delay`, calls fn, and repeats. Time left over past a wait counts
// towards the next one, so the callbacks keep their rhythm whatever the frame
// length. A new delay set while a wait runs applies from the next wait.
class LoopTween : public Tween {
public:
    LoopTween(float delay, std::function<void()> fn) : _current(delay), _next(delay), _fn(std::move(fn)) {}
    bool Advance(float dt) override;
    bool WaitsForTime() const override;
    void SetDelay(float seconds) { _next = seconds; }

private:
    double _current; // length of the wait under way
    double _next;    // length of the waits after it
    double _elapsed = 0;
    std::function<void()> _fn;
};

} // namespace octo
