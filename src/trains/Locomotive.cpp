/*
 * Drives a train as a loop of legs. SetStation puts it on a line and starts the first leg, either
 * resumed from a save or chosen by MoveToNextStation. StartMove hands the way to the Move routine,
 * which may hold briefly before StartLeg sets the tween going. The tween's completion calls
 * Arrive, which makes the next station the current one and departs again, until no next station is
 * found. The handler keeps direction, stations and passengers; the train keeps the ends and way of
 * its leg, from which GetState builds a save.
 */
#include "trains/Locomotive.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/pools/Passenger.h"
#include "game/pools/PassengersFactory.h"
#include "lines/Line.h"
#include "lines/LinePositionsGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "stations/Connection.h"
#include "stations/LayoutGroup.h"
#include "stations/Station.h"
#include "trains/SavedTrainCheck.h"

namespace octo {
namespace {

Vec3 Flat(Vec3 p) {
    return {p.x, p.y, 0};
}

// Sums the straight pieces between neighbouring points; a path of fewer than two points has length
// 0.
float PathLength(const std::vector<Vec3>& path) {
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec3 d{path[i].x - path[i - 1].x, path[i].y - path[i - 1].y, path[i].z - path[i - 1].z};
        length += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    return length;
}

} // namespace

Locomotive::Locomotive(int32_t maxPassengers, float speed)
    : MaxPassengers(maxPassengers), Speed(speed),
      _handler(std::make_unique<LocomotiveHandler>(*this, maxPassengers)) {}

Locomotive::~Locomotive() = default;

Rgba Locomotive::Color() const {
    return BodySprite ? BodySprite->Color() : Rgba::White();
}

bool Locomotive::IsTravelling() const {
    return GetEngine().Tweens().IsActive(_tween);
}

// --- placement -------------------------------------------------------------------

void Locomotive::SetStation(StationModel& station, Line& line, const LocomotiveState* state,
                            const StationIndex& stations) {
    StopLeg(); // nothing runs on a fresh train; a placed one is placed anew
    _handler->Init(line, Direction::Forward);
    if (BodySprite) BodySprite->SetColor(line.Color());
    if (CarriageSprite) CarriageSprite->SetColor(line.Color());
    _currentLine = &line;
    _currentStation = &station;
    if (state) {
        // Resumes where the save left it: no alighting, boarding or events.
        SetState(*state, stations);
        // GetPath returns the way SetState has just put into _path, or draws a new one when the
        // save held fewer than two points. The resumed leg can be held like a fresh one.
        StartMove(GetPath());
        return;
    }
    GetObject().SetLocalPosition(Flat(station.Position()));
    MoveToNextStation(false);
}

bool Locomotive::AddCarriage() {
    if (_carriages >= kMaxCarriages) return false;
    SetCarriages(_carriages + 1);
    return true;
}

void Locomotive::SetCarriages(int32_t carriages) {
    _carriages = carriages;
    _handler->SetCarriages(carriages);
    if (CarriageSprite) CarriageSprite->GetObject().SetActive(carriages > 0);
    if (PassengersLayout) PassengersLayout->Refresh();
}

// Expects the current line and station to be set already, since ResumeWay works on them. Ids that
// the index cannot find are left out of the handler's stations. The passengers listed in the state
// are not put aboard here.
void Locomotive::SetState(const LocomotiveState& state, const StationIndex& stations) {
    MaxPassengers = state.maxPassengers;
    SetCarriages(state.carriages);
    _nextStation = state.nextStationID < 0 ? nullptr : stations.Find(state.nextStationID);
    GetObject().SetLocalPosition(state.position);
    GetObject().SetLocalRotation(state.rotation);
    _handler->Direction = state.direction == 1 ? Direction::Back : Direction::Forward;
    _handler->Stations.clear();
    for (int32_t id : state.stations)
        if (StationModel* s = stations.Find(id)) _handler->Stations.push_back(s);
    _pathPoint = 0;
    // Kept until Arrive clears it, so that this one leg follows the saved way instead of a newly
    // drawn one.
    _path = state.path;
    if (_nextStation) _handler->ResumeWay(*_currentLine, *_nextStation);
}

void Locomotive::ReplaceToStation(StationModel& station, Line& line) {
    // A restored way still stored here would otherwise be taken by GetPath for the first leg from
    // the new station.
    _path.clear();
    _pathPoint = 0;
    // The old line's way this train kept drawn is no longer its concern.
    if (_currentLine && _currentLine != &line) _handler->ClearTempWay(*_currentLine);
    SetStation(station, line, nullptr, {});
}

// A leg lives in two handles, the routine that may still be holding and the tween that moves the
// train, so both have to be killed before the train is placed anew.
void Locomotive::StopLeg() {
    TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(_tween);
    tweens.Kill(_move); // a held leg must not start after all
    _tween = {};
    _move = {};
}

// --- departure and the leg -----------------------------------------------------------

void Locomotive::MoveToNextStation(bool arrived) {
    Line& line = *_currentLine;
    // A line with fewer than two stations has nowhere to go, so the handler is not asked.
    _nextStation = line.Stations().size() < 2 ? nullptr : _handler->GetNextStation(line, *_currentStation);
    _handler->CheckForRightWay(line, *_currentStation, [this] {
        AriveToStation.Raise();
        AriveToStation.Clear();
    });
    // The current station is emptied before the events, so a subscriber asking for GetState gets
    // none. Those waiting for an arrival are told as well, ahead of NoWay, because this train will
    // not arrive again by itself.
    if (!_nextStation) {
        _currentStation = nullptr;
        _handler->ClearTempWay(line);
        AriveToStation.Raise();
        NoWay.Raise(*this);
        AriveToStation.Clear();
        return;
    }
    StartMove(GetPath());
    if (arrived)
        _handler->CheckPassengers(line, *_currentStation, [this] { DestinationReached.Raise(); });
    else
        _handler->CheckBoarding(line, *_currentStation);
    // Board hangs a token on the layout without placing it, so the seats are laid out once here,
    // after the passengers have been handled.
    if (PassengersLayout) PassengersLayout->Refresh();
    PassengersUpdated.Raise();
}

// A restored way of two or more points wins; a single point cannot make a leg and counts as none.
// The result is empty when the line or either end is missing.
std::vector<Vec3> Locomotive::GetPath() const {
    if (_path.size() > 1) return _path;
    if (!_currentStation || !_nextStation || !_currentLine) return {};
    return LinePositionsGenerator::GetPositions(*_currentStation, *_nextStation, *_currentLine,
                                                ConnectionType::Any);
}

void Locomotive::StartMove(std::vector<Vec3> path) {
    // The leg begins at the departure: a save during the hold must not read
    // the waypoint count of the leg before and cut the bend ahead.
    _pathPoint = 0;
    // Copied before the path is moved into the routine, because SavePath may need it during the
    // hold as well as on the way.
    _legPath = path;
    _move = GetEngine().Tweens().Start(Move(std::move(path))).LinkTo(GetObject());
}

// Takes the path by value: the routine outlives the call that starts it and needs its own copy
// across the wait. The spacing is checked once, so after the hold the leg starts even if the other
// train is still close.
Routine Locomotive::Move(std::vector<Vec3> path) {
    if (MustHold()) co_await WaitSeconds{delay};
    StartLeg(path);
}

bool Locomotive::MustHold() const {
    if (!_currentLine) return false;
    const Vec3 here = GetObject().LocalPosition();
    for (const Locomotive* other : _currentLine->Locomotives()) {
        if (!other || other == this || other->Handler().Direction != _handler->Direction) continue;
        const Vec3 there = other->GetObject().LocalPosition();
        const float dx = there.x - here.x;
        const float dy = there.y - here.y;
        if (std::sqrt(dx * dx + dy * dy) < width) return true;
    }
    return false;
}

void Locomotive::StartLeg(const std::vector<Vec3>& path) {
    _pathPoint = 0;
    // Without a path no tween starts, and so no Arrive follows.
    if (path.empty()) return;
    GetObject().SetLocalPosition(Flat(path.front()));
    // A way 3 units long at speed 1.5 takes 2 seconds. A speed of 0 or less gives duration 0
    // instead of a division by zero.
    const float duration = Speed > 0 ? PathLength(path) / Speed : 0.0f;
    PathOptions options;
    options.ease = Ease::InOutSine;
    options.onWaypoint = [this](int index) { _pathPoint = index; };
    options.orientToPath = true;
    options.lookAhead = 0.01f;
    options.forward = {1, 0}; // the body's length lies along local x
    _tween = GetEngine().Tweens().MoveAlongPath(GetObject(), path, duration, options).OnComplete([this] {
        Arrive();
    });
}

void Locomotive::Arrive() {
    // The way just travelled must go, or GetPath would return it again for the next leg.
    _path.clear();
    _currentStation = _nextStation;
    if (!_currentStation) return;
    GetObject().SetLocalPosition(Flat(_currentStation->Position()));
    MoveToNextStation(true);
}

// --- passengers -------------------------------------------------------------------

void Locomotive::AddPassenger(int32_t targetStation) {
    // Finding the pools walks the scene: once per train is enough.
    if (!_factory) _factory = &PassengersFactory::Of(GetScene());
    Passenger* token = _factory->GetPassenger(targetStation, ColorType::Light);
    // Without a token nobody boards, neither in the layout nor in the handler's list.
    if (!token) return;
    if (PassengersLayout) PassengersLayout->AddItem(token->GetObject());
    _handler->AddPassenger(*token);
}

void Locomotive::Board(Passenger& token) {
    token.SetColor(ColorType::Light);
    token.GetObject().SetParent(PassengersLayout ? &PassengersLayout->GetObject() : &GetObject(), false);
    _handler->AddPassenger(token);
}

void Locomotive::ReturnPassengers() {
    for (Passenger* p : _handler->Passengers)
        p->Return();
    // The tokens now belong to their pools again, so the handler must not keep pointers to them.
    _handler->Passengers.clear();
}

// --- the line edited under the train ---------------------------------------------

void Locomotive::OnLineChanged(std::function<void()> onComplete) {
    // Edits made before the next arrival add up: their callbacks run together at that arrival and
    // are then dropped.
    AriveToStation.SubscribeForever(std::move(onComplete));
    if (_currentLine && _currentStation) _handler->PaveTheWay(*_currentLine, *_currentStation, _nextStation);
}

bool Locomotive::OnWay() const {
    if (!_currentStation || !_currentLine) return false;
    const auto& stations = _currentLine->Stations();
    if (std::find(stations.begin(), stations.end(), _currentStation) == stations.end()) return false;
    if (std::find(stations.begin(), stations.end(), _nextStation) == stations.end()) return false;
    // Both stations may still be on the line without being neighbours, for instance after one was
    // inserted between them, so a link of this very line has to join them.
    const auto& links = _currentStation->Handler().Connections();
    return std::any_of(links.begin(), links.end(),
                       [&](const auto& c) { return c->Line == _currentLine && c->Station == _nextStation; });
}

bool Locomotive::OnWay(const StationModel& station1, const StationModel& station2) const {
    return (_currentStation == &station1 && _nextStation == &station2) ||
           (_currentStation == &station2 && _nextStation == &station1);
}

// --- saving ----------------------------------------------------------------------------

std::optional<LocomotiveState> Locomotive::GetState() const {
    if (!_currentStation) return std::nullopt;
    LocomotiveState state;
    state.currentStationId = _currentStation->StationId();
    state.nextStationID = _nextStation ? _nextStation->StationId() : -1;
    state.direction = static_cast<int32_t>(_handler->Direction);
    state.position = GetObject().Position();
    state.anchoredPosition = Flat(GetObject().LocalPosition());
    state.rotation = GetObject().LocalRotation();
    state.maxPassengers = MaxPassengers;
    state.carriages = _carriages;
    state.passengers.reserve(_handler->Passengers.size());
    for (const Passenger* p : _handler->Passengers)
        state.passengers.push_back(p->TargetStationType);
    state.path = SavePath();
    // The handler's stations are saved only along with a path.
    if (!state.path.empty()) state.stations.reserve(_handler->Stations.size());
    if (!state.path.empty())
        for (const StationModel* s : _handler->Stations)
            state.stations.push_back(s->StationId());
    return state;
}

std::vector<Vec3> Locomotive::SavePath() const {
    // The way the leg set off on (a restored one included), which the
    // waypoint count refers to: the line may have been edited under the train
    // since, and the save must go on from where it is drawn, the same way.
    std::vector<Vec3> path = _legPath;
    if (path.size() < 2 && _currentStation && _nextStation && _currentLine)
        path = LinePositionsGenerator::GetPositions(*_currentStation, *_nextStation, *_currentLine,
                                                    ConnectionType::Any);
    if (path.empty()) return path;
    const Vec3 here = Flat(GetObject().LocalPosition());
    // Before the first waypoint the train's place replaces the start and the bends stay: on (0,0),
    // (2,0), (2,3) a train at (1,0) saves (1,0), (2,0), (2,3). Past the bend, at (2,1), it saves
    // just (2,1) and (2,3).
    if (_pathPoint <= 0) {
        path.front() = here;
        return path;
    }
    return {here, path.back()};
}

} // namespace octo
