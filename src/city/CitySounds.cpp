/*
 * Raises sound cues for one game from two sources. LateUpdate compares the game's stations, lines,
 * week dialog and end with what it saw the frame before, and event hooks report refused gestures,
 * countdowns and deliveries as they happen. The board is made in Awake, so Cues, Board and
 * ToggleMuted must not be called earlier.
 */
#include "city/CitySounds.h"

#include <algorithm>

#include "city/GameController.h"
#include "game/sound/SoundBoard.h"
#include "game/week/UpgradeHandler.h"
#include "lines/Line.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Text.h"
#include "stations/Station.h"
#include "stations/Timer.h"
#include "trains/Locomotive.h"

namespace octo {

CitySounds::CitySounds() = default;
// Defined here because the header only declares SoundBoard, and the unique_ptr needs the full type
// to destroy it.
CitySounds::~CitySounds() = default;

void CitySounds::Awake() {
    Engine& engine = GetEngine();
    _board = std::make_unique<SoundBoard>(engine.Audio(), engine.Store(), engine.GetTime());
}

void CitySounds::ToggleMuted() {
    _board->ToggleMuted();
    if (MutedLabel) MutedLabel->GetObject().SetActive(_board->Muted());
}

SoundCues& CitySounds::Cues() {
    return *_board;
}

SoundBoard& CitySounds::Board() {
    return *_board;
}

void CitySounds::LateUpdate() {
    // Catches a mute that was changed through Board() rather than ToggleMuted.
    if (MutedLabel && MutedLabel->GetObject().ActiveSelf() != _board->Muted())
        MutedLabel->GetObject().SetActive(_board->Muted());
    if (!OCTO_ASSERT(Game, "the city sounds were never given the game") || !Game->Started()) return;
    if (_wired != Game) {
        UnhookAll();
        _wired = Game;
        _added = Game->Events().Trains.LocomotiveAdded.Subscribe([this](Locomotive& t) { Watch(t); });
        _removed = Game->Events().Trains.LocomotiveRemoved.Subscribe([this](Locomotive& t) { Unhook(&t); });
        // Picks up the trains that existed before the subscription; Watch skips one it already
        // knows.
        for (Locomotive* train : Game->Locomotives())
            Watch(*train);
    }
    // The first look only takes stock: a resumed game makes no sound.
    Observe(_seen);
    _seen = true;
}

void CitySounds::Observe(bool raise) {
    const std::vector<Station*>& stations = Game->Stations();
    // Starts at the first station not yet watched: going from 3 to 5 watches entries 3 and 4, yet
    // raises a single cue below.
    for (size_t i = _stations; i < stations.size(); ++i)
        Watch(*stations[i]);
    if (raise && stations.size() > _stations) _board->Raise(SoundCue::StationAppeared);
    _stations = stations.size();

    const std::vector<Line*> lines = Game->Lines();
    if (_lineStations.size() < lines.size()) _lineStations.resize(lines.size(), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t now = lines[i]->Stations().size();
        // Any growth counts as built, so going from 2 stations to 3 sounds like going from 0 to 2.
        // Shrinking from 3 to 2 is silent; only reaching 0 is a clear.
        if (raise && now > _lineStations[i]) _board->Raise(SoundCue::LineBuilt, lines[i]->LineType());
        if (raise && now == 0 && _lineStations[i] > 0)
            _board->Raise(SoundCue::LineCleared, lines[i]->LineType());
        _lineStations[i] = now;
    }

    const bool choosing = Upgrades && Upgrades->IsChoosing();
    if (choosing && !_choosing && raise) _board->Raise(SoundCue::WeekEnded);
    _choosing = choosing;

    if (Game->IsGameOver() && !_gameOver && raise) _board->Raise(SoundCue::GameOver);
    _gameOver = Game->IsGameOver();
}

void CitySounds::Watch(Station& station) {
    _hooks.push_back(
        {&station, station.Refused.Subscribe([this] { _board->Raise(SoundCue::GestureRefused); })});
    if (!station.Timer) return;
    Event<>& event = station.Timer->LastSecondsBegan;
    _hooks.push_back({&station, event.Subscribe([this] {
                          if (!_gameOver) _board->Raise(SoundCue::CountdownWarning);
                      })});
}

void CitySounds::Watch(Locomotive& train) {
    if (std::any_of(_hooks.begin(), _hooks.end(), [&](const Hook& h) { return h.source == &train; })) return;
    Event<>& event = train.PassengerDelivered;
    _hooks.push_back({&train, event.Subscribe([this] { _board->Raise(SoundCue::PassengerDelivered); })});
}

// Removes one hook, which is enough for a train, since Watch gives it just one; a station may have
// two.
void CitySounds::Unhook(const void* source) {
    auto it = std::find_if(_hooks.begin(), _hooks.end(), [&](const Hook& h) { return h.source == source; });
    if (it != _hooks.end()) _hooks.erase(it);
}

void CitySounds::UnhookAll() {
    _hooks.clear();
    _wired = nullptr;
    _added.Reset();
    _removed.Reset();
    // Back to zero and unseen, so the next look watches every station again without raising a cue.
    _stations = 0;
    _seen = false;
}

} // namespace octo
