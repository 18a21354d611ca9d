#include "stations/Station.h"

#include <algorithm>
#include <cmath>

#include "game/pools/Passenger.h"
#include "game/pools/PassengersFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Animator.h"
#include "platform/render/Image.h"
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

// --- lines -------------------------------------------------------------------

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

void Station::HighlightStation(const LineStops* line, bool active) {
    _hoverShown = false;
    ShowOutline(line ? line->Color() : Rgba::White(), active);
}

void Station::ShowHover(bool on) {
    if (on == _hoverShown) return;
    if (on && Outline && Outline->GetObject().ActiveSelf()) return; // a line's highlight shows
    _hoverShown = on;
    ShowOutline({0.13f, 0.13f, 0.15f, 0.28f}, on);
}

void Station::HighlightStation(bool value) {
    if (IsUpgraded() || value == _isHighlighted) return;
    _isHighlighted = value;
    FireTrigger(value ? "Grow" : "Less");
}

// --- passengers and the countdown ------------------------------------------------

PassengersFactory& Station::Factory() {
    if (!_factory) _factory = &PassengersFactory::Of(GetScene());
    return *_factory;
}

void Station::ShowArrived(Passenger& passenger) {
    if (PassengersLayout) PassengersLayout->AddItem(passenger.GetObject());
    if (IsFull()) StartCountdown();
}

