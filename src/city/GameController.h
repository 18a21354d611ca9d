#pragma once
// The spine of one game in one city: resumes the saved game or sets up a new
// one, runs the passenger and station loops, owns the stations' and lines'
// lists and the player's counters, ends the game when a station stays
// overcrowded, and saves after every change.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/CityEvents.h"
#include "game/save/ClockState.h"
#include "game/save/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/TweenHandle.h"

namespace octo {

struct LevelProperties;
class Line;
struct ClearedLine;
struct UndoResult;
struct LocomotiveState;
class Locomotive;
class Station;
class StationIndex;
class SpawnController;
class CameraZoom;
class LineBuilder;
class UpgradeHandler;
class UserProgress;
class Clock;
class LocomotiveDragFromLine;

class GameController : public Component {
public:
    // The view widens each time the number of stations reaches a multiple of this.
    static constexpr int32_t maxStationsCount = 10;

    // Scene references, set before the first frame.
    UserProgress* _progress = nullptr;
    SpawnController* _spawnController = nullptr;
    const LevelProperties* _levelProperties = nullptr;
    CameraZoom* _mainCamera = nullptr;
    LineBuilder* _lineBuilder = nullptr;
    UpgradeHandler* _upgradeHandler = nullptr;
    Clock* _clock = nullptr;
    LocomotiveDragFromLine* _locomotiveDragFromLine = nullptr;

    GameController();
    ~GameController() override;

    // The lines, the stock and the running trains as they change; the scene
    // hands them to the interface and the drags, the controller to the builder.
    CityEvents& Events() { return _events; }
    // For the interface, which the scene wires to them: the lines are resumed
    // or laid out (raised once at start-up, before they are drawn), and the
    // game is lost at a station with the score reached.
    Event<> LinesReady;
    Event<int32_t, Station&> GameLost;

    int32_t LocomotivesMax() const { return _locomotivesMax; }
    void SetLocomotivesMax(int32_t value);
    int32_t LocomotivesCount() const { return _locomotivesCount; }
    void SetLocomotivesCount(int32_t value);
    int32_t StationsUpgrade() const { return _stationsUpgrade; }
    void SetStationsUpgrade(int32_t value);
    // Crossings over water in stock: those granted less those the links hold.
    int32_t CrossingsLeft() const;
    // Whether the city has water, so crossings count (and are saved).
    bool UsesCrossings() const;
    int32_t Carriages() const { return _carriages; }
    void SetCarriages(int32_t value);

    const std::vector<Station*>& Stations() const { return _stations; }
    std::vector<Line*> Lines() const;
    bool IsGameOver() const { return _isGameOver; }

    // A waiting passenger at `station` (a random one when null) wanting
    // `targetStation` (a random kind of another station when -1).
    void SpawnPassenger(Station* station = nullptr, int32_t targetStation = -1);
    // The random station spawn of the station loop and of a new game; the
    // kind `avoidKind` is left out of the draw when another one can be drawn.
    void SpawnStation(int avoidKind = -1);
    // One pass of the passenger loop.
    void PassengerTick();

    // A fresh snapshot of the whole game.
    GameState GetGameState() const;
    // Saves the game; many calls in one frame build and write one snapshot.
    void UpdateProgress();

    // A finished edit of a line: save, announce the lines, and give a newly
    // built line its first train while a spare one is left.
    void OnLineBuilt(Line& line);
    // The clear button of a line: the builder takes every station off it.
    // Its trains finish their legs and return to the stock. For a few
    // seconds after, the clear can be taken back.
    void OnLineCleared(Line& line);

    // --- taking a clear back ---------------------------------------------------------
    // Game seconds a clear can be taken back for: they stand still while the
    // game is paused, as the network does, so a pause to think keeps the offer.
    static constexpr float undoSeconds = 5;
    // The line last cleared while its clear can still be taken back, or null.
    const Line* UndoableLine() const;
    float UndoSecondsLeft() const;
    // Puts the line last cleared back as it was, its trains and their
    // passengers where they still run. Refused, with the reason, when the
    // network changed so that the line no longer fits; the offer ends either way.
    UndoResult UndoClear();

    // --- trains ------------------------------------------------------------------
    // A passenger of any train reached a station of its kind.
    Event<> PassengerDelivered;

