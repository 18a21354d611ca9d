#pragma once
// The panel shown when the game is lost. It first rings the station that was
// overcrowded for too long, alone on the stopped map, then dims the map and
// shows the card: the final score and the ways out (play the city again, or
// go to the menu). The reveal runs on real time, since game time stands still
// once the game is lost.
#include <string>

#include "platform/core/Component.h"

namespace octo {

class Text;
class Image;
class SpriteRenderer;

class GameOverPanel : public Component {
public:
    Text* ScoreLabel = nullptr; // set in the scene
    Object* Card = nullptr;     // set in the scene; hidden until the reveal
    Image* Backdrop = nullptr;  // set in the scene: the dim over the map
    // The city's scene, loaded again by the restart button.
    std::string City;
    // Real seconds the failed station is shown before the card.
    float RevealDelay = 1.4f;
    float DimAlpha = 0.55f; // of the backdrop once the card shows

    // `failedStation` (may be null) gets a beating ring until the scene ends.
    void Show(int score, Object* failedStation = nullptr);
    bool CardShown() const { return _revealed; }
    void Restart();
    void ToMenu();

protected:
    void Update() override;

private:
    void Reveal(float seconds);

    SpriteRenderer* _ring = nullptr; // on the failed station, owned by it
    double _shownAt = 0;
    bool _showing = false;
    bool _revealed = false;
};

} // namespace octo
