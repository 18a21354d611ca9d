/*
 * Runs the day and night cycle on tweens: DoCycle starts the colour changes and the turn of the
 * hand, the turn's completion calls EndPhase, and that flips the phase and calls DoCycle again.
 * Once started, the clock therefore keeps itself going until its tweens are killed. The day count
 * advances only when a night ends.
 */
#include "game/week/Clock.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/tween/TweenSystem.h"

namespace octo {

const std::string& Clock::DayName() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (DaysOfWeek.empty()) return none;
    const auto n = static_cast<int32_t>(DaysOfWeek.size());
    // Day 9 of a seven-day list gives 9 % 7 = 2, the third name.
    return DaysOfWeek[static_cast<size_t>(_cycles % n)];
}

void Clock::SetState(const ClockState& state) {
    _isDay = state.isDay;
    _cycles = state.cycles;
    if (_cycles < 0) {
        LogWarning() << "the saved clock has cycles " << _cycles
                     << ", which is not a day count; the clock starts at day 0";
        _cycles = 0;
    }
}

void Clock::DoCycle() {
    // A turn still running from an earlier call would end its phase as well, and the clock would
    // advance twice.
    KillTweens();
    TweenSystem& tweens = GetEngine().Tweens();
    const Object& self = GetObject();
    if (Arrow) {
        Image* arrow = Arrow;
        // The hand takes the colour opposite to the face, so it stands out in both phases. The
        // change starts from the present colour, so one cut short continues without a jump.
        _arrowColor = tweens
                          .TweenColor(arrow->Color(), _isDay ? NightColor : DayColor, colorDuration,
                                      [arrow](Rgba c) { arrow->SetColor(c); })
                          .LinkTo(self);
    }
    if (Background) {
        Image* face = Background;
        _faceColor = tweens
                         .TweenColor(face->Color(), _isDay ? DayColor : NightColor, colorDuration,
                                     [face](Rgba c) { face->SetColor(c); })
                         .LinkTo(self);
    }
    if (DayOfWeekLabel) DayOfWeekLabel->SetText(DayName());
    // The turn times the phase; without a hand an invisible float does it.
    if (Arrow)
        _turn = tweens.RotateZ(Arrow->GetObject(), -360.0f, phaseDuration).OnComplete([this] { EndPhase(); });
    else
        _turn =
            tweens.TweenFloat(0, 1, phaseDuration, nullptr).OnComplete([this] { EndPhase(); }).LinkTo(self);
}

void Clock::EndPhase() {
    if (!_isDay) {
        // Raised before the count and the phase change: listeners receive the day that ends, and
        // Cycles and IsDay still describe its night.
        EndCycle.Raise(_cycles);
        // A day count edited up to the largest number stays there rather
        // than wrapping to a negative day.
        if (_cycles < std::numeric_limits<int32_t>::max()) ++_cycles;
    }
    _isDay = !_isDay;
    DoCycle();
}

void Clock::KillTweens() {
    TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(_turn);
    tweens.Kill(_arrowColor);
    tweens.Kill(_faceColor);
}

void Clock::OnDestroy() {
    // The turn's callback captures this and must not run once the clock is gone.
    KillTweens();
}

} // namespace octo
