/*
 * Turns the drag of a running train into one LocomotiveDrop, raised when the release comes over a
 * link of a line. Trains announces each train added or removed, which hooks or unhooks it; a
 * hooked train then sends its begin, drag and end to the handlers here. The link itself comes from
 * the base class, in _line and _index. The gesture keeps a plain pointer to its train beside a
 * weak token of the train's object, and the token is tested before the pointer is followed.
 */
#include "trains/LocomotiveDragFromLine.h"

#include <algorithm>

#include "lines/Line.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "trains/Locomotive.h"
#include "trains/LocomotiveDummy.h"
#include "trains/TrainEvents.h"

namespace octo {

// --- wiring ------------------------------------------------------------------------

void LocomotiveDragFromLine::OnEnable() {
    if (Dummy) Dummy->Hide();
    WireGame();
}

void LocomotiveDragFromLine::Start() {
    LocomotiveDrag::Start();
    if (!OCTO_ASSERT(Trains, "the train drag was never given the trains")) return;
    // Added by code, the component was enabled before its trains were set.
    if (IsActiveAndEnabled() && _wiredTrains != Trains) WireGame();
}

void LocomotiveDragFromLine::OnDisable() {
    UnwireGame();
}

void LocomotiveDragFromLine::WireGame() {
    // Dropping the old subscriptions first lets this run again, from Start after OnEnable, without
    // a train being announced twice.
    UnwireGame();
    if (!Trains) return;
    _wiredTrains = Trains;
    _added = _wiredTrains->LocomotiveAdded.Subscribe([this](Locomotive& t) { Subscribe(t); });
    _removed = _wiredTrains->LocomotiveRemoved.Subscribe([this](Locomotive& t) { Unsubscribe(t); });
}

void LocomotiveDragFromLine::UnwireGame() {
    _wiredTrains = nullptr;
    _added.Reset();
    _removed.Reset();
}

void LocomotiveDragFromLine::Subscribe(Locomotive& locomotive) {
    // A second set of subscriptions would run every handler twice for each event of this train.
    if (std::any_of(_hooked.begin(), _hooked.end(), [&](const Hooked& h) { return h.train == &locomotive; }))
        return;
    Hooked h{&locomotive, {}, {}, {}};
    h.begin = locomotive.BeginDrag.Subscribe(
        [this](PointerEvent& e, Locomotive& t) { OnLocomotiveBeginDrag(e, t); });
    h.drag = locomotive.Drag.Subscribe([this](PointerEvent& e) { OnLocomotiveDrag(e); });
    h.end = locomotive.EndDrag.Subscribe([this](PointerEvent& e) { OnLocomotiveEndDrag(e); });
    _hooked.push_back(std::move(h));
}

void LocomotiveDragFromLine::Unsubscribe(Locomotive& locomotive) {
    auto it =
        std::find_if(_hooked.begin(), _hooked.end(), [&](const Hooked& h) { return h.train == &locomotive; });
    if (it == _hooked.end()) return;
    _hooked.erase(it);
    // Taking off any other train leaves the running gesture alone.
    if (_locomotive == &locomotive) {
        // A train taken off mid-gesture: the gesture ends with it.
        _locomotive = nullptr;
        _line = nullptr;
        _dragging = false;
        _index = -1;
        if (Dummy) Dummy->Hide();
    }
}

// --- the gesture -------------------------------------------------------------------

void LocomotiveDragFromLine::OnLocomotiveBeginDrag(PointerEvent&, Locomotive& locomotive) {
    _locomotive = &locomotive;
    _locomotiveAlive = locomotive.GetObject().AliveToken();
    _dragging = true;
    if (!OCTO_ASSERT(Dummy, "the train drag has no ghost")) return;
    Dummy->SetColor(locomotive.Color());
    Dummy->Show();
}

void LocomotiveDragFromLine::OnSegmentExit() {
    LocomotiveDrag::OnSegmentExit();
    // Off the links the ghost goes back to the colour it had when the gesture began.
    if (_locomotive && !_locomotiveAlive.expired() && Dummy) Dummy->SetColor(_locomotive->Color());
}

void LocomotiveDragFromLine::OnLocomotiveEndDrag(PointerEvent& event) {
    const bool alive = _locomotive && !_locomotiveAlive.expired();
    // _index is checked against the line as it is now, which may have become shorter since the
    // last tracked frame. With _index 2 on a line of four stations, the drop names Stations()[2],
    // where the link to Stations()[3] starts.
    if (alive && _dragging && _line && _index >= 0 &&
        static_cast<size_t>(_index) < _line->Stations().size() &&
        _line->Stations()[static_cast<size_t>(_index)])
        LocomotiveDrop.Raise(*_locomotive, *_line->Stations()[static_cast<size_t>(_index)], *_line);
    LocomotiveDrag::OnLocomotiveEndDrag(event);
}

} // namespace octo
