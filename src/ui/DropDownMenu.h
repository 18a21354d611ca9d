#pragma once
// The play speed control: pause, play and double-speed buttons. A press asks
// the progress record to change the speed; the control also follows changes
// made elsewhere (the week-end pause, game over, a key) through the record's
// three state events, and always disables the button of the current state.
// While the speed cannot be changed at all (the week-end choice, a lost game)
// every button looks disabled; the dim in front of them takes the taps.
#include <functional>
#include <memory>
#include <vector>

#include "game/progress/PlayState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"

namespace octo {

class UserProgress;
class Button;

class DropDownMenu : public Component {
public:
    // Set in the scene: the player's progress.
    UserProgress* Progress = nullptr;
    // Set in the scene.
    Button* pauseButton = nullptr;
    Button* playButton = nullptr;
    Button* speedUpButton = nullptr;
    // Set in the scene: true while the speed cannot be changed.
    std::function<bool()> Held;

    State state() const { return _state; }
    void SetState(State state);
    void Play();
    void Pause();
    void SpeedUp();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateButtons();
    void ShowHeld(bool held);

    State _state = State::Play;
    Subscription _play;
    Subscription _pause;
    Subscription _speedUp;
    struct Click {
        Button* button;
        std::weak_ptr<const void> alive; // the button may go first
        Subscription click;
        Rgba normal, pressed; // the button's own colours, given back when no longer held
    };
    std::vector<Click> _clicks;
    bool _held = false;
};

} // namespace octo
