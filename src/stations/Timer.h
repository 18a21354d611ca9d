#pragma once
// The overcrowding countdown of a station, shown as an image whose fill grows
// from its current value to full on game time, calling back when full. The
// image takes the countdown's look (colour and beat) at every value, and a
// faint track shows the whole ring while a countdown is on.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/TweenHandle.h"

namespace octo {

class Image;

class Timer : public Component {
public:
    octo::Image* Image = nullptr; // set in the station's template
    octo::Image* Track = nullptr; // optional: shown while the fill is above 0
    // Raised once per countdown when its last seconds begin.
    Event<> LastSecondsBegan;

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
    // Seconds of game time until full; negative when no countdown runs.
    float RemainingSeconds(float value) const;

    TweenHandle _tweener;
    bool _held = false;    // a countdown was started and not stopped (it may have completed)
    float _duration = 0;   // of the running countdown, from _startValue to full
    float _startValue = 0; // the fill it started from
    bool _warned = false;  // LastSecondsBegan raised for this countdown
    // What SetValue last gave the image, its object and the track (nothing
    // yet when negative): a large city runs hundreds of countdowns, and each
    // frame should write only what moves and read back none of it.
    float _fill = -1;
    float _ringScale = -1;
    int _trackShown = -1;
};

} // namespace octo
