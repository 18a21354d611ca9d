#include "ui/CounterDragWiring.h"

#include "platform/core/Object.h"
#include "ui/UpgradeLabel.h"

namespace octo {

void CounterDragWiring::Wire(UpgradeLabel& label, Handler begin, Handler drag, Handler end) {
    Unwire();
    _label = &label;
    _labelAlive = label.GetObject().AliveToken();
    _begin = label.BeginDrag.Subscribe(std::move(begin));
    _drag = label.Drag.Subscribe(std::move(drag));
    _end = label.EndDrag.Subscribe(std::move(end));
}

void CounterDragWiring::Unwire() {
    if (_label && !_labelAlive.expired()) {
        _label->BeginDrag.Unsubscribe(_begin);
        _label->Drag.Unsubscribe(_drag);
        _label->EndDrag.Unsubscribe(_end);
    }
    _label = nullptr;
    _begin = _drag = _end = kNoSubscription;
}

} // namespace octo
