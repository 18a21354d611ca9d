#pragma once
// One train: runs back and forth along its line, station to station, one
// eased leg at a time along the drawn polyline, carrying passenger tokens.
// At every station its handler picks the next station and lets passengers
// off and on; a train that finds no next station reports it and is taken off
// by the game controller. It also relays drags made on it, answers the line
// builder's questions about the leg it is travelling, and saves and restores
// itself with the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/save/LocomotiveState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/PointerHandlers.h"
#include "platform/math/Math.h"
#include "platform/tween/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "stations/StationIndex.h"
#include "trains/LocomotiveHandler.h"

namespace octo {

class LayoutGroup;
class Passenger;
class PassengersFactory;
class SpriteRenderer;
class StationModel;
class Line;

class Locomotive : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Spacing and length of the hold before a leg, when another train of the
    // line heading the same way stands this close.
    static constexpr float width = 0.75f;
    static constexpr float delay = 0.2f;

    // One per passenger looked at on arrival; the score counts them.
    Event<> DestinationReached;
    // One per passenger who got off at a station of the kind it wanted.
    Event<> PassengerDelivered;
    // After every departure that has a next station.
    Event<> PassengersUpdated;
    Event<Locomotive&> NoWay;
    // One-shot: raised at the next arrival at a working station of the line
    // (or when no way is found), then emptied.
    Event<> AriveToStation;
    Event<PointerEvent&, Locomotive&> BeginDrag;
    Event<PointerEvent&> Drag;
    Event<PointerEvent&> EndDrag;

    // Set in the train's template.
    SpriteRenderer* BodySprite = nullptr;
    LayoutGroup* PassengersLayout = nullptr;
    int32_t MaxPassengers;
    float Speed; // world units per second of game time, on average over a leg
    // The second car, shown once the train takes a carriage (template data).
    SpriteRenderer* CarriageSprite = nullptr;

    explicit Locomotive(int32_t maxPassengers = 6, float speed = 1.5f);
    ~Locomotive() override;

    // Puts a new train on `line` at `station`, or resumes a saved one
    // (`state`; `stations` resolves its saved ids).
    void SetStation(StationModel& station, Line& line, const LocomotiveState* state,
                    const StationIndex& stations);
    // Abandons the current leg and starts afresh at `station` on `line`,
    // passengers kept.
    void ReplaceToStation(StationModel& station, Line& line);
    // A passenger token aboard wanting station kind targetStation.
    void AddPassenger(int32_t targetStation);
    // A waiting passenger boards with its own token, which is shown aboard
    // from then on; the departure it boards in lays the seats out.
    void Board(Passenger& token);
    // Gives every token aboard back to its pool (the train is taken off).
    void ReturnPassengers();
    // The line was edited under the train: onComplete runs at its next
    // working station, and the old way stays drawn until then.
    void OnLineChanged(std::function<void()> onComplete);
    // The current leg still runs along an existing link of the line.
    bool OnWay() const;
    // The current leg joins these two stations, in either order.
    bool OnWay(const StationModel& station1, const StationModel& station2) const;
    // Hangs a carriage on the train: twice the seats, drawn as a second car.
    // False (nothing changes) when it has the most carriages a train takes.
    bool AddCarriage();
    int32_t Carriages() const { return _carriages; }
    // None once the train has found no way.
    std::optional<LocomotiveState> GetState() const;

    Rgba Color() const;
    LocomotiveHandler& Handler() { return *_handler; }
    const LocomotiveHandler& Handler() const { return *_handler; }
    StationModel* CurrentStation() const { return _currentStation; }
    StationModel* NextStation() const { return _nextStation; }
    Line* CurrentLine() const { return _currentLine; }
    // True while a leg's tween runs (false during the departure hold).
    bool IsTravelling() const;

    void OnBeginDrag(PointerEvent& e) override { BeginDrag.Raise(e, *this); }
    void OnDrag(PointerEvent& e) override { Drag.Raise(e); }
    void OnEndDrag(PointerEvent& e) override { EndDrag.Raise(e); }

private:
    void SetState(const LocomotiveState& state, const StationIndex& stations);
    // arrived: false for a train put down at the station (placed or dropped),
    // which lets nobody off and scores nobody.
    void MoveToNextStation(bool arrived);
    std::vector<Vec3> GetPath() const;
    std::vector<Vec3> SavePath() const;
    void StartMove(std::vector<Vec3> path);
    Routine Move(std::vector<Vec3> path);
    bool MustHold() const;
    void StartLeg(const std::vector<Vec3>& path);
    void Arrive();
    void StopLeg();

    void SetCarriages(int32_t carriages);

    std::unique_ptr<LocomotiveHandler> _handler;
    int32_t _carriages = 0;
    PassengersFactory* _factory = nullptr;
    int32_t _pathPoint = 0;
    StationModel* _currentStation = nullptr;
    Line* _currentLine = nullptr;
    StationModel* _nextStation = nullptr;
    std::vector<Vec3> _path;
    // The way of the current leg as it set off (or was resumed): what a save
    // continues, even after the line's geometry changed under it.
    std::vector<Vec3> _legPath;
    TweenHandle _tween;
    TweenHandle _move;
};

} // namespace octo
