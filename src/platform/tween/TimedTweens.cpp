#include "platform/tween/TimedTweens.h"

namespace octo {

bool DelayTween::Advance(float dt) {
    _elapsed += dt;
    if (_elapsed + kTimeEpsilon < _seconds) return false;
    if (_fn) _fn();
    return true;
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
    while (Alive() && _current > 0 && _elapsed + kTimeEpsilon >= _current) {
        _elapsed = _elapsed > _current ? _elapsed - _current : 0;
        if (_fn) _fn();
        // The wait that follows uses the delay as it stands after the callback.
        _current = _next;
    }
    return false;
}

} // namespace octo
