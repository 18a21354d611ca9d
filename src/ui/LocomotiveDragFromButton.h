#pragma once
// Placing a new train: the player drags the spare-train counter onto a drawn
// link; the release names the link's first station and its line. With no
// spare train left the ghost never shows and nothing is dropped.
#include <cstdint>

#include "platform/core/Event.h"
#include "trains/LocomotiveDrag.h"
#include "ui/CounterDragWiring.h"

namespace octo {

class Station;
struct StockEvents;
class UpgradeLabel;

class LocomotiveDragFromButton : public LocomotiveDrag {
public:
    // A new train is to start at that station on that line.
    Event<Station&, Line&> LocomotiveDrop;

    // The counter the player drags, set in the scene before the component is enabled.
    UpgradeLabel* _locomotiveLabel = nullptr;
    // The stock counts to follow, set in the scene before the component is enabled.
    StockEvents* Stock = nullptr;
    // The spare trains as last announced by the game controller.
    int32_t _locomotiveCount = 0;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnSegmentExit() override;
    void OnLocomotiveDrag(PointerEvent& event) override;
    void OnLocomotiveEndDrag(PointerEvent& event) override;

private:
    void OnLocomotivesCountChange(int32_t value);
    void OnLocomotiveBeginDrag(PointerEvent& event);
    void Wire();
    void Unwire();

    CounterDragWiring _wired;
    StockEvents* _countEvents = nullptr;
    Subscription _count;
};

} // namespace octo
