#pragma once
// The menu's city buttons: each drops the saved game and the current score
// (as the progress record's Reset does) and opens a new game in that city.
#include <string>

#include "platform/core/Component.h"

namespace octo {

class UserProgress;
class PlayButton : public Component {
public:
    // Set in the scene: the player's progress.
    UserProgress* Progress = nullptr;
    void Open(const std::string& city);

    void Madrid() { Open("Madrid"); }
    void London() { Open("London"); }
    void Moscow() { Open("Moscow"); }
    void Milan() { Open("Milan"); }
    void Montreal() { Open("Montreal"); }
    void Detroit() { Open("Detroit"); }
    void Liverpool() { Open("Liverpool"); }
    void Kyoto() { Open("Kyoto"); }
    void Mainz() { Open("Mainz"); }
    void Johannesburg() { Open("Johannesburg"); }
};

// The same new game, from the restart buttons inside a city.
class RestartButton : public PlayButton {};

} // namespace octo
