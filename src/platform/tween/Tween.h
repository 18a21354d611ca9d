#pragma once
// Internal to the tween system: one running tween. The system owns it and
// steps it once per frame. Callbacks a tween runs may kill it or any other
// tween (which only sets `dead`; the object lives on until the frame's update
// is over) or start new ones, so Advance re-checks Alive() after every
// callback before it goes on.
#include <functional>
#include <memory>

namespace octo {

class Tween {
public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Advances by `dt` seconds of game time; true once the tween has run to
    // its end (the system then marks it dead and calls onComplete).
    virtual bool Advance(float dt) = 0;
    // Whether an Advance in which no game time passes would change nothing:
    // the tween only waits for time, or would apply again the value it
    // applied last. Only asked of a tween that has advanced before.
    virtual bool WaitsForTime() const { return false; }

    bool Alive() const { return !dead && (!linked || !owner.expired()); }

    bool dead = false;
    bool linked = false;
    long createdFrame = 0;           // a tween counts time from the frame after this one
    std::weak_ptr<const void> owner; // when linked: the tween dies silently with it
    std::function<void()> onComplete;
};

// Allowance for float round-off when summed frame deltas should meet a
// duration exactly (twelve 1/60 s frames make 0.2 s).
constexpr double kTimeEpsilon = 1e-5;
// The shortest wait a loop tween runs: a shorter one is stretched to it, so
// that every pass of a loop uses up more time than the tolerance forgives.
constexpr double kMinLoopPeriod = 2 * kTimeEpsilon;

} // namespace octo
