#include "stations/Timer.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/tween/TweenSystem.h"

namespace octo {

void Timer::SetValue(float value) {
    if (Image) Image->SetFillAmount(value);
}

float Timer::TimerAmount() const {
    return Image ? Image->FillAmount() : 0.0f;
}

void Timer::StartTimer(float duration, std::function<void()> onTimeIsOver) {
    if (_held) return;
    _held = true;
    _tweener = GetEngine()
                   .Tweens()
                   .TweenFloat(TimerAmount(), 1.0f, duration, [this](float v) { SetValue(v); })
                   .OnComplete([done = std::move(onTimeIsOver)] {
                       if (done) done();
                   })
                   .LinkTo(GetObject());
}

void Timer::StopTimer() {
    SetValue(0);
    if (_held) GetEngine().Tweens().Kill(_tweener);
    _tweener = {};
    _held = false;
}

void Timer::OnDestroy() {
    if (_held) GetEngine().Tweens().Kill(_tweener);
    _held = false;
}

} // namespace octo
