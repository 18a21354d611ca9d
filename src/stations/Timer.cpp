/*
 * Runs a countdown as a tween of the image's fill. StartTimer goes from the current fill to 1, and
 * each step passes through SetValue, which updates image, track and look and raises the
 * last-seconds event. The countdown stays held after completing, so a new one needs StopTimer
 * first.
 */
#include "stations/Timer.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/tween/TweenSystem.h"
#include "stations/CountdownLook.h"

namespace octo {

void Timer::SetValue(float value) {
    const int shown = value > 0;
    if (Track && shown != _trackShown) {
        Track->GetObject().SetActive(shown);
        _trackShown = shown;
    }
    if (!OCTO_ASSERT(Image, "the countdown was never given its image")) return;
    Image->SetFillAmount(value);
    _fill = Image->FillAmount();
    const float remaining = RemainingSeconds(value);
    const CountdownStyle look = CountdownLook(value, remaining);
    Image->SetColor(look.color);
    if (look.scale != _ringScale) {
        Image->GetObject().SetLocalScale({look.scale, look.scale, 1});
        _ringScale = look.scale;
    }
    if (_held && !_warned && remaining >= 0 && remaining < kCountdownWarningSeconds && value < 1) {
        // Set before raising, so a subscriber that sets the value again does not raise the event
        // twice.
        _warned = true;
        LastSecondsBegan.Raise();
    }
}

float Timer::RemainingSeconds(float value) const {
    if (!_held || _duration <= 0 || _startValue >= 1) return -1;
    return _duration * std::max(0.0f, 1 - value) / (1 - _startValue);
}

float Timer::TimerAmount() const {
    if (_fill >= 0) return _fill;
    return Image ? Image->FillAmount() : 0.0f;
}

void Timer::StartTimer(float duration, std::function<void()> onTimeIsOver) {
    if (_held) return;
    _held = true;
    _duration = duration;
    _startValue = TimerAmount();
    _warned = false;
    _tweener = GetEngine()
                   .Tweens()
                   .TweenFloat(TimerAmount(), 1.0f, duration, [this](float v) { SetValue(v); })
                   .OnComplete([done = std::move(onTimeIsOver)] {
                       if (done) done();
                   })
                   .LinkTo(GetObject());
}

void Timer::StopTimer() {
    if (_held) GetEngine().Tweens().Kill(_tweener);
    _tweener = {};
    // Cleared before the fill is reset; otherwise a countdown shorter than the warning time could
    // raise its warning here.
    _held = false;
    SetValue(0);
}

void Timer::OnDestroy() {
    if (_held) GetEngine().Tweens().Kill(_tweener);
    _held = false;
}

} // namespace octo
