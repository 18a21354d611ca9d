#pragma once
// The overcrowding countdown of a station, shown as an image whose fill grows
// from its current value to full on game time, calling back when full.
#include <functional>

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace octo {

class Image;

class Timer : public Component {
public:
    octo::Image* Image = nullptr; // set in the station's template

    void Init() { SetValue(0); }
    void SetValue(float value);
    // Starts the countdown unless one is held: a running or completed
    // countdown is never restarted or extended.
    void StartTimer(float duration, std::function<void()> onTimeIsOver);
    // Fill 0 and the countdown discarded without calling back.
    void StopTimer();
    float TimerAmount() const;
    bool IsHeld() const { return _held; }

protected:
    void OnDestroy() override;

private:
    TweenHandle _tweener;
    bool _held = false; // a countdown was started and not stopped (it may have completed)
};

} // namespace octo
