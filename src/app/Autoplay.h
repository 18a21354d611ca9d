#pragma once
// A player for demos and soak runs. It looks at the city as a player looks
// at the screen (stations, lines, counters, the week-end dialog) and acts
// only through pointer gestures played by a GestureDriver, the path a
// script's gestures take: it serves every new station by extending a line or
// drawing a new one (keeping each line from crossing itself and the finger
// clear of other stations), uses every line the city grants, spreads its
// trains over the lines that need them, takes sensible week-end rewards,
// spends station upgrades and carriages, and taps "restart" after a loss.
// Each kind of move is one method, so that a new rule of the game adds one.
// After every gesture it checks the network's rules and counts what it
// broke. Decisions depend only on the seed and on what the game shows, so a
// headless run repeats exactly.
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
class Station;
class UserProgress;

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
    // `progress`: the run's, whose score a lost game is logged with.
    Autoplay(Engine& engine, const UserProgress& progress, ScriptTargets targets, uint64_t seed);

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

    struct Candidate {
        float cost; // world units of distance, and what a move costs on top
        Plan plan;
    };

    GameController* Controller() const;
    // The next move, in the order a player sees to things: a lost game, the
    // week-end dialog, a pause, a station no line serves, spare trains, an
    // idle line, carriages, a station about to fill, a free line.
    std::optional<Plan> Decide(GameController& controller);
    std::optional<Plan> Reward(const GameController& controller);
    std::optional<Plan> UpgradeStation(GameController& controller);
    std::optional<Plan> PlaceTrain(GameController& controller);
    std::optional<Plan> MoveTrain(GameController& controller);
    std::optional<Plan> HangCarriage(GameController& controller);
    // A station no line serves: a line extended to it or a new line out of it.
    std::optional<Plan> Build(GameController& controller);
    // A new line out of a crowded station, when a line and a train are free.
    std::optional<Plan> Relieve(GameController& controller);
    // One of the cheapest candidates.
    std::optional<Plan> Pick(std::vector<Candidate> candidates);
    // Whether the game would refuse the link a-b (no crossing left for the water between).
    bool Refused(const GameController& controller, const Station& a, const Station& b) const;
    // A way for the finger from a line end's marker to `target` that enters
    // no other station on the way: straight, or round the end station through `via`.
    static bool FingerPath(const std::vector<Station*>& stations, const Station& end, Vec2 marker,
                           const Station& target, std::optional<Vec2>& via);
    static Fingerprint Take(const GameController& controller);
    void Check(GameController& controller);
    void Start(Plan plan, double now, std::vector<PointerSample>& out);
    void Finish(double now);
    // Logs the day and score of a game just lost, once per game.
    void NoteLoss(const GameController& controller);

    Engine& _engine;
    const UserProgress& _progress;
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