    // A train on `line` at `station`, new or resumed from `state`; null when
    // no spare train is left.
    // `stations`: the stations by id a resumed `state` names (built from all of them when null).
    Locomotive* SpawnLocomotive(Station& station, Line& line, const LocomotiveState* state = nullptr,
                                const StationIndex* stations = nullptr);
    // A spare train dropped on a line's link: placed at the link's first
    // station, or nothing when no spare is left.
    Locomotive* OnLocomotiveDrop(Station* station, Line* line);
    // A running train dropped on a line's link: it moves there with its
    // passengers and starts afresh at `station`. Nothing without a line or
    // a station of that line.
    void OnLocomotiveDrop(Locomotive& locomotive, Station* station, Line* line);
    void ReplaceLocomotive(Locomotive& locomotive, Station* station, Line* line);
    // A train found no next station: it is taken off and back in the stock.
    void OnLocomotiveNoWay(Locomotive& locomotive);
    // Every running train, line by line.
    std::vector<Locomotive*> Locomotives() const;

    // --- week-end rewards ---------------------------------------------------------------
    // One more train may run.
    void OnLocomotiveUpgrade();
    // A new empty line of the next colour. Returns whether the city still
    // allows another one after it (the line choice is withdrawn when not).
    bool OnLineUpgrade();
    // One more station upgrade in stock.
    void OnStationUpgrade();
    // One more carriage in stock.
    void OnCarriageUpgrade();
    // Two more crossings in stock.
    void OnCrossingUpgrade();
    // A carriage dragged onto a running train: hung on it while one is in
    // stock and the train has room for it; false when nothing changed.
    bool OnCarriageDrop(Locomotive& locomotive);

    // Crossings one Crossing reward adds.
    static constexpr int32_t crossingsPerUpgrade = 2;
    // The line reward of the week-end dialog, which withdraws the line
    // choice once the city allows no more lines.
    void UpdateLines();

    // The widest view a resumed game may have (none without a camera).
    std::optional<float> ViewCeiling() const;

protected:
    int StartOrder() const override { return 0; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    bool LoadState();
    void NewGame();
    void CreateStartLines();
    Line& CreateLine(int type, Rgba color);
    void RegisterStation(Station& station);
    void ResumeTrains(const GameState& game, const StationIndex& stations);
    void WireTrainWays();
    void SaveTrains(GameState& state) const;
    void ForgetTrain(Locomotive& locomotive);
    // Gives a built line that still waits for its free first train one, when
    // a spare is left.
    void GiveFirstTrain(Line& line);
    // The polylines of every drawn link of every line.
    std::vector<std::vector<Vec3>> DrawnLinks() const;
    // Marks the stations that serve no line and have a drawn link passing under them.
    void MarkStationsUnderLines();
    void OnFullStationTimeOver(Station& station);
    // A train of the line last cleared left the game or moved to another line.
    void ForgetClearedTrain(const Locomotive& locomotive, bool left);

    CityEvents _events;
    std::vector<Station*> _stations;
    std::vector<std::unique_ptr<Line>> _lines;
    TweenHandle _spawnPassenger;
    TweenHandle _spawnStations;
    float _savedCameraSize = 0; // the resumed view, saved again when there is no camera
    // The resumed clock when the scene has no clock, so a save keeps it.
    ClockState _clockState{true, 0};
    int32_t _locomotivesCount = 0;
    int32_t _locomotivesMax = 0;
    int32_t _stationsUpgrade = 0;
    int32_t _crossingsGranted = 0;
    int32_t _crossingsShown = -1; // the stock last announced
    int32_t _carriages = 0;
    bool _isGameOver = false;
    // What the controller listens to; each goes with the controller or with
    // what it hears.
    Subscription _progressSubscription;
    Subscription _lineBuiltSubscription;
    Subscription _upgradeSubscriptions[5];
    std::weak_ptr<const void> _lineBuilderAlive; // a quit may come after it is gone
    Subscription _dropFromLineSubscription;
    struct StationSubscriptions {
        Subscription timeOver;
        Subscription upgraded;
    };
    std::vector<StationSubscriptions> _stationSubscriptions;
    struct TrainSubscriptions {
        Locomotive* train;
        Subscription passengers;
        Subscription noWay;
        Subscription delivered;
    };
    std::vector<TrainSubscriptions> _trainSubscriptions;
    // Trains still ending a leg of a line that was emptied under them: they
    // are not the line's trains once it is built again.
    std::vector<Locomotive*> _leavingTrains;
    // The line last cleared, while the clear can be taken back.
    std::unique_ptr<ClearedLine> _cleared;
};

} // namespace octo
