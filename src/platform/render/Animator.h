#pragma once
// Named triggers playing short clips on game time. A clip animates the
// object's local scale through keyframes and/or calls a function with its
// progress (0..1). Firing a trigger replaces the clip that is playing; a
// trigger with no clip only records itself. Clips stop while the time scale
// is 0 (unless RunsWhilePaused) and run faster when it is above 1.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

enum class AnimationEase { Linear, Smooth, OutBack };

struct ScaleKey {
    float time = 0; // seconds from the clip's start
    Vec3 scale = Vec3::One();
};

struct AnimationClip {
    float duration = 0.3f; // seconds of game time; 0 applies the end at once
    // Keys in time order; none: the scale is not touched.
    std::vector<ScaleKey> scaleKeys;
    // The first key takes the scale the object has when the clip starts.
    bool fromCurrentScale = false;
    AnimationEase ease = AnimationEase::Smooth; // between consecutive keys
    std::function<void(float t01)> onUpdate;
};

class Animator : public Component {
public:
    // Feedback to the player's own edits (a pulse, a pop-in) plays on real
    // time while the game is paused, so an edit made then shows at once.
    bool RunsWhilePaused = false;

    void AddClip(const std::string& trigger, AnimationClip clip);
    bool HasClip(const std::string& trigger) const { return _clips.count(trigger) != 0; }
    void SetTrigger(const std::string& trigger);
    const std::string& LastTrigger() const { return _lastTrigger; }
    bool IsPlaying() const { return _playing != nullptr; }

    // Scale 0 -> 1.15 -> 1 of `to`.
    static AnimationClip PopIn(float duration = 0.35f, Vec3 to = Vec3::One());
    // Up by `amount` and back to `base`.
    static AnimationClip Pulse(float duration = 0.3f, float amount = 0.15f, Vec3 base = Vec3::One());
    // From the current scale to `target`, which then stays.
    static AnimationClip ScaleTo(Vec3 target, float duration = 0.2f);

protected:
    void Update() override;

private:
    void Apply(float time);

    // Read by every station's Update in every frame: kept beside the
    // component's own fields.
    const AnimationClip* _playing = nullptr;
    std::map<std::string, AnimationClip> _clips;
    std::vector<ScaleKey> _keys; // the playing clip's keys, first one resolved
    float _time = 0;
    std::string _lastTrigger;
};

} // namespace octo
