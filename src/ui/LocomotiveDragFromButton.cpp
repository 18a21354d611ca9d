/*
 * Turns a drag that begins on the counter label into a LocomotiveDrop. Wire routes the label's
 * begin, drag and end events to the handlers here and follows the stock count; disabling undoes
 * both. The handlers add the count check and the ghost's showing to what the base class does, and
 * the release reads the inherited _line and _index for its target.
 */
#include "ui/LocomotiveDragFromButton.h"

#include "game/week/StockEvents.h"
#include "lines/Line.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "trains/LocomotiveDummy.h"
#include "ui/UpgradeLabel.h"

namespace octo {

void LocomotiveDragFromButton::OnEnable() {
    Wire();
}

void LocomotiveDragFromButton::Start() {
    LocomotiveDrag::Start();
    if (!OCTO_ASSERT(_locomotiveLabel, "the train counter drag has no counter to grab")) return;
    // Added by code, the component was enabled before its counter was set.
    if (IsActiveAndEnabled() && (_wired.Label() != _locomotiveLabel || _countEvents != Stock)) Wire();
}

void LocomotiveDragFromButton::Wire() {
    if (Dummy) Dummy->Hide();
    // The old links go first, so Wire can run again with another label or stock. The stock is
    // followed even when there is no label.
    Unwire();
    if (Stock) {
        _countEvents = Stock;
        _count = Stock->LocomotivesCountChanged.Subscribe(
            [this](int32_t value) { OnLocomotivesCountChange(value); });
    }
    if (!_locomotiveLabel) return;
    _wired.Wire(
        *_locomotiveLabel, [this](PointerEvent& e) { OnLocomotiveBeginDrag(e); },
        [this](PointerEvent& e) { OnLocomotiveDrag(e); },
        [this](PointerEvent& e) { OnLocomotiveEndDrag(e); });
}

void LocomotiveDragFromButton::OnDisable() {
    Unwire();
}

void LocomotiveDragFromButton::Unwire() {
    _count.Reset();
    // Cleared so that Start's comparison with Stock tells whether the current stock is being
    // followed.
    _countEvents = nullptr;
    _wired.Unwire();
}

void LocomotiveDragFromButton::OnLocomotivesCountChange(int32_t value) {
    _locomotiveCount = value;
    if (_locomotiveLabel) _locomotiveLabel->SetCount(value);
}

void LocomotiveDragFromButton::OnLocomotiveBeginDrag(PointerEvent& event) {
    _dragging = true;
    // Stays hidden until the first movement finds something under the finger.
    if (Dummy) Dummy->SetPosition(event.worldPosition);
}

// With no spare train or nothing under the pointer, the base handler is not run either and the
// ghost stays as it was.
void LocomotiveDragFromButton::OnLocomotiveDrag(PointerEvent& event) {
    if (_locomotiveCount <= 0 || !event.currentRaycast ||
        !OCTO_ASSERT(Dummy, "the train counter drag has no ghost"))
        return;
    LocomotiveDrag::OnLocomotiveDrag(event);
    if (!Dummy->Shown()) Dummy->Show();
}

void LocomotiveDragFromButton::OnSegmentExit() {
    LocomotiveDrag::OnSegmentExit();
    if (Dummy) Dummy->SetColor(Rgba::White());
}

void LocomotiveDragFromButton::OnLocomotiveEndDrag(PointerEvent& event) {
    // Raised before the base handler gets the event, so the target is read as the drag left it. An
    // index outside the line's stations or a null station drops nothing, but the base handler
    // still runs.
    if (_line && _index >= 0 && static_cast<size_t>(_index) < _line->Stations().size() &&
        _line->Stations()[static_cast<size_t>(_index)])
        LocomotiveDrop.Raise(*_line->Stations()[static_cast<size_t>(_index)], *_line);
    LocomotiveDrag::OnLocomotiveEndDrag(event);
}

} // namespace octo
