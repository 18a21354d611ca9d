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
        if ((station = hit->GetComponentInParent<Station>())) {
            grabbable = true;
        } else if (const auto* marker = hit->GetComponentInParent<LineEnding>()) {
            line = marker->GetLine();
            grabbable = line != nullptr;
        } else if (const auto* piece = hit->GetComponentInParent<Segment>()) {
            line = piece->Line;
            grabbable = line != nullptr;
        } else if (const auto* train = hit->GetComponentInParent<Locomotive>()) {
            line = train->CurrentLine();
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

void HoverCues::Show(Station* station, Line* line) {
    if (station != _station) {
        if (_station) _station->ShowHover(false);
        if (station) station->ShowHover(true);
        _station = station;
    }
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

void HoverCues::OnDestroy() {
    _station = nullptr;
    _line = nullptr;
    if (_hand) GetEngine().GetDisplay().SetCursor(Display::Cursor::Arrow);
}

} // namespace octo
