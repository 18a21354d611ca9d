#pragma once
// A simple player for demos and soak runs. It looks at the city as a player
// looks at the screen (stations, lines, counters, the week-end dialog) and
// acts only through pointer gestures played by a GestureDriver, the path a
// script's gestures take: it draws lines between nearby stations of
// different kinds, extends lines to stations no line serves, drags spare
// trains onto lines, takes a week-end reward, drags station upgrades onto the
// fullest station and taps "restart" after a loss. After every gesture it
// checks the network's rules and counts what it broke. Decisions depend only
// on the seed and on what the game shows, so a headless run repeats exactly.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/GestureDriver.h"
#include "app/ScriptTargets.h"
#include "platform/math/Random.h"

namespace octo {

class Engine;
class GameController;

class Autoplay {
public:
    struct Figures {
        double played = 0; // run-clock seconds
        int64_t gestures = 0;
        int64_t edits = 0;  // gestures that changed the network or the counters
        int64_t checks = 0; // times the rules were checked
        int64_t violations = 0;
        int64_t restarts = 0; // games lost and started anew
        int64_t losses = 0;   // games lost
    };

    // `targets` are the same lookups a gesture script uses.
    Autoplay(Engine& engine, ScriptTargets targets, uint64_t seed);

    // Appends the pointer samples of the frame at run-clock time `now`, which
    // never decreases.
    void Advance(double now, std::vector<PointerSample>& out);

    const Figures& GetFigures() const { return _figures; }
    // "autoplay: 61.0 s played, 14 gestures, 9 edits, 0 invariant violations, 0 restarts"
    std::string Summary() const;

private:
    struct Plan {
        Gesture gesture;
        std::string key;  // names the move, to give up on one that changes nothing
        bool edit = true; // false for taps on dialogs, which may be ignored while they appear
        bool restart = false;
    };
    // What the counters and lines add up to: a gesture that leaves it as it
    // was did nothing.
    struct Fingerprint {
        int64_t stops = 0, lines = 0, trains = 0, spare = 0, upgrades = 0, maxTrains = 0, carriages = 0;
        friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
    };

    GameController* Controller() const;
    std::optional<Plan> Decide(GameController& controller);
    std::optional<Plan> Reward(const GameController& controller);
    std::optional<Plan> UpgradeStation(GameController& controller);
    std::optional<Plan> PlaceTrain(GameController& controller);
    std::optional<Plan> HangCarriage(GameController& controller);
    std::optional<Plan> Build(GameController& controller);
    static Fingerprint Take(const GameController& controller);
    void Check(GameController& controller);
    void Start(Plan plan, double now, std::vector<PointerSample>& out);
    void Finish(double now);
    // Logs the day and score of a game just lost, once per game.
    void NoteLoss(const GameController& controller);

    Engine& _engine;
    ScriptTargets _targets;
    PointResolver _resolver;
    Random _random;
    std::optional<GestureDriver> _driver;
    std::optional<Plan> _plan;
    Fingerprint _before;
    const GameController* _game = nullptr; // the game the futile moves belong to
    std::set<std::string> _futile;
    bool _checkPending = false;
    bool _lossNoted = false;
    int32_t _score = 0; // the game's score as last seen before a loss resets it
    double _nextMove = 0;
    double _nextCheck = 0;
    double _nextReport = 10.0; // the first report
    Figures _figures;
};

} // namespace octo
