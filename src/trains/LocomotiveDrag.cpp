/*
 * Makes the ghost follow a dragged train and remembers the line segment under it. Start subscribes
 * to the ghost's segment events. Entering a segment stores its line and index and gives the ghost
 * that segment's rotation and the line's colour; leaving it or ending the drag forgets them.
 */
#include "trains/LocomotiveDrag.h"

#include "lines/Line.h"
#include "lines/draw/LineRenderer.h"
#include "lines/draw/Segment.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "trains/LocomotiveDummy.h"

namespace octo {

void LocomotiveDrag::Start() {
    if (!OCTO_ASSERT(Dummy, "the train drag has no ghost to follow")) return;
    _enterSubscription = Dummy->OnSegmentEnter.Subscribe([this](Segment* s) { OnSegmentEnter(s); });
    _exitSubscription = Dummy->OnSegmentExit.Subscribe([this] { OnSegmentExit(); });
}

void LocomotiveDrag::OnSegmentEnter(Segment* segment) {
    if (!segment || !segment->Line || !OCTO_ASSERT(Dummy, "the train drag has no ghost to follow")) return;
    _line = segment->Line;
    // An index of -1 also stands for no segment, as after an exit.
    _index = _line->Renderer() ? _line->Renderer()->GetSegmentIndex(*segment) : -1;
    Dummy->SetRotation(segment->GetObject().Rotation());
    Dummy->SetColor(_line->Color());
}

void LocomotiveDrag::OnSegmentExit() {
    _line = nullptr;
    // The drag itself may go on: the next OnLocomotiveDrag sets this again.
    _dragging = false;
    _index = -1;
    // A half turn about the axis out of the screen.
    if (Dummy) Dummy->SetRotation(Quat{0, 0, 1, 0});
}

void LocomotiveDrag::OnLocomotiveDrag(PointerEvent& event) {
    _dragging = true;
    if (Dummy) Dummy->SetPosition(event.worldPosition);
}

void LocomotiveDrag::OnLocomotiveEndDrag(PointerEvent&) {
    _line = nullptr;
    _dragging = false;
    _index = -1;
    if (Dummy) Dummy->Hide();
}

} // namespace octo
