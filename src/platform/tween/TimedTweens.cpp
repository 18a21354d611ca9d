#include "platform/tween/TimedTweens.h"

#include <algorithm>

namespace octo {

bool DelayTween::Advance(float dt) {
    _elapsed += dt;
    if (_elapsed + kTimeEpsilon < _seconds) return false;
    if (_fn) _fn();
    return true;
}

bool LoopTween::WaitsForTime() const {
    // A wait of zero or less fires in every frame, time or not.
    return _current > 0 && _elapsed + kTimeEpsilon < std::max(_current, kMinLoopPeriod);
}

bool LoopTween::Advance(float dt) {
    _elapsed += dt;
    if (_current <= 0) {
        // A wait of zero or less fires once per frame rather than without end.
        _elapsed = 0;
        if (_fn) _fn();
        _current = _next;
        return false;
    }
    // Several passes fit into one frame at a high time scale or a short delay.
    // Each pass uses up at least a period longer than the tolerance, so even
    // a wait of a microsecond ends the loop within the frame.
    for (;;) {
        const double period = std::max(_current, kMinLoopPeriod);
        if (!Alive() || _current <= 0 || _elapsed + kTimeEpsilon < period) break;
        _elapsed = _elapsed > period ? _elapsed - period : 0;
        if (_fn) _fn();
        // The wait that follows uses the delay as it stands after the callback.
        _current = _next;
    }
    return false;
}

} // namespace octo
