#pragma once
// The panel shown when the game is lost: the final score and the ways out
// (play the city again, or go to the menu).
#include <string>

#include "platform/core/Component.h"

namespace octo {

class Text;

class GameOverPanel : public Component {
public:
    Text* ScoreLabel = nullptr; // set in the scene
    // The city's scene, loaded again by the restart button.
    std::string City;

    void Show(int score);
    void Restart();
    void ToMenu();
};

} // namespace octo
