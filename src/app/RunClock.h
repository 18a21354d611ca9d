#pragma once
// The clock that times a run's --seconds, --at and gesture script: game time,
// except that while the game is paused (time scale 0) it follows unscaled
// time, so a paused game can still be tapped out of its pause and a run
// always ends.
namespace octo {

class RunClock {
public:
    double Now() const { return _now; }
    // The reading after a frame of `unscaledDelta` seconds at `scale`.
    double Next(float unscaledDelta, float scale) const {
        // The same float product the engine's Time uses, so that without
        // pauses this reads exactly the game time.
        float step = scale > 0 ? unscaledDelta * scale : unscaledDelta;
        return _now + step;
    }
    void Advance(float unscaledDelta, float scale) { _now = Next(unscaledDelta, scale); }

private:
    double _now = 0;
};

} // namespace octo
