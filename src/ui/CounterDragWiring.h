#pragma once
// A drag component's hold on a counter's three drag events: subscribed
// together and let go together (at Unwire, or when the holder goes).
#include "platform/core/Event.h"

namespace octo {

class UpgradeLabel;
struct PointerEvent;

class CounterDragWiring {
public:
    using Handler = Event<PointerEvent&>::Handler;

    // Drops any earlier counter's events first.
    void Wire(UpgradeLabel& label, Handler begin, Handler drag, Handler end);
    void Unwire();
    // The counter whose events are held, or null.
    const UpgradeLabel* Label() const { return _label; }

private:
    UpgradeLabel* _label = nullptr;
    Subscription _begin, _drag, _end;
};

} // namespace octo
