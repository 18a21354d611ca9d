#pragma once
// Placeholder: replaced by the tween subsystem.
namespace octo {
class Time;
class TweenSystem {
public:
    explicit TweenSystem(Time& time) : _time(&time) {}
    // Advances every tween and routine by the frame's game-time delta.
    void Update() {}
    // Stops and discards every tween and routine without completing them.
    void KillAll() {}

private:
    Time* _time;
};
} // namespace octo
