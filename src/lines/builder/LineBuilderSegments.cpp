// Re-routing a drawn link: while the finger drags link i (Stations[i] to
// Stations[i+1]) the link is pale with two previews to the finger, crossing
// it flips its bend, entering a station off the line inserts it (handled by
// the station gestures), and resting on one of its stations takes that
// station off. Once an end station of the line was taken off, the drag
// carries on as a drag of the marker at the new end.
#include <algorithm>

#include "lines/Line.h"
#include "lines/builder/LineBuilder.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/LineRenderer.h"
#include "lines/draw/SegmentEventData.h"
#include "platform/input/PointerEvent.h"
#include "stations/Station.h"

namespace octo {

void LineBuilder::OnSegmentBeginDrag(SegmentEventData& data) {
    // A piece of no drawn link (the drag layer, a preview half) starts
    // nothing, and neither does a touch while another edit runs.
    if (!data.LineRenderer || CurrentStation()) return;
    Line* line = data.LineRenderer->GetLine();
    if (!line) return;
    const auto count = static_cast<int32_t>(line->Stations().size());
    if (data.SegmentIndex < 0 || data.SegmentIndex + 1 >= count) return;
    _edit = line_edit::FromSegment{{line, line->Stations()[static_cast<size_t>(data.SegmentIndex)],
                                    data.SegmentIndex, Direction::Forward}};
    _restedOff = nullptr;
    // A finger that reached a station before it had moved far enough to
    // start the drag hears no enter there now: it is heard here instead.
    if (data.Pointer)
        if (Station* under = StationUnderFinger(*data.Pointer)) OnStationPointerEnter(*under, *data.Pointer);
}

void LineBuilder::OnSegmentDrag(SegmentEventData& data) {
    if (!CurrentLine() || !CurrentStation() || !data.Pointer) return;
    Line& line = *CurrentLine();
    const auto count = static_cast<int32_t>(line.Stations().size());
    PointerEvent& pointer = *data.Pointer;

    if (IsSectionDragging() && DraggingPosition() >= 0 && DraggingPosition() <= count) {
        if (DraggingPosition() + 1 >= count) return; // no such link: nothing to follow
        HighlightLine(line, true);
        Station& s1 = *line.Stations()[static_cast<size_t>(DraggingPosition())];
        Station& s2 = *line.Stations()[static_cast<size_t>(DraggingPosition()) + 1];
        const Vec3 w = pointer.worldPosition;
        if (_restedOff) {
            // The finger still rests where a station was just taken off: the
            // joined link shows as it is, with no preview to the finger.
            if (line.Renderer()) line.Renderer()->ClearTempSegments(-1);
            return;
        }
        if (s1.Handler().ChangeRoute(line, w, s2)) {
            MoveMarkersOffLink(s1, line, s2);
            MoveMarkersOffLink(s2, line, s1);
            if (LineRenderer* renderer = line.Renderer()) {
                if (static_cast<size_t>(DraggingPosition()) < renderer->DirectSectionCount())
                    renderer->RemoveSection(DraggingPosition());
                renderer->SetSection(s1, s2, DraggingPosition(), SegmentOrder());
            }
            std::vector<Locomotive*> trains;
            for (Locomotive* train : line.Locomotives())
                if (train && Trains.OnWay(*train, s1, s2)) trains.push_back(train);
            if (trains.empty()) {
                ClearRouteConnections(line, {&s1}, s2, true);
            } else {
                line.AddTempSection(TempSection(&s2, {&s1}));
                for (Locomotive* train : trains)
                    Trains.OnLineChanged(*train, [linePtr = &line, first = &s1, second = &s2] {
                        ClearRouteConnections(*linePtr, {first}, *second, true);
                    });
            }
        }
        s1.Handler().SetRouteToPosition(line, w, &s2);
        s2.Handler().SetRouteToPosition(line, w, &s1);
        if (line.Renderer()) {
            line.Renderer()->SetDragSection(s1, s2, w, DraggingPosition(), SegmentOrder());
            // A station put in here would take a crossing for each half over water.
            if (Crossings.Active())
                line.Renderer()->SetPreviewRefused(
                    !Crossings.Affords(Crossings.Cost(s1.Position().XY(), w.XY()) +
                                       Crossings.Cost(w.XY(), s2.Position().XY()) - Crossings.Cost(s1, s2)));
        }
        return;
    }

    // An end station was taken off (or the drag already turned): carry on as
    // a drag of the marker at the end where the moving end stands.
    if (line.Stations().empty()) return;
    SetLineEndings(line);
    if (line.LineEndings().empty()) return;
    const bool first = !line.Stations().empty() && line.Stations().front() == CurrentStation();
    LineEnding* marker = first ? line.LineEndings().front() : line.LineEndings().back();
    if (line.Renderer()) line.Renderer()->ClearTempSegments(-1);
    OnLineEndingBeginDrag(*marker, pointer);
}

void LineBuilder::OnSegmentEndDrag() {
    EndEdit();
}

} // namespace octo
