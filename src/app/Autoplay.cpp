#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AutoplayMap.h"
#include "city/GameController.h"
#include "city/NetworkCheck.h"
#include "game/level/LevelProperties.h"
#include "game/progress/UserProgress.h"
#include "game/week/Clock.h"
#include "lines/Crossings.h"
#include "lines/Line.h"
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
// Of the moves that cost about as little as the best, one of the first few is taken.
constexpr size_t kChoices = 2;
constexpr float kNearlyBest = 1.15f;
// More stops than this on every line, and another line is worth more than a train.
constexpr size_t kStopsPerLine = 7;
// A finger passing this close to a station's centre enters it (its reach and a margin).
constexpr float kStationClearance = 0.8f;
// The line's own end station: the finger starts at its marker, just outside its reach.
constexpr float kEndClearance = 0.58f;
// How far beside the end station a finger goes round it to reach a station behind.
constexpr float kDetour = 1.3f;
// Costs of a move, in world units of distance:
constexpr float kSameKindCost = 1.5f;    // a station of the line end's own kind, as a factor
constexpr float kNewKindCost = 0.5f;     // a kind the line does not serve yet, as a factor
constexpr float kStopCost = 0.35f;       // each stop the line has already: long lines wait long
constexpr float kNewLineCost = -0.5f;    // a new line with a train of its own, against extending one
constexpr float kIdleLineCost = 3.0f;    // a new line that waits for a train
constexpr float kCrossOtherCost = 1.5f;  // each crossing of another line
constexpr float kCrossOwnCost = 1000.0f; // a line crossing itself: only when nothing else serves
// A station this close to full is worth a station upgrade.
constexpr int32_t kCrowded = 1;

Gesture Tap(ScriptPoint point) {
    Gesture g;
    g.path = {std::move(point)};
    return g;
}

Gesture Drag(std::vector<ScriptPoint> path) {
    Gesture g;
    g.path = std::move(path);
    g.duration = kDragTime;
    g.hold = kDropHold;
    return g;
}

Gesture Drag(ScriptPoint from, ScriptPoint to) {
    return Drag(std::vector<ScriptPoint>{std::move(from), std::move(to)});
}

bool Upgradable(const Station& station) {
    return station.MaxPassengers() <= Station::maxPassengers;
}

bool Drawn(const Line& line) {
    return line.Stations().size() >= 2;
}

bool Crowded(const Station& station) {
    return static_cast<int32_t>(station.Passengers().size()) >= station.MaxPassengers() - kCrowded;
}

size_t Waiting(const Line& line) {
    size_t n = 0;
    for (const Station* s : line.Stations())
        n += s->Passengers().size();
    return n;
}

// How much a line asks for another train: its stops and its waiting
// passengers for each train it has.
float Need(const Line& line) {
    const float load = static_cast<float>(line.Stations().size()) + static_cast<float>(Waiting(line)) / 4.0f;
    return load / static_cast<float>(line.Locomotives().size() + 1);
}

// The drawn links of every line but `except`.
std::vector<Polyline> OtherLinks(const std::vector<Line*>& lines, const Line* except) {
    std::vector<Polyline> links;
    for (const Line* line : lines)
        if (line != except)
            for (Polyline& link : DrawnLinks(*line))
                links.push_back(std::move(link));
    return links;
}

// The link of the line farthest along it from every train already there, so
// that trains spread out instead of running in a bunch.
int SpreadLink(const Line& line) {
    std::vector<float> at;
    for (const Locomotive* train : line.Locomotives()) {
        auto it = std::find(line.Stations().begin(), line.Stations().end(),
                            train ? train->CurrentStation() : nullptr);
        if (it != line.Stations().end()) at.push_back(static_cast<float>(it - line.Stations().begin()));
    }
    int best = 0;
    float farthest = -1;
    for (int i = 0; i + 1 < static_cast<int>(line.Stations().size()); ++i) {
        float nearest = 1e9f;
        for (float a : at)
            nearest = std::min(nearest, std::fabs(static_cast<float>(i) + 0.5f - a));
        if (nearest > farthest) {
            farthest = nearest;
            best = i;
        }
    }
    return best;
}

} // namespace

Autoplay::Autoplay(Engine& engine, const UserProgress& progress, ScriptTargets targets, uint64_t seed)
    : _engine(engine), _progress(progress), _targets(targets),
      _resolver(MakePointResolver(std::move(targets))), _random(seed) {}

GameController* Autoplay::Controller() const {
    Scene* scene = _engine.ActiveScene();
    return scene ? scene->FindComponent<GameController>() : nullptr;
}

