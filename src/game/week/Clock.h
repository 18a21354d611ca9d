#pragma once
// The week clock on the playing screen: day and night phases of five seconds
// of game time each, the hand turning once per phase, the face and hand
// easing between the day and night colours, and the day's name. It reports
// the end of every night with the number of the day that ends.
#include <cstdint>
#include <string>
#include <vector>

#include "game/save/ClockState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "platform/tween/TweenHandle.h"

namespace octo {

class Image;
class Text;

class Clock : public Component {
public:
    static constexpr float phaseDuration = 5.0f; // seconds of game time, one full turn of the hand
    static constexpr float colorDuration = 0.5f; // the colour change at the start of a phase

    // Set in the scene.
    Image* Arrow = nullptr;
    Image* Background = nullptr;
    Text* DayOfWeekLabel = nullptr;
    Rgba DayColor = Rgba::White();
    Rgba NightColor = Rgba::Black();
    std::vector<std::string> DaysOfWeek{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

    // The number of the day whose night just ended (0 for the first day).
    Event<int32_t> EndCycle;

    // Starts the current phase from its beginning.
    void Init() { DoCycle(); }
    void DoCycle();
    ClockState GetState() const { return {_isDay, _cycles}; }
    // Takes a saved phase and day count; nothing is redrawn or started until
    // the next DoCycle. A negative day count starts from day 0, with a message.
    void SetState(const ClockState& state);

    bool IsDay() const { return _isDay; }
    int32_t Cycles() const { return _cycles; }
    const std::string& DayName() const;

protected:
    void OnDestroy() override;

private:
    void EndPhase();
    void KillTweens();

    TweenHandle _turn;
    TweenHandle _arrowColor;
    TweenHandle _faceColor;
    bool _isDay = true;
    int32_t _cycles = 0;
};

} // namespace octo
