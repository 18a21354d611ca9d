/*
 * Steps a coroutine once per frame: the awaited object leaves its kind of wait in the promise,
 * Advance counts it down, and Resume runs the body to its next suspension or its end.
 */
#include "platform/tween/RoutineTween.h"

namespace octo {

RoutineTween::~RoutineTween() {
    if (_handle) _handle.destroy();
}

bool RoutineTween::WaitsForTime() const {
    if (!_handle || _handle.done()) return false;
    const auto& promise = _handle.promise();
    return promise.wait == Routine::Wait::Seconds && promise.remaining > kTimeEpsilon;
}

bool RoutineTween::Advance(float dt) {
    if (!_handle || _handle.done()) return true;
    auto& promise = _handle.promise();
    if (promise.wait == Routine::Wait::Seconds) {
        promise.remaining -= dt;
        if (promise.remaining > kTimeEpsilon) return false;
    }
    return Resume();
}

bool RoutineTween::Resume() {
    if (!_handle || _handle.done()) return true;
    // Cleared before resuming, because the body records its next wait while it runs; clearing
    // afterwards would erase that.
    _handle.promise().wait = Routine::Wait::None;
    _handle.resume();
    return _handle.done();
}

} // namespace octo
