/*
 * Keeps one station's lines, waiting passengers and capacity, and copies them, with the handler's
 * links and port entries, into a `StationState`. `_passengers` and `_wanted` run in parallel: the
 * same index means the same passenger, so adding and leaving change both.
 */
#include "stations/StationModel.h"

#include <algorithm>

#include "game/pools/Passenger.h"
#include "stations/LineStops.h"

namespace octo {

StationModel::StationModel() : _handler(std::make_unique<StationHandler>(*this)) {}

StationModel::~StationModel() = default;

void StationModel::Init(int32_t id, int32_t type, Vec3 position, float countdown) {
    _stationType.Set(type);
    _stationId = id;
    _position = position;
    _fullStationDuration = countdown;
}

bool StationModel::AddLine(LineStops& line) {
    if (std::find(_lines->begin(), _lines->end(), &line) != _lines->end()) return false;
    _lines.Edit().push_back(&line);
    return true;
}

// `Edit()` is reached only when the line is listed; erasing an absent line leaves `_lines`
// untouched.
void StationModel::EraseLine(const LineStops& line) {
    if (std::find(_lines->begin(), _lines->end(), &line) != _lines->end()) std::erase(_lines.Edit(), &line);
}

// Adds nothing and returns false when no source is set or the source gives null.
bool StationModel::AddPassenger(int32_t targetStation) {
    Passenger* passenger = _passengerSource ? _passengerSource(targetStation) : nullptr;
    if (!passenger) return false;
    AddPassenger(*passenger);
    return true;
}

// The type is copied at arrival; the event follows once both lists have grown.
void StationModel::AddPassenger(Passenger& passenger) {
    _passengers.push_back(&passenger);
    _wanted.push_back(passenger.TargetStationType);
    PassengerAdded.Raise(passenger);
}

bool StationModel::RemovePassenger(Passenger& passenger) {
    return Leave(passenger, true);
}

bool StationModel::HandOverPassenger(Passenger& passenger) {
    return Leave(passenger, false);
}

bool StationModel::Leave(Passenger& passenger, bool returnToken) {
    auto it = std::find(_passengers.begin(), _passengers.end(), &passenger);
    if (it == _passengers.end()) return false;
    // Must come before the erase below, which invalidates `it`: a passenger at index 2 takes
    // `_wanted[2]` along.
    _wanted.erase(_wanted.begin() + (it - _passengers.begin()));
    _passengers.erase(it);
    // Skipped on a hand-over, while `PassengerLeft` is raised either way.
    if (returnToken) passenger.Return();
    PassengerLeft.Raise(passenger);
    return true;
}

bool StationModel::Upgrade() {
    if (IsUpgraded()) return false;
    _maxPassengers += maxPassengersDelta;
    PortsOrCapacityChanged();
    return true;
}

void StationModel::FillState(StationState& state) const {
    state.stationId = _stationId;
    state.stationType = *_stationType;
    state.maxPassengers = _maxPassengers;
    // Passengers are stored as the types they want, in order of arrival, not as pointers.
    state.passengers = _wanted;
    state.lines.reserve(_lines->size());
    for (const LineStops* line : *_lines)
        state.lines.push_back(line->LineType());
    state.stationPosition = _position;
    state.connections.reserve(_handler->Connections().size());
    for (const auto& c : _handler->Connections())
        state.connections.push_back(c->GetState());
    state.routeConnections.reserve(_handler->RouteConnections().size());
    for (const auto& r : _handler->RouteConnections())
        state.routeConnections.push_back(r->GetState());
}

} // namespace octo