Autoplay::Fingerprint Autoplay::Take(const GameController& controller) {
    Fingerprint f;
    for (const Line* line : controller.Lines()) {
        f.stops += static_cast<int64_t>(line->Stations().size());
        ++f.lines;
    }
    f.trains = static_cast<int64_t>(controller.Locomotives().size());
    f.spare = controller.LocomotivesMax() - controller.LocomotivesCount();
    f.upgrades = controller.StationsUpgrade();
    f.maxTrains = controller.LocomotivesMax();
    f.carriages = controller.Carriages();
    return f;
}

bool Autoplay::Refused(const GameController& controller, const Station& a, const Station& b) const {
    // A link over water with no crossing left would be refused.
    if (!controller.UsesCrossings() || controller.CrossingsLeft() > 0) return false;
    return NeedsCrossing(controller._levelProperties->Water, a, b);
}

std::optional<Autoplay::Plan> Autoplay::Reward(const GameController& controller) {
    auto shown = [&](const std::string& name) { return _targets.uiElement && _targets.uiElement(name); };
    if (!shown("upgrade-Locomotive") && !shown("upgrade-Line") && !shown("upgrade-Station") &&
        !shown("upgrade-Carrige") && !shown("upgrade-Crossing"))
        return std::nullopt;
    auto take = [](const std::string& name) { return Plan{Tap(UiPoint{name}), name, false, false}; };
    // Out of crossings with the river still to cross: the crossings first.
    if (controller.UsesCrossings() && controller.CrossingsLeft() <= 0 && shown("upgrade-Crossing"))
        return take("upgrade-Crossing");

    const std::vector<Line*> lines = controller.Lines();
    size_t stops = 0, drawn = 0, free = 0;
    bool idle = false;
    for (const Line* l : lines) {
        if (!Drawn(*l)) {
            free += l->Stations().empty() ? 1 : 0;
            continue;
        }
        ++drawn;
        stops += l->Stations().size();
        idle = idle || l->Locomotives().empty();
    }
    const int32_t spare = controller.LocomotivesMax() - controller.LocomotivesCount();
    std::vector<std::string> order;
    // A drawn line without a train carries nobody.
    if (idle && spare <= 0) order.push_back("upgrade-Locomotive");
    // Long lines keep passengers waiting: another line shortens them.
    if (free == 0 && drawn > 0 && stops >= kStopsPerLine * drawn) order.push_back("upgrade-Line");
    // Otherwise seats, which help everywhere, then the rest.
    for (const char* name :
         {"upgrade-Locomotive", "upgrade-Carrige", "upgrade-Line", "upgrade-Station", "upgrade-Crossing"})
        order.push_back(name);
    for (const std::string& name : order)
        if (shown(name)) return take(name);
    return std::nullopt;
}

