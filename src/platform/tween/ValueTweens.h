#pragma once
// Internal: tweens of a value through a setter, and of an object's rotation.
#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace octo {

class Object;

// From `from` to `to` over `duration` seconds; the setter gets exactly `to`
// at the end. T needs Lerp(T, T, float).
template <typename T> class ValueTween : public Tween {
public:
    ValueTween(T from, T to, float duration, std::function<void(T)> setter, Ease ease)
        : _from(from), _to(to), _duration(duration), _setter(std::move(setter)), _ease(ease) {}

    bool Advance(float dt) override {
        _elapsed += dt;
        bool done = _elapsed + kTimeEpsilon >= _duration;
        float t = done ? 1.0f : static_cast<float>(_elapsed / _duration);
        if (_setter) _setter(done ? _to : Lerp(_from, _to, ApplyEase(_ease, t)));
        return done;
    }
    bool WaitsForTime() const override { return _elapsed + kTimeEpsilon < _duration; }

private:
    T _from, _to;
    double _duration;
    double _elapsed = 0;
    std::function<void(T)> _setter;
    Ease _ease;
};

// Turns an object by `degrees` about z (the axis facing the viewer), on top of
// the local rotation it had when the tween was created.
class RotateZTween : public Tween {
public:
    RotateZTween(Object& object, float degrees, float duration, Ease ease);
    bool Advance(float dt) override;
    bool WaitsForTime() const override { return _elapsed + kTimeEpsilon < _duration; }

private:
    Object* _object;
    Quat _start;
    float _degrees;
    double _duration;
    double _elapsed = 0;
    Ease _ease;
};

} // namespace octo
