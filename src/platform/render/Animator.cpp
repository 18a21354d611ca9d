/*
 * Plays one clip at a time on the object's scale. SetTrigger looks the clip up, copies its keys,
 * shows the first pose and wakes Update, which then adds up time and hands it to Apply until the
 * duration is reached. _playing points into _clips; null means idle, which lets Update sleep.
 */
#include "platform/render/Animator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace octo {
namespace {

float Eased(AnimationEase ease, float t) {
    switch (ease) {
    case AnimationEase::Linear:
        return t;
    case AnimationEase::Smooth:
        return t * t * (3 - 2 * t);
    // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.09.
    case AnimationEase::OutBack: {
        const float c = 1.70158f;
        float u = t - 1;
        return 1 + (c + 1) * u * u * u + c * u * u;
    }
    }
    return t;
}

} // namespace

void Animator::AddClip(const std::string& trigger, AnimationClip clip) {
    // Overwriting the clip in play would leave the copied _keys at odds with it, so it stops
    // first. Clips under other names keep their addresses in the map and play on.
    if (_playing && _clips.count(trigger) && &_clips[trigger] == _playing) _playing = nullptr;
    _clips[trigger] = std::move(clip);
}

void Animator::SetTrigger(const std::string& trigger) {
    _lastTrigger = trigger;
    auto it = _clips.find(trigger);
    if (it == _clips.end()) return;
    _playing = &it->second;
    // A copy, so the starting scale filled in below never reaches the stored clip and is read
    // afresh at each firing.
    _keys = _playing->scaleKeys;
    if (_playing->fromCurrentScale && !_keys.empty()) _keys.front().scale = GetObject().LocalScale();
    _time = 0;
    // Show the first pose at once, so a pop-in never flashes at full size.
    Apply(0);
    if (_playing && _playing->duration <= 0) _playing = nullptr;
    if (_playing) WakeUpdate();
}

void Animator::Update() {
    if (!_playing) {
        SleepUpdate(); // until SetTrigger plays a clip
        return;
    }
    const Time& time = GetEngine().GetTime();
    _time += RunsWhilePaused && time.Scale() == 0 ? time.UnscaledDelta() : time.Delta();
    Apply(_time);
    // Tested after Apply, so the final pose is shown before the clip ends.
    if (_playing && _time >= _playing->duration) _playing = nullptr;
    if (_playing && RunsWhilePaused) GetEngine().KeepStepping(); // it plays on while paused
}

void Animator::Apply(float time) {
    const AnimationClip* clip = _playing;
    float t = clip->duration > 0 ? std::clamp(time / clip->duration, 0.0f, 1.0f) : 1.0f;
    if (!_keys.empty()) {
        float at = t * clip->duration;
        Vec3 s = _keys.back().scale;
        if (at <= _keys.front().time) {
            s = _keys.front().scale;
        } else {
            for (size_t i = 1; i < _keys.size(); ++i) {
                if (at <= _keys[i].time) {
                    const ScaleKey& a = _keys[i - 1];
                    const ScaleKey& b = _keys[i];
                    float span = b.time - a.time;
                    // For PopIn(0.35) at 0.28 s the keys are those at 0.21 and 0.35, so u is 0.5
                    // and the scale about 1.075.
                    float u = span > 0 ? (at - a.time) / span : 1.0f;
                    s = Lerp(a.scale, b.scale, Eased(clip->ease, u));
                    break;
                }
            }
        }
        GetObject().SetLocalScale(s);
    }
    // The callback may fire another trigger; it then owns _playing.
    if (clip->onUpdate) clip->onUpdate(t);
}

AnimationClip Animator::PopIn(float duration, Vec3 to) {
    AnimationClip c;
    c.duration = duration;
    c.scaleKeys = {{0, {0, 0, 0}}, {duration * 0.6f, to * 1.15f}, {duration, to}};
    return c;
}

AnimationClip Animator::Pulse(float duration, float amount, Vec3 base) {
    AnimationClip c;
    c.duration = duration;
    c.scaleKeys = {{0, base}, {duration * 0.4f, base * (1 + amount)}, {duration, base}};
    return c;
}

AnimationClip Animator::ScaleTo(Vec3 target, float duration) {
    AnimationClip c;
    c.duration = duration;
    c.fromCurrentScale = true;
    // The first scale is only a placeholder: SetTrigger overwrites it with the object's scale at
    // that moment.
    c.scaleKeys = {{0, target}, {duration, target}};
    return c;
}

} // namespace octo
