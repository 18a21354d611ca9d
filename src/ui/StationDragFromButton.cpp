/*
 * Pointer moves only place the ghost. Update then asks physics which station colliders the ghost
 * overlaps and keeps one highlighted target in _station, and OnRelease upgrades that target or
 * drops it.
 */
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

namespace octo {

namespace {

const std::string kStationTag = "Station";

Station* StationOf(const Collider* collider) {
    return collider->GetObject().GetComponentInParent<Station>();
}

} // namespace

Event<int32_t>& StationDragFromButton::CountChanged(StockEvents& stock) const {
    return stock.StationsUpgradeCountChanged;
}

void StationDragFromButton::OnMove(PointerEvent& event) {
    if (_count <= 0 || !event.currentRaycast || !OCTO_ASSERT(Dummy, "the station-upgrade drag has no ghost"))
        return;
    MoveGhost(event);
}

void StationDragFromButton::Update() {
    if (!_dragging || !OCTO_ASSERT(Dummy, "the station-upgrade drag has no ghost")) return;
    collidersInRange.clear();
    GetEngine().Physics().OverlapCollider(*Dummy, collidersInRange);
    // Tagged colliders with no Station on them or above them go too, so StationOf is non-null for
    // all that remain.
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
    // With _station null nothing matches, so the first collider found becomes the target. If B is
    // marked and the query returns A then B, B stays; once only A is left, B's highlight goes off
    // and A takes over.
    if (!stillOver) {
        if (_station) _station->HighlightStation(false);
        _station = StationOf(collidersInRange.front());
    }
    // _station cannot be null here: it either matched a remaining collider or was just taken from
    // the front one.
    _station->HighlightStation(true);
}

void StationDragFromButton::OnRelease(PointerEvent&) {
    // A stock emptied during the gesture spends nothing, but the gesture still ends.
    if (_station && _count > 0)
        _station->UpgradeStation();
    else if (_station)
        _station->HighlightStation(false);
    // Cleared on both paths, so the next gesture starts with no target.
    _station = nullptr;
    _dragging = false;
    ShowGhost(false);
}

} // namespace octo