void Station::ShowLeft(Passenger& passenger) {
    passenger.Return();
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

// --- long press --------------------------------------------------------------------

void Station::PointedDown(std::function<void(Station&)> onComplete) {
    if (_isPointerDown) return;
    _startPressTime = Now();
    _isPointerDown = true;
    if (onComplete) LongPress.SubscribeForever(std::move(onComplete));
}

void Station::PlaceTokensClear() {
    const bool upgraded = IsUpgraded();
    if (_laidOut && PortsVersion() == _layoutPortsVersion && upgraded == _layoutUpgraded) return;
    if (!PassengersLayout) return;
    _layoutPortsVersion = PortsVersion();
    uint32_t markers = 0, links = 0;
    for (const auto& rc : Handler().RouteConnections()) {
        if (ToInt(rc->Route) < 0 || ToInt(rc->Route) >= kRouteCount) continue;
        (rc->LineEnding ? markers : links) |= 1u << ToInt(rc->Route);
    }
    if (_tokenLayout && markers == _markerPorts && links == _linkPorts && upgraded == _layoutUpgraded) return;
    if (!_tokenLayout) _tokenLayout = TokenLayout{PassengersLayout->Offset, PassengersLayout->Spacing};
    _laidOut = true;
    _markerPorts = markers;
    _linkPorts = links;
    _layoutUpgraded = upgraded;
    // Tokens wait to the right; a link or marker leaving that way sends them
    // to the left. With both sides taken they wait above or below, whichever
    // is free, and with markers alone on both sides beyond a marker's reach.
    constexpr uint32_t kRight = 0b00001110u, kLeft = 0b11100000u;
    constexpr uint32_t kTop = 0b10000011u, kBottom = 0b00111000u;
    constexpr float kBeyondMarkers = 0.35f;
    constexpr float kBeyondRim = 0.14f; // an upgraded station's heavier rim reaches further
    constexpr float kAboveOrBelow = 0.75f;
    const uint32_t used = markers | links;
    Vec2 offset = _tokenLayout->offset, spacing = _tokenLayout->spacing;
    if (upgraded) offset.x += kBeyondRim;
    if (used & kRight) {
        if (!(used & kLeft)) {
            offset.x = -offset.x;
            spacing.x = -spacing.x;
        } else if (links && !(used & kTop)) {
            // A block centred over the station, rows going up.
            const int columns = std::max(1, PassengersLayout->Columns);
            offset = {-spacing.x * static_cast<float>(columns - 1) / 2,
                      kAboveOrBelow + (upgraded ? kBeyondRim : 0)};
            spacing.y = -spacing.y;
        } else if (links && !(used & kBottom)) {
            const int columns = std::max(1, PassengersLayout->Columns);
            offset = {-spacing.x * static_cast<float>(columns - 1) / 2,
                      -kAboveOrBelow - (upgraded ? kBeyondRim : 0)};
        } else {
            offset.x += kBeyondMarkers;
        }
    }
    if (offset == PassengersLayout->Offset && spacing == PassengersLayout->Spacing) return;
    PassengersLayout->Offset = offset;
    PassengersLayout->Spacing = spacing;
    PassengersLayout->Refresh();
}

void Station::Refuse() {
    Refused.Raise();
    if (!Body) return;
    if (_shakeStart < 0) _bodyRest = Body->LocalPosition();
    _shakeStart = GetEngine().GetTime().UnscaledNow();
}

void Station::Shake() {
    if (_shakeStart < 0 || !Body) return;
    // Three quick swings sideways, dying out, on real time so a paused game
    // still answers.
    constexpr double kDuration = 0.3;
    constexpr float kAmplitude = 0.09f;
    const double t = GetEngine().GetTime().UnscaledNow() - _shakeStart;
    if (t >= kDuration) {
        Body->SetLocalPosition(_bodyRest);
        _shakeStart = -1;
        return;
    }
    GetEngine().KeepStepping(); // the shake runs on real time, paused or not
    const float k = static_cast<float>(t / kDuration);
    const float x = kAmplitude * (1 - k) * std::sin(k * 6 * kPi);
    Body->SetLocalPosition({_bodyRest.x + x, _bodyRest.y, _bodyRest.z});
}

void Station::Update() {
    PlaceTokensClear();
    Shake();
    if (_isPointerDown) {
        _holdTime = Now() - _startPressTime;
        if (_holdTime >= _durationThreshold) {
            if (LongPress.HasSubscribers()) LongPress.Raise(*this);
            LongPress.Clear();
            _holdTime = 0;
            _isPointerDown = false;
            _longPressTriggered = true;
            _startPressTime = Now();
        }
    }
    if (_longPressTriggered) {
        _holdTime = Now() - _startPressTime;
        if (_holdTime >= _durationThreshold) _longPressTriggered = false;
    }
}

void Station::OnPointerEnter(PointerEvent& e) {
    if (_isPointerDown || _longPressTriggered) return;
    _holdTime = 0;
    LongPress.Clear();
    _startPressTime = Now();
    PointerEnter.Raise(*this, e);
}

void Station::OnPointerUp(PointerEvent& e) {
    LongPress.Clear();
    _isPointerDown = false;
    PointerUp.Raise(*this, e);
}

void Station::OnPointerExit(PointerEvent& e) {
    LongPress.Clear();
    _isPointerDown = false;
    PointerExit.Raise(*this, e);
}

// --- saving ----------------------------------------------------------------------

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
        AddLine(*line);
        Handler().Connect(*line, *target, c.Path, c.Direction == 1 ? Direction::Back : Direction::Forward);
    }
    for (const RouteConnectionState& r : state.routeConnections) {
        LineStops* line = findLine(r.LineType);
        Station* target = findStation(r.StationId);
        if (!line || !target || r.Route < 0 || r.Route >= kRouteCount) continue;
        Handler().CreateRoute(*line, *target, static_cast<Route>(r.Route), r.Index, r.LineEnding, r.Temp);
    }
}

// --- visuals -----------------------------------------------------------------------

void Station::ShowOutline(Rgba color, bool visible) {
    if (!Outline) return;
    Outline->SetColor(color);
    Outline->GetObject().SetActive(visible);
}

void Station::SetUnderLine(bool under) {
    _underLine = under;
    if (Clearance) Clearance->GetObject().SetActive(under);
}

void Station::ShowUpgradeMark() {
    if (UpgradeMark) UpgradeMark->GetObject().SetActive(IsUpgraded());
}

void Station::TintHighlight(Rgba color) {
    if (Highlight) Highlight->SetColor(color);
}

void Station::FireTrigger(std::string_view trigger) {
    if (!_animator) _animator = GetObject().GetComponent<Animator>();
    if (_animator) _animator->SetTrigger(std::string(trigger));
}

} // namespace octo
