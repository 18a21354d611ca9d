#pragma once
// A train's decisions at a station: which station to head for (reversing at
// the ends of its line and following an old way while the line is edited
// under it), who gets off (delivered, or changing to another line), and who
// gets on. It holds the passengers aboard, the train's direction and its own
// copy of the line's stations, and keeps drawn, as temporary sections, the
// links the train still needs after the player took them out.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "stations/Route.h"

namespace octo {

class Locomotive;
class Passenger;
class RouteDistances;
class StationModel;
class Line;

class LocomotiveHandler {
public:
    // A link the train still needs; `from` comes first in the line's order.
    struct TempConnection {
        StationModel* from;
        StationModel* to;
    };

    LocomotiveHandler(Locomotive& locomotive, int32_t value);
    LocomotiveHandler(const LocomotiveHandler&) = delete;
    LocomotiveHandler& operator=(const LocomotiveHandler&) = delete;
    ~LocomotiveHandler();

    // A placement: the direction, and a fresh copy of the line's stations.
    void Init(const Line& line, octo::Direction direction);
    // The station to head for from `station`, or null; may turn the train.
    StationModel* GetNextStation(const Line& line, const StationModel& station);
    void AddPassenger(Passenger& passenger);
    // Alighting, then boarding, at `station`; onComplete runs once for every
    // passenger examined on arrival.
    void CheckPassengers(const Line& line, StationModel& station, const std::function<void()>& onComplete);
    // Boarding alone, for a train put down at `station` without arriving.
    void CheckBoarding(const Line& line, StationModel& station);
    // At a working station of the line: a fresh copy of its stations, the old
    // way forgotten, and onComplete run.
    void CheckForRightWay(Line& line, const StationModel& station, const std::function<void()>& onComplete);
    // Records and draws the links the train needs for the leg from station to
    // nextStation and beyond, after the line changed under it.
    void PaveTheWay(Line& line, StationModel& station, StationModel* nextStation);
    // A resumed train heading for `nextStation`, which has left the line: where
    // it goes on from there, as its own copy of the line's stations leads
    // (the kept way's records may be gone with another train).
    void ResumeWay(const Line& line, const StationModel& nextStation);
    // Erases the temporary sections no other train of the line needs, and forgets them all.
    void ClearTempWay(Line& line);
    // The pair is recorded, in either order.
    bool OnTempWay(const StationModel* from, const StationModel* to) const;

    int32_t MaxPassengers() const { return _maxPassengers; }
    // Seats aboard: the train's own and as many again for each carriage.
    int32_t Capacity() const { return _maxPassengers * (1 + _carriages); }
    void SetCarriages(int32_t carriages) { _carriages = carriages; }
    const std::vector<TempConnection>& TempWay() const { return _tempWay; }
    StationModel* LocalNextStation() const { return _localNextStation; }

    std::vector<Passenger*> Passengers;  // aboard, in boarding order
    std::vector<StationModel*> Stations; // the line's stations at placement or the last right-way check
    octo::Direction Direction = octo::Direction::Forward;

private:
    void CheckArrival(const Line& line, StationModel& station, const std::function<void()>& onComplete,
                      std::shared_ptr<RouteDistances>& distances);
    void CheckDestination(const Line& line, StationModel& station,
                          std::shared_ptr<RouteDistances>& distances);
    void CreateTempConnection(StationModel& station1, StationModel& station2);

    Locomotive* _locomotive;
    int32_t _maxPassengers;
    int32_t _carriages = 0;
    StationModel* _localNextStation = nullptr;
    std::vector<TempConnection> _tempWay;
};

} // namespace octo
