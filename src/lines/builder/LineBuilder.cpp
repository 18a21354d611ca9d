#include "lines/builder/LineBuilder.h"

#include <algorithm>
#include <cassert>
#include <type_traits>
#include <variant>

#include "lines/Line.h"
#include "lines/builder/MapArea.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/LineRenderer.h"
#include "lines/draw/SegmentEventData.h"
#include "platform/core/Object.h"
#include "platform/input/PointerEvent.h"
#include "stations/Station.h"

namespace octo {

LineBuilder::LineBuilder() {
    // One empty handler, so the event never finds itself without one.
    LineBuilded.SubscribeForever([](Line&) {});
}

LineBuilder::~LineBuilder() = default;

// --- the edit under way ---------------------------------------------------------

namespace {

template <typename Base, typename Edit> Base* MovingOf(Edit& edit) {
    return std::visit(
        [](auto& e) -> Base* {
            if constexpr (std::is_base_of_v<line_edit::Moving, std::decay_t<decltype(e)>>)
                return &e;
            else
                return nullptr;
        },
        edit);
}

} // namespace

line_edit::Moving* LineBuilder::Editing() {
    return MovingOf<line_edit::Moving>(_edit);
}

const line_edit::Moving* LineBuilder::Editing() const {
    return MovingOf<const line_edit::Moving>(_edit);
}

Line* LineBuilder::CurrentLine() const {
    const line_edit::Moving* edit = Editing();
    return edit ? edit->line : nullptr;
}

Station* LineBuilder::CurrentStation() const {
    const line_edit::Moving* edit = Editing();
    return edit ? edit->movingEnd : nullptr;
}

Direction LineBuilder::CurrentDirection() const {
    const line_edit::Moving* edit = Editing();
    return edit ? edit->direction : Direction::Forward;
}

LineBuilder::BuildType LineBuilder::CurrentBuildType() const {
    if (std::holds_alternative<line_edit::FromEnd>(_edit)) return BuildType::FromEnding;
    if (std::holds_alternative<line_edit::FromSegment>(_edit)) return BuildType::FromSegment;
    return BuildType::FromStation;
}

int32_t LineBuilder::DraggingPosition() const {
    const line_edit::Moving* edit = Editing();
    return edit ? edit->position : 0;
}

// --- wiring --------------------------------------------------------------------

void LineBuilder::Init(const std::vector<Line*>& lines, LineEvents& events) {
    if (_lineEvents != &events) {
        _lineEvents = &events;
        _linesChanged =
            events.LinesChanged.Subscribe([this](const std::vector<Line*>& list) { SetLines(list); });
    }
    SetLines(lines);
}

void LineBuilder::AddStation(Station& station) {
    for (const StationHooks& h : _stationHooks)
        if (h.station == &station) return;
    StationHooks& h = _stationHooks.emplace_back();
    h.station = &station;
    h.enter = station.PointerEnter.Subscribe(
        [this](Station& st, PointerEvent& e) { OnStationPointerEnter(st, e); });
    h.exit = station.PointerExit.Subscribe([this](Station& st, PointerEvent&) {
        if (&st == _restedOff) _restedOff = nullptr;
    });
    h.begin =
        station.BeginDrag.Subscribe([this](Station& st, PointerEvent& e) { OnStationBeginDrag(st, e); });
    h.drag = station.Drag.Subscribe([this](Station& st, PointerEvent& e) { OnStationDrag(&st, e); });
    h.end = station.EndDrag.Subscribe([this](Station&, PointerEvent&) { OnStationEndDrag(); });
}

void LineBuilder::SetLines(const std::vector<Line*>& lines) {
    _rendererHooks.clear();
    _lines = lines;
    for (Line* line : _lines) {
        if (!line) continue;
        if (LineRenderer* renderer = line->Renderer()) {
            _rendererHooks.push_back(
                renderer->SegmentBeginDrag.Subscribe([this](SegmentEventData& d) { OnSegmentBeginDrag(d); }));
            _rendererHooks.push_back(
                renderer->SegmentDrag.Subscribe([this](SegmentEventData& d) { OnSegmentDrag(d); }));
            _rendererHooks.push_back(
                renderer->SegmentEndDrag.Subscribe([this](SegmentEventData&) { OnSegmentEndDrag(); }));
        }
        LoadLine(*line);
        LoadTempLine(*line);
    }
}

void LineBuilder::LoadLine(Line& line) {
    if (line.Stations().size() <= 1) return;
    SetPositions(line);
    SetLineEndings(line);
}

void LineBuilder::LoadTempLine(Line& line) {
    for (const TempSection& record : line.TempSections()) {
        if (!record.tempStation) continue;
        for (Locomotive* train : line.Locomotives()) {
            if (!train) continue;
            bool concerned = !Trains.OnWay(*train);
            for (Station* s : record.tempStations)
                if (!concerned && s && Trains.OnWay(*train, *s, *record.tempStation)) concerned = true;
            if (!concerned) continue;
            Trains.OnLineChanged(
                *train, [lineRef = &line, stations = record.tempStations, station = record.tempStation] {
                    ClearRouteConnections(*lineRef, stations, *station, true);
                });
        }
    }
}

void LineBuilder::OnDestroy() {
    if (auto* end = std::get_if<line_edit::FromEnd>(&_edit)) end->pointer = nullptr;
}

// --- per frame -------------------------------------------------------------------

void LineBuilder::Update() {
    auto* end = std::get_if<line_edit::FromEnd>(&_edit);
    if (!end || !end->pointer) return;
    if (end->pointer->dragging) {
        OnStationDrag(end->movingEnd, *end->pointer);
        return;
    }
    end->pointer = nullptr;
    EndEdit();
}

// --- station gestures ----------------------------------------------------------------

void LineBuilder::OnStationBeginDrag(Station& station, PointerEvent& event) {
    // Refused while a link is dragged; checked first so that edit keeps its line.
    if (IsSectionDragging()) return;
    _edit = line_edit::Idle{};
    _restedOff = nullptr;
    // A station at its line limit starts no further line; with every line in
    // use none starts either. The station shakes: the gesture was heard.
    if (static_cast<int32_t>(station.Lines().size()) >= StationHandler::maxLinesCount) {
        station.Refuse();
        return;
    }
    auto free =
        std::find_if(_lines.begin(), _lines.end(), [](Line* l) { return l && l->Stations().empty(); });
    if (free == _lines.end()) {
        station.Refuse();
        return;
    }
    Line& line = **free;
    _edit = line_edit::FromStation{{&line, &station, 0, Direction::Forward}};
    station.Handler().SetRouteToPosition(line, event.worldPosition, nullptr);
    station.AddLine(line);
    Kept(line.AppendStation(station));
}

void LineBuilder::OnStationDrag(Station* station, PointerEvent& event) {
    Station* end = CurrentStation();
    if (!IsOverMapArea(event) || !CurrentLine() || !station || !end || IsSectionDragging()) return;
    Line& line = *CurrentLine();
    HighlightLine(line, true);
    end->Handler().SetRouteToPosition(line, event.worldPosition, nullptr);
    if (!line.Renderer()) return;
    // Right after a rest took the station under the finger off, a line from
    // the new moving end to the finger would look like the link still there:
    // nothing is drawn until the finger leaves that station.
    if (_restedOff)
        line.Renderer()->ResetDragLine();
    else
        line.Renderer()->SetDragSection(*end, event.worldPosition, SegmentOrder());
    if (Crossings.Active())
        line.Renderer()->SetPreviewRefused(
            !Crossings.Affords(Crossings.Cost(end->Position().XY(), event.worldPosition.XY())));
}

void LineBuilder::OnStationPointerEnter(Station& station, PointerEvent& event) {
    if (!event.dragging || !CurrentStation() || !CurrentLine()) return;
    Line& line = *CurrentLine();
    const auto count = static_cast<int32_t>(line.Stations().size());
    auto it = std::find(line.Stations().begin(), line.Stations().end(), &station);
    const int32_t a = it == line.Stations().end() ? -1 : static_cast<int32_t>(it - line.Stations().begin());
    const bool closes = !IsSectionDragging() && (a == 0 || a == count - 1) && &station != CurrentStation();

    if ((closes || a == -1) && !station.Handler().Busy()) {
        ConnectStation(station, line);
        if (closes) OnStationEndDrag();
        return;
    }
    if (closes || a == -1) station.Refuse(); // every port here is taken
    if (IsSectionDragging() && a < DraggingPosition()) return;
    if (a > DraggingPosition() + 1) return;
    if (!IsSectionDragging() && a > 0 && a < count - 1) return;

    // Only the moving end, or in a segment drag either station of the dragged
    // link, is taken off by a rest: the far end of the line (entered when it
    // could not close the loop) stays where it is.
    const bool movingEnd = &station == CurrentStation() && (a != -1 || count >= 2);
    if (movingEnd || (IsSectionDragging() && a != -1)) {
        const BuildType buildType = CurrentBuildType();
        station.PointedDown([this, linePtr = &line, buildType](Station& s) {
            // A press that outlives its edit (the finger lifted on the
            // station) must not change the finished line.
            if (CurrentLine() != linePtr || !CurrentStation()) return;
            const size_t before = linePtr->Stations().size();
            RemoveStation(&s, linePtr, buildType);
            if (linePtr->Stations().size() != before && CurrentLine() == linePtr) _restedOff = &s;
        });
    }
}

void LineBuilder::OnStationEndDrag() {
    if (!CurrentLine() || !CurrentStation()) return;
    Line& line = *CurrentLine();
    HighlightLine(line, false);
    if (line.Stations().size() < 2) {
        ClearLineEndings(line, true);
        const std::vector<Station*> stations = line.Stations();
        for (Station* s : stations)
            if (s) s->Remove(line);
        line.ClearStations();
        line.SetCreated(false);
        SetPositions(line);
    } else {
        SetLineEndings(line);
    }
    // Idle before announcing: the announcement redraws and rewires every line.
    _restedOff = nullptr;
    _edit = line_edit::Idle{};
    LineBuilded.Raise(line);
    if (line.Renderer()) line.Renderer()->ResetDragLine();
}

void LineBuilder::FinishEdit() {
    if (!CurrentLine()) return;
    if (auto* end = std::get_if<line_edit::FromEnd>(&_edit)) end->pointer = nullptr;
    EndEdit();
}

void LineBuilder::EndEdit() {
    if (CurrentLine() && CurrentLine()->Renderer()) CurrentLine()->Renderer()->ClearTempSegments(-1);
    OnStationEndDrag();
    // A link drag that could not end as an edit (no moving end) ends all the same.
    if (IsSectionDragging()) _edit = line_edit::Idle{};
}

Station* LineBuilder::StationUnderFinger(const PointerEvent& event) {
    return event.pointerEnter ? event.pointerEnter->GetComponentInParent<Station>() : nullptr;
}

// --- marker gestures ----------------------------------------------------------------

void LineBuilder::OnLineEndingBeginDrag(LineEnding& lineEnding, PointerEvent& event) {
    Station* station = lineEnding.Station;
    Line* line = lineEnding.GetLine();
    if (!station || !line || line->Stations().empty()) return;
    const auto count = static_cast<int32_t>(line->Stations().size());
    const int32_t position = lineEnding.Index != 0 ? count - 1 : 0;
    _edit = line_edit::FromEnd{
        {line, station, position, position == 0 ? Direction::Back : Direction::Forward}, &event};
    station->Handler().SetRouteToPosition(*line, event.worldPosition, nullptr);

    station->Handler().ClearLineEnding(*line);
    line->RemoveLineEnding(lineEnding);
    ReturnLineEnding(lineEnding);

    if (count >= 3 && line->Stations().front() == line->Stations().back()) {
        // A loop opens at its closing link; its closing station becomes the first end.
        RemoveStation(line->Stations()[static_cast<size_t>(position)], line, BuildType::FromEnding);
        CreateLineEnding(*line, *line->Stations().front(), 0);
    }

    // The marker is grabbed just outside its station's rim, so a finger
    // pushing it back is often over the station before it has moved far
    // enough to start a drag: the station took that as a plain hover and
    // hears no enter now. Resting there must still take the end off.
    if (CurrentStation() == station && StationUnderFinger(event) == station)
        OnStationPointerEnter(*station, event);
}

void LineBuilder::OnLineEndingDrag(LineEnding& lineEnding, PointerEvent& event) {
    OnStationDrag(lineEnding.Station, event);
}

void LineBuilder::OnLineEndingEndDrag() {
    OnStationEndDrag();
}

// --- clearing a line ------------------------------------------------------------------

void LineBuilder::RemoveLine(Line& line) {
    if (line.Stations().empty()) return;
    // Another line's edit ends first, as lifting the finger there would.
    if (CurrentLine() && CurrentLine() != &line) FinishEdit();
    // The stations go from the first end, as a marker drag there would take
    // them; the edit ends when one is left.
    if (line_edit::Moving* edit = Editing()) {
        edit->direction = Direction::Back;
        edit->position = 0;
    } else {
        _edit = line_edit::FromEnd{{&line, nullptr, 0, Direction::Back}, nullptr};
    }
    while (line.Stations().size() >= 2 && CurrentLine() == &line)
        RemoveStation(line.Stations().front(), &line, BuildType::FromEnding);
    if (CurrentLine() != &line) return;
    Editing()->movingEnd = line.Stations().empty() ? nullptr : line.Stations().front();
    if (!Editing()->movingEnd) {
        // Nothing left to end from; finish the clearing the same way.
        line.SetCreated(false);
        _edit = line_edit::Idle{};
        LineBuilded.Raise(line);
        return;
    }
    OnStationEndDrag();
}

void LineBuilder::RedrawRestoredLine(Line& line) {
    if (line.Stations().size() < 2) return;
    SetPositions(line);
    SetLineEndings(line);
    for (size_t i = 0; i + 1 < line.Stations().size(); ++i) {
        Station* a = line.Stations()[i];
        Station* b = line.Stations()[i + 1];
        if (a == b) continue;
        MoveMarkersOffLink(*a, line, *b);
        MoveMarkersOffLink(*b, line, *a);
    }
}

void LineBuilder::Kept(bool kept) {
    assert(kept && "a builder edit would break the line's rules");
    (void)kept;
}

void LineBuilder::HighlightLine(Line& line, bool on) {
    for (Station* s : line.Stations())
        if (s) s->HighlightStation(&line, on);
}

} // namespace octo
