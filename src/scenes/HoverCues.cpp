/*
 * Resolves the object under the pointer to a station or a line each frame, then compares it with
 * what is already lit and changes only the difference. A press clears the rings and leaves the
 * cursor alone.
 */
#include "scenes/HoverCues.h"

#include "lines/Line.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/Segment.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Display.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"

namespace octo {

void HoverCues::Update() {
    const PointerEvent& pointer = GetEngine().Input().Pointer();
    Station* station = nullptr;
    Line* line = nullptr;
    bool grabbable = false;
    if (const Object* hit = pointer.currentRaycast) {
        const Owners& owners = OwnersOf(*hit);
        // The first owner found wins: station, end marker, link, then train. A train can be
        // grabbed even with no current line; a marker or link needs one.
        if ((station = owners.station)) {
            grabbable = true;
        } else if (owners.marker) {
            line = owners.marker->GetLine();
            grabbable = line != nullptr;
        } else if (owners.piece) {
            line = owners.piece->Line;
            grabbable = line != nullptr;
        } else if (owners.train) {
            line = owners.train->CurrentLine();
            grabbable = true;
        }
    }
    // The hand stays for the whole press of what it grabbed; the rings go at
    // the press, when the gesture takes over.
    if (!pointer.pressed) {
        if (grabbable != _hand)
            GetEngine().GetDisplay().SetCursor(grabbable ? Display::Cursor::Hand : Display::Cursor::Arrow);
        _hand = grabbable;
        Show(station, line);
    } else {
        Show(nullptr, nullptr);
    }
}

const HoverCues::Owners& HoverCues::OwnersOf(const Object& hit) {
    // The same address is not enough: a change in the tree can give the object other owners.
    if (_hit == &hit && GetScene().Current(_looked)) return _owners;
    _hit = &hit;
    _owners = {hit.GetComponentInParent<Station>(), hit.GetComponentInParent<LineEnding>(),
               hit.GetComponentInParent<Segment>(), hit.GetComponentInParent<Locomotive>()};
    GetScene().Refreshed(_looked);
    return _owners;
}

void HoverCues::Show(Station* station, Line* line) {
    if (station != _station) {
        if (_station) _station->ShowHover(false);
        if (station) station->ShowHover(true);
        _station = station;
    }
    // The old line's highlights go off before the new line's come on, so a station on both ends
    // with the new one.
    if (line != _line) {
        if (_line)
            for (Station* s : _line->Stations())
                if (s) s->HighlightStation(_line, false);
        if (line)
            for (Station* s : line->Stations())
                if (s) s->HighlightStation(line, true);
        _line = line;
    }
}

// Forgets the station and line without calling them, but resets the cursor, which belongs to the
// display and would otherwise stay a hand.
void HoverCues::OnDestroy() {
    _station = nullptr;
    _line = nullptr;
    if (_hand) GetEngine().GetDisplay().SetCursor(Display::Cursor::Arrow);
}

} // namespace octo
