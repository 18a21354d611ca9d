#pragma once
// The one-line hint of a player's first game, "drag from a station to
// another", shown until the first line is built. Once a line has been built
// in any game the store remembers it and the hint never shows again.
#include "platform/core/Component.h"

namespace octo {

class GameController;
class Text;

class FirstLineHint : public Component {
public:
    // Integer key: 1 once the player has built a line.
    static constexpr const char* DoneKey = "FirstLineBuilt";

    GameController* Game = nullptr; // set in the scene
    Text* Label = nullptr;          // set in the scene: the hint itself

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Hide();
    bool _done = false;
};

} // namespace octo
