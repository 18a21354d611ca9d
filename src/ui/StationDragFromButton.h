#pragma once
// Spending a station upgrade: the player drags the station-upgrade counter
// onto a station. A ghost follows the finger; the station under it grows to
// show it would take the upgrade; the release upgrades that station (its
// capacity rises) and the station reports the upgrade spent. Over the ground
// or over a station already upgraded, nothing is spent.
#include <cstdint>
#include <vector>

#include "ui/CounterDrag.h"

namespace octo {

class Station;

class StationDragFromButton : public CounterDrag {
public:
    // Set in the scene before the component is enabled.
    UpgradeLabel* _stationLabel = nullptr;
    // Handed to the overlap query, which does not filter by layer.
    int32_t layerMask = ~0;
    // The stations found by the last query.
    std::vector<Collider*> collidersInRange;

    // The station a release would upgrade, or none.
    Station* Target() const { return _station; }
    int32_t UpgradesCount() const { return _count; }

protected:
    void Update() override;
    UpgradeLabel* Counter() const override { return _stationLabel; }
    Event<int32_t>& CountChanged(StockEvents& stock) const override;
    void OnMove(PointerEvent& event) override;
    void OnRelease(PointerEvent& event) override;

private:
    Station* _station = nullptr;
};

} // namespace octo