std::optional<Autoplay::Plan> Autoplay::UpgradeStation(GameController& controller) {
    if (controller.StationsUpgrade() <= 0) return std::nullopt;
    // Kept for a station about to fill up.
    const Station* fullest = nullptr;
    for (const Station* s : controller.Stations()) {
        if (!Upgradable(*s) || !Crowded(*s) || _futile.count("upgrade " + std::to_string(s->StationId())))
            continue;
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
        for (size_t i = 0; i < l->Locomotives().size(); ++i) {
            const Locomotive* train = l->Locomotives()[i];
            const std::string key = "carriage " + std::to_string(l->LineType()) + " " + std::to_string(i);
            if (!train || train->Carriages() > 0 || _futile.count(key)) continue;
            if (!fullest || train->Handler().Passengers.size() > fullest->Handler().Passengers.size()) {
                fullest = train;
                line = l->LineType();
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
    // A train is kept for each free line, which gets it when it is drawn.
    const std::vector<Line*> lines = controller.Lines();
    const int32_t free = static_cast<int32_t>(
        std::count_if(lines.begin(), lines.end(), [](const Line* l) { return l->Stations().empty(); }));
    if (controller.LocomotivesMax() - controller.LocomotivesCount() <= free) return std::nullopt;
    // The line that needs it most: one without a train first.
    const Line* neediest = nullptr;
    for (const Line* line : controller.Lines()) {
        if (!Drawn(*line) || _futile.count("train " + std::to_string(line->LineType()))) continue;
        if (!neediest || Need(*line) > Need(*neediest)) neediest = line;
    }
    if (!neediest) return std::nullopt;
    return Plan{Drag(UiPoint{"locomotive-counter"}, LinkPoint{neediest->LineType(), SpreadLink(*neediest)}),
                "train " + std::to_string(neediest->LineType())};
}

std::optional<Autoplay::Plan> Autoplay::MoveTrain(GameController& controller) {
    if (controller.LocomotivesMax() - controller.LocomotivesCount() > 0) return std::nullopt;
    // A drawn line without a train takes one from the line that can best spare it.
    const std::vector<Line*> lines = controller.Lines();
    const Line* idle = nullptr;
    for (const Line* line : lines)
        if (Drawn(*line) && line->Locomotives().empty() &&
            !_futile.count("move " + std::to_string(line->LineType())))
            idle = line;
    if (!idle) return std::nullopt;
    const Line* donor = nullptr;
    for (const Line* line : lines)
        if (line->Locomotives().size() >= 2 && (!donor || Need(*line) < Need(*donor))) donor = line;
    if (!donor) return std::nullopt;
    return Plan{Drag(TrainPoint{donor->LineType(), static_cast<int>(donor->Locomotives().size()) - 1},
                     LinkPoint{idle->LineType(), SpreadLink(*idle)}),
                "move " + std::to_string(idle->LineType())};
}

std::optional<Autoplay::Plan> Autoplay::Pick(std::vector<Candidate> candidates) {
    if (candidates.empty()) return std::nullopt;
    // Ties keep the order found, so the choice depends only on the game and the seed.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return x.cost < y.cost; });
    size_t near = 1;
    while (near < std::min(kChoices, candidates.size()) &&
           candidates[near].cost <= candidates[0].cost * kNearlyBest + 0.01f)
        ++near;
    const int pick = _random.Range(0, static_cast<int>(near));
    return std::move(candidates[static_cast<size_t>(pick)].plan);
}

std::optional<Autoplay::Plan> Autoplay::Build(GameController& controller) {
    std::vector<const Station*> unserved;
    for (const Station* s : controller.Stations())
        if (s->Lines().empty()) unserved.push_back(s);
    if (unserved.empty()) return std::nullopt;

    std::vector<Candidate> candidates;
    auto consider = [&](float cost, std::string key, Gesture gesture) {
        if (_futile.count(key) == 0) candidates.push_back({cost, Plan{std::move(gesture), std::move(key)}});
    };
    const std::vector<Line*> lines = controller.Lines();
    const std::vector<Station*>& stations = controller.Stations();
    for (const Line* line : lines) {
        if (!Drawn(*line) || line->Stations().front() == line->Stations().back()) continue;
        const std::vector<Polyline> own = DrawnLinks(*line);
        const std::vector<Polyline> others = OtherLinks(lines, line);
        std::set<int32_t> kinds;
        for (const Station* s : line->Stations())
            kinds.insert(s->StationType());
        for (int end = 0; end < 2; ++end) {
            const Station* last = end == 0 ? line->Stations().front() : line->Stations().back();
            const Vec2 from = last->Position().XY();
            const std::optional<Vec2> marker =
                _targets.marker ? _targets.marker(line->LineType(), end) : std::nullopt;
            if (!marker) continue;
            for (const Station* s : unserved) {
                if (Refused(controller, *last, *s)) continue;
                const Vec2 to = s->Position().XY();
                std::optional<Vec2> via;
                if (!FingerPath(stations, *last, *marker, *s, via)) continue;
                float factor = 1.0f;
                if (s->StationType() == last->StationType()) factor = kSameKindCost;
                if (kinds.count(s->StationType()) == 0) factor = kNewKindCost;
                float cost = factor * Distance(from, to) +
                             kStopCost * static_cast<float>(line->Stations().size()) +
                             kCrossOtherCost * static_cast<float>(CrossingsWith(from, to, others));
                if (CrossingsWith(from, to, own) > 0) cost += kCrossOwnCost;
                std::vector<ScriptPoint> path{MarkerPoint{line->LineType(), end}};
                if (via) path.push_back(WorldPoint{*via});
                path.push_back(StationPoint{s->StationId()});
                consider(cost,
                         "extend " + std::to_string(line->LineType()) + " " + std::to_string(end) + " " +
                             std::to_string(s->StationId()),
                         Drag(std::move(path)));
            }
        }
    }
    // A line crossing itself only when nothing else serves the station; a
    // new line is drawn when a train is free for it (a line of its own
    // serves better than a longer one), or when no line reaches the station
    // cleanly (then a train is moved over).
    const bool clean = std::any_of(candidates.begin(), candidates.end(),
                                   [](const Candidate& c) { return c.cost < kCrossOwnCost; });
    const bool spare = controller.LocomotivesMax() > controller.LocomotivesCount();
    const bool freeLine =
        std::any_of(lines.begin(), lines.end(), [](const Line* l) { return l->Stations().empty(); });
    if (freeLine && (spare || !clean)) {
        const std::vector<Polyline> all = OtherLinks(lines, nullptr);
        for (const Station* a : unserved)
            for (const Station* b : stations) {
                if (b == a || b->StationType() == a->StationType() ||
                    static_cast<int32_t>(b->Lines().size()) >= StationHandler::maxLinesCount ||
                    Refused(controller, *a, *b))
                    continue;
                const Vec2 from = a->Position().XY(), to = b->Position().XY();
                if (!PathClear({from, to}, stations, {a, b}, kStationClearance)) continue;
                // Two stations served at once are worth a longer line.
                const float both = b->Lines().empty() ? 0.7f : 1.0f;
                consider(both * Distance(from, to) + (spare ? kNewLineCost : kIdleLineCost) +
                             kCrossOtherCost * static_cast<float>(CrossingsWith(from, to, all)),
                         "new " + std::to_string(a->StationId()) + " " + std::to_string(b->StationId()),
                         Drag(StationPoint{a->StationId()}, StationPoint{b->StationId()}));
            }
    }
    return Pick(std::move(candidates));
}

bool Autoplay::FingerPath(const std::vector<Station*>& stations, const Station& end, Vec2 marker,
                          const Station& target, std::optional<Vec2>& via) {
    const Vec2 centre = end.Position().XY(), to = target.Position().XY();
    auto clear = [&](const Polyline& path) {
        if (!PathClear(path, stations, {&end, &target}, kStationClearance)) return false;
        // The end station itself: entering it again would shorten the line.
        for (size_t i = 1; i < path.size(); ++i)
            if (DistanceToSegment(centre, path[i - 1], path[i]) < kEndClearance) return false;
        return true;
    };
    via.reset();
    if (clear({marker, to})) return true;
    // A station behind the end: the finger goes round the end station.
    const Vec2 away = (marker - centre).Normalized();
    const Vec2 side{-away.y, away.x};
    for (float sign : {1.0f, -1.0f}) {
        const Vec2 round = centre + away * kDetour + side * (sign * kDetour);
        if (clear({marker, round, to})) {
            via = round;
            return true;
        }
    }
    return false;
}

std::optional<Autoplay::Plan> Autoplay::Relieve(GameController& controller) {
    // A free line and a train for it: a new line out of the most crowded
    // station to the nearest station of another kind it does not reach yet.
    const std::vector<Line*> lines = controller.Lines();
    if (std::none_of(lines.begin(), lines.end(), [](const Line* l) { return l->Stations().empty(); }))
        return std::nullopt;
    const bool spare = controller.LocomotivesMax() > controller.LocomotivesCount();
    const bool donor =
        std::any_of(lines.begin(), lines.end(), [](const Line* l) { return l->Locomotives().size() >= 2; });
    if (!spare && !donor) return std::nullopt;
    const std::vector<Station*>& stations = controller.Stations();
    const std::vector<Polyline> all = OtherLinks(lines, nullptr);
    std::vector<Candidate> candidates;
    for (const Station* a : stations) {
        if (static_cast<int32_t>(a->Lines().size()) >= StationHandler::maxLinesCount) continue;
        for (const Station* b : stations) {
            if (b == a || b->StationType() == a->StationType() ||
                static_cast<int32_t>(b->Lines().size()) >= StationHandler::maxLinesCount ||
                Refused(controller, *a, *b))
                continue;
            const bool shared = std::any_of(a->Lines().begin(), a->Lines().end(), [&](const LineStops* l) {
                return std::find(b->Lines().begin(), b->Lines().end(), l) != b->Lines().end();
            });
            const Vec2 from = a->Position().XY(), to = b->Position().XY();
            if (shared || !PathClear({from, to}, stations, {a, b}, kStationClearance)) continue;
            const std::string key =
                "relieve " + std::to_string(a->StationId()) + " " + std::to_string(b->StationId());
            if (_futile.count(key)) continue;
            candidates.push_back(
                {Distance(from, to) - 0.5f * static_cast<float>(a->Passengers().size()) +
                     kCrossOtherCost * static_cast<float>(CrossingsWith(from, to, all)),
                 Plan{Drag(StationPoint{a->StationId()}, StationPoint{b->StationId()}), key}});
        }
    }
    return Pick(std::move(candidates));
}

std::optional<Autoplay::Plan> Autoplay::Decide(GameController& controller) {
    if (controller.IsGameOver()) return Plan{Tap(UiPoint{"restart"}), "restart", false, true};
    if (auto plan = Reward(controller)) return plan;
    // Paused with no dialog waiting (the window lost focus): play on.
    if (_engine.GetTime().Scale() <= 0) return Plan{Tap(UiPoint{"play"}), "play", false, false};
    // A station no line serves fills up for sure: it comes first.
    if (auto plan = Build(controller)) return plan;
    // A free line and a spare train: every line the city grants is used.
    if (controller.LocomotivesMax() > controller.LocomotivesCount())
        if (auto plan = Relieve(controller)) return plan;
    if (auto plan = PlaceTrain(controller)) return plan;
    if (auto plan = MoveTrain(controller)) return plan;
    if (auto plan = HangCarriage(controller)) return plan;
    if (auto plan = UpgradeStation(controller)) return plan;
    return Relieve(controller);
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
        _score = _progress.Score();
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
