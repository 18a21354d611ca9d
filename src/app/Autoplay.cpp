#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "city/GameController.h"
#include "city/NetworkCheck.h"
#include "game/level/LevelProperties.h"
#include "game/progress/UserProgress.h"
#include "game/week/Clock.h"
#include "lines/Line.h"
#include "lines/builder/Crossings.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "stations/Station.h"
#include "stations/StationHandler.h"
#include "trains/Locomotive.h"

namespace octo {

namespace {

// A player glances at the map between gestures; the bot too, so that the
// game has a moment to answer each one.
constexpr double kThinkTime = 0.8;
// Trains move between edits: the rules are checked this often as well.
constexpr double kCheckEvery = 5.0;
// How often the figures are logged, so that a killed run leaves its last ones.
constexpr double kReportEvery = 10.0;
constexpr double kDragTime = 0.8;
constexpr double kDropHold = 0.3;
constexpr double kQuickDragTime = 0.25;
constexpr double kQuickDropHold = 0.1;
// Only the nearest few stations count as nearby.
constexpr size_t kChoices = 3;
// More stops than this for each train of a line, and it needs another.
constexpr size_t kStopsPerTrain = 4;
// How much farther a station of the line end's own kind is taken to be.
constexpr float kSameKindCost = 1.5f;

Gesture Tap(ScriptPoint point) {
    Gesture g;
    g.path = {std::move(point)};
    return g;
}

Gesture Drag(ScriptPoint from, ScriptPoint to) {
    Gesture g;
    g.path = {std::move(from), std::move(to)};
    g.duration = kDragTime;
    g.hold = kDropHold;
    return g;
}

bool Upgradable(const Station& station) {
    return station.MaxPassengers() <= Station::maxPassengers;
}

} // namespace

Autoplay::Autoplay(Engine& engine, ScriptTargets targets, uint64_t seed)
    : _engine(engine), _targets(targets), _resolver(MakePointResolver(std::move(targets))), _random(seed) {}

GameController* Autoplay::Controller() const {
    Scene* scene = _engine.ActiveScene();
    return scene ? scene->FindComponent<GameController>() : nullptr;
}

Autoplay::Fingerprint Autoplay::Take(const GameController& controller) {
    Fingerprint f;
    for (const Line* line : controller.Lines()) {
        f.stops += static_cast<int64_t>(line->Stations.size());
        ++f.lines;
    }
    f.trains = static_cast<int64_t>(controller.Locomotives().size());
    f.spare = controller.LocomotivesMax() - controller.LocomotivesCount();
    f.upgrades = controller.StationsUpgrade();
    f.maxTrains = controller.LocomotivesMax();
    f.carriages = controller.Carriages();
    return f;
}

std::optional<Autoplay::Plan> Autoplay::Reward(const GameController& controller) {
    static const char* const kRewards[] = {"upgrade-Locomotive", "upgrade-Line", "upgrade-Station"};
    // A drawn line without a train carries nobody, and one train cannot keep
    // up with many stops: a train comes first then.
    const std::vector<Line*> lines = controller.Lines();
    const bool shortOfTrains = std::any_of(lines.begin(), lines.end(), [](const Line* l) {
        return l->Stations.size() >= 2 &&
               (l->Locomotives.empty() || l->Stations.size() > kStopsPerTrain * l->Locomotives.size());
    });
    auto shown = [&](const std::string& name) { return _targets.uiElement && _targets.uiElement(name); };
    // Out of crossings with the river still to cross: the crossings first.
    if (controller.UsesCrossings() && controller.CrossingsLeft() <= 0 && shown("upgrade-Crossing"))
        return Plan{Tap(UiPoint{"upgrade-Crossing"}), "upgrade-Crossing", false, false};
    const int first = shortOfTrains ? 0 : _random.Range(0, 3);
    for (int k = 0; k < 3; ++k) {
        std::string name = kRewards[(first + k) % 3];
        if (shown(name)) return Plan{Tap(UiPoint{name}), name, false, false};
    }
    // A week that offers none of the three above.
    for (const char* name : {"upgrade-Carrige", "upgrade-Crossing"})
        if (shown(name)) return Plan{Tap(UiPoint{name}), name, false, false};
    return std::nullopt;
}

std::optional<Autoplay::Plan> Autoplay::UpgradeStation(GameController& controller) {
    if (controller.StationsUpgrade() <= 0) return std::nullopt;
    const Station* fullest = nullptr;
    for (const Station* s : controller.Stations()) {
        if (!Upgradable(*s) || _futile.count("upgrade " + std::to_string(s->StationId()))) continue;
        if (!fullest || s->Passengers().size() > fullest->Passengers().size()) fullest = s;
    }
    if (!fullest) return std::nullopt;
    return Plan{Drag(UiPoint{"station-counter"}, StationPoint{fullest->StationId()}),
                "upgrade " + std::to_string(fullest->StationId())};
}

std::optional<Autoplay::Plan> Autoplay::HangCarriage(GameController& controller) {
    if (controller.Carriages() <= 0) return std::nullopt;
    // The fullest train that has no carriage yet.
    const Locomotive* fullest = nullptr;
    int line = 0, index = 0;
    for (const Line* l : controller.Lines())
        for (size_t i = 0; i < l->Locomotives.size(); ++i) {
            const Locomotive* train = l->Locomotives[i];
            const std::string key = "carriage " + std::to_string(l->LineType) + " " + std::to_string(i);
            if (!train || train->Carriages() > 0 || _futile.count(key)) continue;
            if (!fullest || train->Handler().Passengers.size() > fullest->Handler().Passengers.size()) {
                fullest = train;
                line = l->LineType;
                index = static_cast<int>(i);
            }
        }
    if (!fullest) return std::nullopt;
    // Trains move on while the finger travels: a quick drag still meets its train.
    Gesture gesture = Drag(UiPoint{"carriage-counter"}, TrainPoint{line, index});
    gesture.duration = kQuickDragTime;
    gesture.hold = kQuickDropHold;
    return Plan{std::move(gesture), "carriage " + std::to_string(line) + " " + std::to_string(index)};
}

std::optional<Autoplay::Plan> Autoplay::PlaceTrain(GameController& controller) {
    if (controller.LocomotivesMax() - controller.LocomotivesCount() <= 0) return std::nullopt;
    const Line* emptiest = nullptr;
    for (const Line* line : controller.Lines()) {
        if (line->Stations.size() < 2 || _futile.count("train " + std::to_string(line->LineType))) continue;
        if (!emptiest || line->Locomotives.size() < emptiest->Locomotives.size()) emptiest = line;
    }
    if (!emptiest) return std::nullopt;
    const int link = _random.Range(0, static_cast<int>(emptiest->Stations.size()) - 1);
    return Plan{Drag(UiPoint{"locomotive-counter"}, LinkPoint{emptiest->LineType, link}),
                "train " + std::to_string(emptiest->LineType)};
}

std::optional<Autoplay::Plan> Autoplay::Build(GameController& controller) {
    struct Candidate {
        float cost;
        Plan plan;
    };
    std::vector<Candidate> candidates;
    std::vector<const Station*> unserved;
    for (const Station* s : controller.Stations())
        if (s->Lines().empty()) unserved.push_back(s);
    if (unserved.empty()) return std::nullopt;

    const std::vector<Line*> lines = controller.Lines();
    // A link over water with no crossing left would be refused.
    const Water* water = controller.UsesCrossings() ? &controller._levelProperties->Water : nullptr;
    const bool noCrossing = water && controller.CrossingsLeft() <= 0;
    auto refused = [&](const Station* a, const Station* b) {
        return noCrossing && NeedsCrossing(*water, *a, *b);
    };
    auto consider = [&](float cost, std::string key, Gesture gesture) {
        if (_futile.count(key) == 0) candidates.push_back({cost, Plan{std::move(gesture), std::move(key)}});
    };
    // Extending a line: a station of another kind than the end is worth the
    // detour; one of the same kind still gets served, at a higher cost.
    for (const Line* line : lines) {
        if (line->Stations.size() < 2 || line->Stations.front() == line->Stations.back()) continue;
        for (int end = 0; end < 2; ++end) {
            const Station* last = end == 0 ? line->Stations.front() : line->Stations.back();
            for (const Station* s : unserved) {
                if (refused(last, s)) continue;
                const float sameKind = s->StationType() == last->StationType() ? kSameKindCost : 1.0f;
                consider(sameKind * Distance(last->Position(), s->Position()),
                         "extend " + std::to_string(line->LineType) + " " + std::to_string(end) + " " +
                             std::to_string(s->StationId()),
                         Drag(MarkerPoint{line->LineType, end}, StationPoint{s->StationId()}));
            }
        }
    }
    // A new line without a spare train stands idle until a week-end reward,
    // so it is drawn only when no line can be extended instead.
    const bool spare = controller.LocomotivesMax() > controller.LocomotivesCount();
    const bool freeLine =
        (spare || candidates.empty()) &&
        std::any_of(lines.begin(), lines.end(), [](const Line* l) { return l->Stations.empty(); });
    if (freeLine) {
        for (const Station* a : unserved)
            for (const Station* b : controller.Stations()) {
                if (b == a || b->StationType() == a->StationType() ||
                    static_cast<int32_t>(b->Lines().size()) >= StationHandler::maxLinesCount || refused(a, b))
                    continue;
                consider(Distance(a->Position(), b->Position()),
                         "new " + std::to_string(a->StationId()) + " " + std::to_string(b->StationId()),
                         Drag(StationPoint{a->StationId()}, StationPoint{b->StationId()}));
            }
    }
    if (candidates.empty()) return std::nullopt;
    // Ties keep the order found, so the choice depends only on the game and the seed.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.cost < y.cost; });
    const int pick = _random.Range(0, static_cast<int>(std::min(kChoices, candidates.size())));
    return std::move(candidates[static_cast<size_t>(pick)].plan);
}

std::optional<Autoplay::Plan> Autoplay::Decide(GameController& controller) {
    if (controller.IsGameOver()) return Plan{Tap(UiPoint{"restart"}), "restart", false, true};
    if (auto plan = Reward(controller)) return plan;
    // Paused with no dialog waiting (the window lost focus): play on.
    if (_engine.GetTime().Scale() <= 0) return Plan{Tap(UiPoint{"play"}), "play", false, false};
    if (auto plan = UpgradeStation(controller)) return plan;
    if (auto plan = HangCarriage(controller)) return plan;
    if (auto plan = PlaceTrain(controller)) return plan;
    return Build(controller);
}

void Autoplay::Check(GameController& controller) {
    ++_figures.checks;
    for (const std::string& fault : FindNetworkFaults(controller)) {
        ++_figures.violations;
        LogError() << "autoplay: invariant broken after " << _figures.edits << " edits: " << fault;
    }
}

void Autoplay::Start(Plan plan, double now, std::vector<PointerSample>& out) {
    plan.gesture.at = now;
    GestureScript script;
    script.source = "autoplay";
    script.gestures.push_back(plan.gesture);
    _driver.emplace(std::move(script), _resolver);
    LogDebug() << "autoplay: " << plan.key << " at " << now;
    _plan = std::move(plan);
    ++_figures.gestures;
    if (!_driver->Advance(now, out) || _driver->Finished()) Finish(now);
}

void Autoplay::Finish(double now) {
    if (_driver && _driver->Failed()) LogDebug() << "autoplay: " << _driver->Error();
    _driver.reset();
    _checkPending = true;
    _nextMove = now + kThinkTime;
}

void Autoplay::Advance(double now, std::vector<PointerSample>& out) {
    _figures.played = now;
    if (now >= _nextReport) {
        LogInfo() << Summary();
        _nextReport = now + kReportEvery;
    }
    if (_driver) {
        if (!_driver->Advance(now, out) || _driver->Finished()) Finish(now);
        return;
    }
    GameController* controller = Controller();
    if (!controller) return;
    if (controller != _game) {
        // Another game (a restart or a scene change): its stations are new.
        _game = controller;
        _futile.clear();
        _plan.reset();
        _checkPending = false;
    }
    if (controller->IsGameOver())
        NoteLoss(*controller);
    else {
        _score = UserProgress::Current().Score();
        _lossNoted = false;
    }
    // The frame after a lift: the edit has ended, so the rules must hold.
    if (_checkPending) {
        _checkPending = false;
        if (_plan) {
            if (_plan->restart && !controller->IsGameOver()) {
                ++_figures.restarts;
                _futile.clear();
            }
            if (_plan->edit) {
                if (Take(*controller) == _before)
                    _futile.insert(_plan->key);
                else
                    ++_figures.edits;
            }
            _plan.reset();
        }
        Check(*controller);
        _nextCheck = now + kCheckEvery;
    } else if (now >= _nextCheck) {
        Check(*controller);
        _nextCheck = now + kCheckEvery;
    }
    if (now < _nextMove) return;
    std::optional<Plan> plan = Decide(*controller);
    if (!plan) {
        _nextMove = now + kThinkTime;
        return;
    }
    _before = Take(*controller);
    Start(std::move(*plan), now, out);
}

void Autoplay::NoteLoss(const GameController& controller) {
    if (_lossNoted) return;
    _lossNoted = true;
    ++_figures.losses;
    const int32_t days = controller._clock ? controller._clock->Cycles() : 0;
    LogInfo() << "autoplay: game lost on day " << days << " (week " << days / 7 + 1 << "), score " << _score;
}

std::string Autoplay::Summary() const {
    char played[32];
    std::snprintf(played, sizeof played, "%.1f", _figures.played);
    return "autoplay: " + std::string(played) + " s played, " + std::to_string(_figures.gestures) +
           " gestures, " + std::to_string(_figures.edits) + " edits, " + std::to_string(_figures.violations) +
           " invariant violations, " + std::to_string(_figures.restarts) + " restarts";
}

} // namespace octo
