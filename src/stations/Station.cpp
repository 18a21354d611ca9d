// The station component over its model: its making, the lines it serves as
// they come and go, the tokens and countdown of its queue, its upgrade, and
// its save entry with the countdown's fill. How it looks is StationLook.cpp,
// what a finger does on it StationTouch.cpp.
#include "stations/Station.h"

#include "game/pools/Passenger.h"
#include "game/pools/PassengersFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Animator.h"
#include "stations/LayoutGroup.h"
#include "stations/LineStops.h"
#include "stations/Timer.h"

namespace octo {

Station::Station() {
    SetPassengerSource([this](int32_t kind) { return Factory().GetPassenger(kind, ColorType::Dark); });
    PassengerAdded.SubscribeForever([this](Passenger& p) { ShowArrived(p); });
    PassengerLeft.SubscribeForever([this](Passenger& p) { ShowLeft(p); });
}

Station::~Station() = default;

void Station::Awake() {
    _animator = GetObject().GetComponent<Animator>();
    if (Timer) Timer->SetValue(0);
    SetMaxPassengers(maxPassengers);
}

void Station::Init(int32_t id, int32_t type, Vec3 position, float timer, bool animate) {
    StationModel::Init(id, type, position, timer);
    GetObject().SetLocalPosition(position);
    if (Timer) Timer->SetValue(0);
    if (animate) FireTrigger("Spawn");
}

double Station::Now() const {
    return GetEngine().GetTime().Now();
}

void Station::AddLine(LineStops& line) {
    if (!StationModel::AddLine(line)) return;
    TintHighlight(line.Color());
    FireTrigger("Select");
}

void Station::RemoveLine(LineStops& line) {
    EraseLine(line);
    ShowOutline(Rgba::White(), false);
    TintHighlight(line.Color());
    FireTrigger("Deselect");
}

void Station::Remove(LineStops& line) {
    Handler().ClearAllConnections(line);
    EraseLine(line);
    HighlightStation(&line, false);
    TintHighlight(line.Color());
    FireTrigger("Deselect");
}

PassengersFactory& Station::Factory() {
    if (!_factory) _factory = &PassengersFactory::Of(GetScene());
    return *_factory;
}

void Station::ShowArrived(Passenger& passenger) {
    // A token may come from a train: it is shown here from now on.
    if (PassengersLayout)
        PassengersLayout->AddItem(passenger.GetObject());
    else
        passenger.GetObject().SetParent(&GetObject(), false);
    if (IsFull()) StartCountdown();
}

void Station::ShowLeft(Passenger&) {
    if (PassengersLayout) PassengersLayout->Refresh();
    if (!IsFull() && Timer) Timer->StopTimer();
}

void Station::StartCountdown() {
    if (!Timer) return;
    Timer->StartTimer(FullStationDuration(), [this] { FullStationTimeOver.Raise(*this); });
}

void Station::UpgradeStation() {
    FireTrigger("Idle");
    if (!Upgrade()) return;
    ShowUpgradeMark();
    if (!IsFull()) {
        if (Timer) Timer->StopTimer();
    } else {
        StartCountdown();
    }
    StationUpgraded.Raise();
}

void Station::Update() {
    // The look and the long press live in files of their own; the cheap
    // checks stay here, so that a large city's still stations call nothing.
    if (!_laidOut || PortsVersion() != _layoutPortsVersion || IsUpgraded() != _layoutUpgraded)
        PlaceTokensClear();
    if (_shakeStart >= 0) Shake();
    if (_isPointerDown || _longPressTriggered) TimeLongPress();
    // What wakes it: PortsOrCapacityChanged, Refuse and PointedDown.
    if (_laidOut && PortsVersion() == _layoutPortsVersion && IsUpgraded() == _layoutUpgraded &&
        _shakeStart < 0 && !_isPointerDown && !_longPressTriggered)
        SleepUpdate();
}

StationState Station::GetState() const {
    StationState state;
    FillState(state);
    state.stationTimer = Timer ? Timer->TimerAmount() : 0.0f;
    return state;
}

void Station::SetState(const StationState& state, const std::vector<LineStops*>& lines,
                       const StationIndex& stations) {
    SetMaxPassengers(state.maxPassengers);
    if (IsUpgraded()) {
        FireTrigger("Grow");
        FireTrigger("Idle");
    }
    ShowUpgradeMark();
    if (Timer) Timer->SetValue(state.stationTimer);
    auto findStation = [&](int32_t id) { return stations.Find(id); };
    auto findLine = [&](int32_t type) -> LineStops* {
        return type >= 0 && type < static_cast<int32_t>(lines.size()) ? lines[type] : nullptr;
    };
    // Entries naming a line or station the game does not have are skipped:
    // the save was checked when loaded, so this only guards the books.
    for (const ConnectionState& c : state.connections) {
        LineStops* line = findLine(c.LineType);
        Station* target = findStation(c.StationId);
        if (!line || !target) continue;
        // Without the flash of a line just joined: a resumed game comes back
        // as it was left, and eighty stations flashing at once would only fill
        // the first frame with discs.
        StationModel::AddLine(*line);
        Handler().Connect(*line, *target, c.Path, c.Direction == 1 ? Direction::Back : Direction::Forward);
    }
    for (const RouteConnectionState& r : state.routeConnections) {
        LineStops* line = findLine(r.LineType);
        Station* target = findStation(r.StationId);
        if (!line || !target || r.Route < 0 || r.Route >= kRouteCount) continue;
        Handler().CreateRoute(*line, *target, static_cast<Route>(r.Route), r.Index, r.LineEnding, r.Temp);
    }
}

} // namespace octo
