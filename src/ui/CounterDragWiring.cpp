/*
 * Subscribes three handlers to one label's drag events, letting go of the earlier three first, so
 * that the label and subscriptions held belong together.
 */
#include "ui/CounterDragWiring.h"

#include "ui/UpgradeLabel.h"

namespace octo {

void CounterDragWiring::Wire(UpgradeLabel& label, Handler begin, Handler drag, Handler end) {
    Unwire();
    _label = &label;
    _begin = label.BeginDrag.Subscribe(std::move(begin));
    _drag = label.Drag.Subscribe(std::move(drag));
    _end = label.EndDrag.Subscribe(std::move(end));
}

void CounterDragWiring::Unwire() {
    _label = nullptr;
    _begin.Reset();
    _drag.Reset();
    _end.Reset();
}

} // namespace octo
