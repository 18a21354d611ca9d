#pragma once
// "Paused" on screen whenever game time stands still by the player's choice
// or because the window went to the background, so a frozen map is never
// mistaken for a stuck one. Not while the week-end dialog or the game-over
// card explain the stop themselves.
//
// A game resumed from the menu's Continue starts paused: the player may not
// be looking yet. It goes on at the first tap on the play button, Space, or
// the map.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace octo {

class UserProgress;
class Text;

class PausedLabel : public Component {
public:
    // Set in the scene: the player's progress.
    UserProgress* Progress = nullptr;
    static constexpr const char* kWording = "Paused";

    Text* Label = nullptr;
    // Set in the scene: true while something else holds the game (a dialog, a lost game).
    std::function<bool()> Held;

    bool Shown() const { return _shown; }
    bool WaitingForFirstTap() const { return _waiting; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    bool _started = false;
    bool _waiting = false;
    bool _wasPressed = false;
    bool _shown = false;
};

} // namespace octo
