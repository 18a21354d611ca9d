#pragma once
// A drag component's hold on a counter's three drag events: subscribed
// together, and undone together unless the counter's object went first. The
// owner calls Unwire in its teardown.
#include <memory>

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
    std::weak_ptr<const void> _labelAlive;
    SubscriptionId _begin = kNoSubscription, _drag = kNoSubscription, _end = kNoSubscription;
};

} // namespace octo
