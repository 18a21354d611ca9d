#include "ui/StationDragFromButton.h"

#include <algorithm>

#include "game/week/StockEvents.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "stations/Station.h"
#include "ui/UpgradeLabel.h"

namespace octo {

namespace {

const std::string kStationTag = "Station";

Station* StationOf(const Collider* collider) {
    return collider->GetObject().GetComponentInParent<Station>();
}

} // namespace

// --- wiring ------------------------------------------------------------------------

void StationDragFromButton::OnEnable() {
    Wire();
}

void StationDragFromButton::Start() {
    // Added by code, the component was enabled before its counter was set.
    if (IsActiveAndEnabled() && (_wired.Label() != _stationLabel || _countEvents != Stock)) Wire();
}

void StationDragFromButton::OnDestroy() {
    Unwire();
}

void StationDragFromButton::Wire() {
    ShowGhost(false);
    Unwire();
    if (Stock) {
        _countEvents = Stock;
        _count = Stock->StationsUpgradeCountChanged.Subscribe(
            [this](int32_t value) { OnStationCountChange(value); });
    }
    if (!_stationLabel) return;
    _wired.Wire(
        *_stationLabel, [this](PointerEvent& e) { OnStationBeginDrag(e); },
        [this](PointerEvent& e) { OnStationDrag(e); }, [this](PointerEvent& e) { OnStationEndDrag(e); });
}

void StationDragFromButton::Unwire() {
    if (_countEvents) _countEvents->StationsUpgradeCountChanged.Unsubscribe(_count);
    _countEvents = nullptr;
    _count = kNoSubscription;
    _wired.Unwire();
}

void StationDragFromButton::OnStationCountChange(int32_t value) {
    _upgradesCount = value;
    if (_stationLabel) _stationLabel->SetCount(value);
}

// --- the gesture -------------------------------------------------------------------

void StationDragFromButton::ShowGhost(bool shown) {
    if (Dummy) Dummy->GetObject().SetActive(shown);
}

void StationDragFromButton::OnStationBeginDrag(PointerEvent& event) {
    if (_upgradesCount <= 0 || !event.currentRaycast ||
        !OCTO_ASSERT(Dummy, "the station-upgrade drag has no ghost"))
        return;
    ShowGhost(true);
    _dragging = true;
    Dummy->GetObject().SetLocalPosition({event.worldPosition.x, event.worldPosition.y, 0});
}

void StationDragFromButton::OnStationDrag(PointerEvent& event) {
    if (_upgradesCount <= 0 || !event.currentRaycast ||
        !OCTO_ASSERT(Dummy, "the station-upgrade drag has no ghost"))
        return;
    Dummy->GetObject().SetLocalPosition({event.worldPosition.x, event.worldPosition.y + offset, 0});
}

void StationDragFromButton::Update() {
    if (!_dragging || !OCTO_ASSERT(Dummy, "the station-upgrade drag has no ghost")) return;
    collidersInRange.clear();
    GetEngine().Physics().OverlapCollider(*Dummy, collidersInRange);
    std::erase_if(collidersInRange,
                  [](const Collider* c) { return !c->GetObject().CompareTag(kStationTag) || !StationOf(c); });
    if (collidersInRange.empty()) {
        if (_station) _station->HighlightStation(false);
        _station = nullptr;
        return;
    }
    // While the ghost still touches the marked station, no neighbour takes its place.
    const bool stillOver = std::any_of(collidersInRange.begin(), collidersInRange.end(),
                                       [&](const Collider* c) { return StationOf(c) == _station; });
    if (!stillOver) {
        if (_station) _station->HighlightStation(false);
        _station = StationOf(collidersInRange.front());
    }
    _station->HighlightStation(true);
}

void StationDragFromButton::OnStationEndDrag(PointerEvent&) {
    // A stock emptied during the gesture spends nothing, but the gesture still ends.
    if (_station && _upgradesCount > 0)
        _station->UpgradeStation();
    else if (_station)
        _station->HighlightStation(false);
    _station = nullptr;
    _dragging = false;
    ShowGhost(false);
}

} // namespace octo
