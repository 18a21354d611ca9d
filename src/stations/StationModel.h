#pragma once
// What a station is to the rules, apart from how it looks or answers a
// finger: its kind and id, the lines calling at it, the passengers waiting
// there, its capacity and upgrade, and how long it may stay overcrowded.
// Route search, trains and saving read and change a station through this.
#include <cstdint>
#include <vector>

#include "game/save/StationState.h"

namespace octo {

class LineStops;
class Passenger;

class StationModel {
public:
    static constexpr int32_t maxPassengers = 5;      // starting capacity
    static constexpr int32_t maxPassengersDelta = 3; // capacity added by the upgrade

    // Kind, id and countdown length (seconds) of a new station.
    void Init(int32_t id, int32_t type, float countdown);

    // Index of the station's kind in the level's list of kinds.
    int32_t StationType() const { return _stationType; }
    // Unique within a game; the station's index in the game's list.
    int32_t StationId() const { return _stationId; }
    // Lines calling here, in the order added, no duplicates.
    const std::vector<LineStops*>& Lines() const { return _lines; }
    // Waiting passengers in arrival order.
    const std::vector<Passenger*>& Passengers() const { return _passengers; }
    float FullStationDuration() const { return _fullStationDuration; }
    int32_t MaxPassengers() const { return _maxPassengers; }
    bool IsUpgraded() const { return _maxPassengers > maxPassengers; }
    // As many waiting as the station holds: its countdown runs.
    bool IsFull() const { return static_cast<int32_t>(_passengers.size()) >= _maxPassengers; }

    // False when the line already calls here.
    bool AddLine(LineStops& line);
    void EraseLine(const LineStops& line);
    void AddPassenger(Passenger& passenger);
    // False when the passenger was not waiting here.
    bool RemovePassenger(Passenger& passenger);
    // Raises the capacity once; false when already upgraded.
    bool Upgrade();
    // The capacity of a restored station.
    void SetMaxPassengers(int32_t value) { _maxPassengers = value; }

    // Kind, id, capacity and waiting passengers into a save entry (the lines'
    // numbers, position, countdown fill and links are the station's to add).
    void FillState(StationState& state) const;

private:
    std::vector<LineStops*> _lines;
    std::vector<Passenger*> _passengers;
    int32_t _stationType = 0;
    int32_t _stationId = 0;
    int32_t _maxPassengers = maxPassengers;
    float _fullStationDuration = 0.0f;
};

} // namespace octo
