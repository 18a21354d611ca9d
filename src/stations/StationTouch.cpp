// What a finger does on a station: its pointer events raised as the
// station's own for the line builder, and the long press of a finger that
// rests on it.
#include "platform/core/Engine.h"
#include "stations/Station.h"

namespace octo {

void Station::PointedDown(std::function<void(Station&)> onComplete) {
    if (_isPointerDown) return;
    _startPressTime = Now();
    _isPointerDown = true;
    WakeUpdate();
    if (onComplete) LongPress.SubscribeForever(std::move(onComplete));
}

void Station::TimeLongPress() {
    if (_isPointerDown) {
        _holdTime = Now() - _startPressTime;
        if (_holdTime >= _durationThreshold) {
            if (LongPress.HasSubscribers()) LongPress.Raise(*this);
            LongPress.Clear();
            _holdTime = 0;
            _isPointerDown = false;
            _longPressTriggered = true;
            _startPressTime = Now();
        }
    }
    if (_longPressTriggered) {
        _holdTime = Now() - _startPressTime;
        if (_holdTime >= _durationThreshold) _longPressTriggered = false;
    }
}

void Station::OnPointerEnter(PointerEvent& e) {
    if (_isPointerDown || _longPressTriggered) return;
    _holdTime = 0;
    LongPress.Clear();
    _startPressTime = Now();
    PointerEnter.Raise(*this, e);
}

void Station::OnPointerUp(PointerEvent& e) {
    LongPress.Clear();
    _isPointerDown = false;
    PointerUp.Raise(*this, e);
}

void Station::OnPointerExit(PointerEvent& e) {
    LongPress.Clear();
    _isPointerDown = false;
    PointerExit.Raise(*this, e);
}

} // namespace octo
