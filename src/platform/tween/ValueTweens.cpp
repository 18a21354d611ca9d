#include "platform/tween/ValueTweens.h"

#include "platform/core/Object.h"

namespace octo {

// Turns an object from a rotation captured at construction, linking itself to the object so that
// it dies with it.
RotateZTween::RotateZTween(Object& object, float degrees, float duration, Ease ease)
    : _object(&object), _start(object.LocalRotation()), _degrees(degrees), _duration(duration), _ease(ease) {
    linked = true;
    owner = object.AliveToken();
}

bool RotateZTween::Advance(float dt) {
    _elapsed += dt;
    // A duration of 0 is done at once, so the division below never sees it.
    bool done = _elapsed + kTimeEpsilon >= _duration;
    float t = done ? 1.0f : ApplyEase(_ease, static_cast<float>(_elapsed / _duration));
    _object->SetLocalRotation((Quat::FromZ(_degrees * t) * _start).Normalized());
    return done;
}

} // namespace octo
