// The builder's end markers: a line with two or more stations shows one at
// each end (one for a loop); each marker holds a line-ending port at its
// station and is rebuilt, port included, after every change of the line.
#include <algorithm>

#include "lines/Line.h"
#include "lines/builder/LineBuilder.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/LineRenderer.h"
#include "platform/core/Object.h"
#include "stations/Station.h"

namespace octo {

// Rebuilds a line's end markers from scratch: old ones are taken off the line, unhooked and
// returned to their pool, then new ones are made with their drags wired to this builder. Stations
// A, B, C get markers with indices 0 and 2; a loop, or a line of one station, gets a single marker
// at 0. An empty line is left as it is.
void LineBuilder::SetLineEndings(Line& line) {
    if (line.Stations().empty()) return;
    ClearLineEndings(line, true);
    CreateLineEnding(line, *line.Stations().front(), 0);
    if (line.Stations().front() != line.Stations().back())
        CreateLineEnding(line, *line.Stations().back(), static_cast<int32_t>(line.Stations().size()) - 1);
}

// With reset false only the stations' handlers are cleared; the markers stay on the line.
void LineBuilder::ClearLineEndings(Line& line, bool reset) {
    for (Station* s : line.Stations())
        if (s) s->Handler().ClearLineEnding(line);
    if (!reset) return;
    const std::vector<LineEnding*> markers = line.TakeLineEndings();
    for (LineEnding* marker : markers)
        if (marker) ReturnLineEnding(*marker);
}

// A line without a renderer gets no marker. The handlers capture this, so the subscriptions must
// not outlive the builder.
void LineBuilder::CreateLineEnding(Line& line, Station& station, int32_t index) {
    if (!line.Renderer()) return;
    LineEnding& marker = line.Renderer()->CreateLineEnding(line, station, index, SegmentOrder());
    MarkerHooks& m = _markerHooks.emplace_back();
    m.marker = &marker;
    m.begin =
        marker.BeginDrag.Subscribe([this](LineEnding& e, PointerEvent& p) { OnLineEndingBeginDrag(e, p); });
    m.drag = marker.Drag.Subscribe([this](LineEnding& e, PointerEvent& p) { OnLineEndingDrag(e, p); });
    m.end = marker.EndDrag.Subscribe([this](LineEnding&, PointerEvent&) { OnLineEndingEndDrag(); });
    Kept(line.AddLineEnding(marker));
}

void LineBuilder::MoveMarkersOffLink(Station& station, const Line& line, const Station& other) {
    const RouteConnection* link = station.Handler().FindRoute(line, other, false);
    if (!link) return;
    // Copied out, because the rebuild below changes the station's route connections.
    const Route taken = link->Route;
    // The lines are gathered first for the same reason: SetLineEndings would alter the list while
    // it is being walked.
    std::vector<Line*> moving;
    for (const auto& marker : station.Handler().RouteConnections())
        if (marker->LineEnding && marker->Line && marker->Route == taken &&
            std::find(moving.begin(), moving.end(), marker->Line) == moving.end())
            moving.push_back(Line::Of(marker->Line));
    for (Line* l : moving)
        SetLineEndings(*l);
}

// The hooks go before the marker does: once back in the pool it may serve another line at the same
// address.
void LineBuilder::ReturnLineEnding(LineEnding& lineEnding) {
    std::erase_if(_markerHooks, [&](const MarkerHooks& m) { return m.marker == &lineEnding; });
    lineEnding.Return();
}

} // namespace octo
