#pragma once
// The sounds of one game: watches the controller (stations appearing, lines
// built or cleared, gestures refused at a station, countdowns entering their
// last seconds, trains delivering, the week's end, the game lost) and raises
// cues on the sound board. Other parts of the scene may raise their own cues
// through Cues(). M mutes and unmutes; the choice is kept in the store.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace octo {

class GameController;
class Locomotive;
class SoundBoard;
class SoundCues;
class Station;
class Text;
class UpgradeHandler;

class CitySounds : public Component {
public:
    GameController* Game = nullptr;     // set in the scene
    UpgradeHandler* Upgrades = nullptr; // optional: the week's end is when its dialog opens
    Text* MutedLabel = nullptr;         // optional: shown while the sound is off

    CitySounds();
    ~CitySounds() override;

    SoundCues& Cues();
    SoundBoard& Board();
    void ToggleMuted();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Hook {
        const void* source; // the station or train
        Subscription subscription;
    };
    void Watch(Station& station);
    void Watch(Locomotive& train);
    void Unhook(const void* source);
    void UnhookAll();
    // The state the next frame is compared with; true once seen.
    void Observe(bool raise);

    std::unique_ptr<SoundBoard> _board;
    std::vector<Hook> _hooks;
    std::vector<size_t> _lineStations; // stations per line, by line number
    size_t _stations = 0;
    bool _seen = false;
    bool _gameOver = false;
    bool _choosing = false;
    GameController* _wired = nullptr;
    Subscription _added, _removed;
};

} // namespace octo
