#pragma once
// What a station is to the rules, apart from how it looks or answers a
// finger: its kind and id, its place, the lines calling at it, its books of
// links and ports (StationHandler), the passengers waiting there, its
// capacity and upgrade, and whether it is full. Route search, trains and
// saving read and change a station through this; the scene component that
// shows it (`Station`) builds on it and follows its changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/save/StationState.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "stations/NetworkPart.h"
#include "stations/StationHandler.h"

namespace octo {

class LineStops;
class Passenger;

class StationModel {
public:
    static constexpr int32_t maxPassengers = 5;      // starting capacity
    static constexpr int32_t maxPassengersDelta = 3; // capacity added by the upgrade

    // A passenger joined the queue, or left it (its token is elsewhere by
    // then); whoever shows the station lays the tokens out and runs the
    // countdown by these.
    Event<Passenger&> PassengerAdded;
    Event<Passenger&> PassengerLeft;

    StationModel();
    StationModel(const StationModel&) = delete;
    StationModel& operator=(const StationModel&) = delete;
    virtual ~StationModel();

    // Kind, id, place (local to the stations' parent) and countdown length
    // (seconds) of a new station.
    void Init(int32_t id, int32_t type, Vec3 position, float countdown);

    // The books of links and ports, made with the station and bound to it.
    StationHandler& Handler() { return *_handler; }
    const StationHandler& Handler() const { return *_handler; }
    // Index of the station's kind in the level's list of kinds.
    int32_t StationType() const { return *_stationType; }
    // Unique within a game; the station's index in the game's list.
    int32_t StationId() const { return _stationId; }
    // Relative to the stations' parent.
    Vec3 Position() const { return _position; }
    // Lines calling here, in the order added, no duplicates.
    const std::vector<LineStops*>& Lines() const { return *_lines; }
    // Waiting passengers in arrival order.
    const std::vector<Passenger*>& Passengers() const { return _passengers; }
    float FullStationDuration() const { return _fullStationDuration; }
    int32_t MaxPassengers() const { return _maxPassengers; }
    bool IsUpgraded() const { return _maxPassengers > maxPassengers; }
    // As many waiting as the station holds: its countdown runs.
    bool IsFull() const { return static_cast<int32_t>(_passengers.size()) >= _maxPassengers; }
    // Moves on whenever a port entry comes, goes or is set aside, so that the
    // view need not walk the entries in every frame to see whether they did.
    uint32_t PortsVersion() const { return _portsVersion; }

    // Route search from here: the number of stations on the shortest chain
    // of links to the nearest station that is of kind stationType or lies on
    // a line calling at one, both ends counted (1 when this station
    // qualifies); -1 when none can be reached. startStation is taken to
    // precede this station; line only labels the first step.
    int32_t GetPath(const StationModel* startStation, const LineStops* line, int32_t stationType) const;

    // False when the line already calls here.
    bool AddLine(LineStops& line);
    void EraseLine(const LineStops& line);
    // Where the tokens of new waiting passengers come from (the scene's
    // pool): set by whoever shows the station.
    void SetPassengerSource(std::function<Passenger*(int32_t)> source) {
        _passengerSource = std::move(source);
    }
    // A waiting passenger wanting station kind `targetStation`, with a token
    // from the source; false when none is to be had.
    bool AddPassenger(int32_t targetStation);
    // With a token that was shown elsewhere (a passenger changing trains).
    void AddPassenger(Passenger& passenger);
    // The passenger leaves the queue and its token goes back to its pool.
    // False when the passenger was not waiting here.
    bool RemovePassenger(Passenger& passenger);
    // The passenger leaves the queue with its token, which a boarding train
    // has already taken over. False when the passenger was not waiting here.
    bool HandOverPassenger(Passenger& passenger);
    // Raises the capacity once; false when already upgraded.
    bool Upgrade();
    // The capacity of a restored station.
    void SetMaxPassengers(int32_t value) {
        _maxPassengers = value;
        PortsOrCapacityChanged();
    }

    // Kind, id, place, capacity, waiting passengers, the lines' numbers and
    // the books into a save entry (the countdown's fill is the view's to add).
    void FillState(StationState& state) const;

protected:
    // The ports or the capacity moved on: for whoever shows the station and
    // lays its tokens out by them.
    virtual void PortsOrCapacityChanged() {}

private:
    friend class StationHandler;
    void PortsChanged() {
        ++_portsVersion;
        PortsOrCapacityChanged();
    }
    bool Leave(Passenger& passenger, bool returnToken);

    std::unique_ptr<StationHandler> _handler;
    NetworkPart<std::vector<LineStops*>> _lines;
    std::vector<Passenger*> _passengers;
    // The kind each of them wants, in the same order: a save reads these,
    // not every waiting token of a large city.
    std::vector<int32_t> _wanted;
    std::function<Passenger*(int32_t)> _passengerSource;
    Vec3 _position{};
    NetworkPart<int32_t> _stationType;
    int32_t _stationId = 0;
    int32_t _maxPassengers = maxPassengers;
    float _fullStationDuration = 0.0f;
    uint32_t _portsVersion = 0;
};

} // namespace octo
