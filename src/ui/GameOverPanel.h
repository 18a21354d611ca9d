#pragma once
// The panel shown when the game is lost. It first rings the station that was
// overcrowded for too long, alone on the stopped map, then dims the map and
// shows the card: the final score and the ways out (play the city again, or
// go to the menu), beside the station rather than over it. The reveal runs on real time, since game time
// stands still once the game is lost.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class UserProgress;
class Text;
class Image;
class SpriteRenderer;

class GameOverPanel : public Component {
public:
    // Set in the scene: the player's progress.
    UserProgress* Progress = nullptr;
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
    // Moves the card aside when it would hide the failed station, and the
    // view too when the card leaves too little room, so the player sees
    // which station it was next to the score.
    void KeepStationClear();

    SpriteRenderer* _ring = nullptr; // on the failed station, owned by it
    Object* _station = nullptr;
    std::weak_ptr<const void> _stationAlive;
    std::optional<Vec3> _viewRest; // the camera's place before it made room
    double _shownAt = 0;
    bool _showing = false;
    bool _revealed = false;
};

} // namespace octo
