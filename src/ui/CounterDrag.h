#pragma once
// Spending a counter's stock by dragging it onto something on the map: the
// drag components of the carriage and station-upgrade counters share this.
// It follows the stock count (shown on the counter), holds the counter's
// drag events, and moves a ghost under the finger; what the ghost may land
// on and what a release does are the derived component's.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "ui/CounterDragWiring.h"

namespace octo {

class Collider;
struct StockEvents;
class UpgradeLabel;
struct PointerEvent;

class CounterDrag : public Component {
public:
    // Set in the scene before the component is enabled.
    StockEvents* Stock = nullptr;
    // The ghost's collider; its object is the ghost shown under the finger,
    // under a parent at the world origin.
    Collider* Dummy = nullptr;
    // How far above the finger the ghost is shown while it moves, world units up the screen.
    float offset = 0.4f;

    bool Dragging() const { return _dragging; }

protected:
    void OnEnable() override;
    void Start() override;

    // The counter dragged from, and its count among the stock's events.
    virtual UpgradeLabel* Counter() const = 0;
    virtual Event<int32_t>& CountChanged(StockEvents& stock) const = 0;
    virtual void OnMove(PointerEvent& event) = 0;
    virtual void OnRelease(PointerEvent& event) = 0;

    // The ghost appears at the finger when there is stock to spend.
    void OnGrab(PointerEvent& event);
    void MoveGhost(const PointerEvent& event);
    void ShowGhost(bool shown);

    int32_t _count = 0; // the stock, as last announced
    bool _dragging = false;

private:
    void Wire();
    void Unwire();

    CounterDragWiring _wired;
    StockEvents* _countEvents = nullptr;
    Subscription _countSubscription;
};

} // namespace octo
