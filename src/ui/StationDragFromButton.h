#pragma once
// Spending a station upgrade: the player drags the station-upgrade counter
// onto a station. A ghost follows the finger; the station under it grows to
// show it would take the upgrade; the release upgrades that station (its
// capacity rises) and the station reports the upgrade spent. Over the ground
// or over a station already upgraded, nothing is spent.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "ui/CounterDragWiring.h"

namespace octo {

class Collider;
class Station;
struct StockEvents;
class UpgradeLabel;
struct PointerEvent;

class StationDragFromButton : public Component {
public:
    // Set in the scene before the component is enabled.
    UpgradeLabel* _stationLabel = nullptr;
    StockEvents* Stock = nullptr;
    // The ghost's collider; its object is the ghost shown under the finger,
    // under a parent at the world origin.
    Collider* Dummy = nullptr;
    // Handed to the overlap query, which does not filter by layer.
    int32_t layerMask = ~0;
    // How far above the finger the ghost is shown while it moves, world units along y.
    float offset = 0.4f;
    // The stations found by the last query.
    std::vector<Collider*> collidersInRange;

    // The station a release would upgrade, or none.
    Station* Target() const { return _station; }
    bool Dragging() const { return _dragging; }
    int32_t UpgradesCount() const { return _upgradesCount; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Wire();
    void Unwire();
    void OnStationCountChange(int32_t value);
    void OnStationBeginDrag(PointerEvent& event);
    void OnStationDrag(PointerEvent& event);
    void OnStationEndDrag(PointerEvent& event);
    void ShowGhost(bool shown);

    Station* _station = nullptr;
    int32_t _upgradesCount = 0;
    bool _dragging = false;

    CounterDragWiring _wired;
    StockEvents* _countEvents = nullptr;
    SubscriptionId _count = kNoSubscription;
};

} // namespace octo
