/*
 * Draws one line from pooled bars, corners and end markers. Its sections lie in three groups:
 * _directLine holds the drawn links, _dragLine the piece pulled out to the finger, and _tempLine
 * both the preview halves of a dragged link and the old ways trains still follow. Pointer events
 * are turned into the index of the _directLine section that was hit and raised for subscribers
 * such as the line builder. The builder reads that index as a place in the line's stations, so the
 * order of _directLine has to follow the order of the links.
 */
#include "lines/draw/LineRenderer.h"

#include <algorithm>

#include "game/pools/Pool.h"
#include "game/pools/PrefabFactory.h"
#include "lines/Line.h"
#include "lines/LinePositionsGenerator.h"
#include "lines/draw/Corner.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/MarkerClearance.h"
#include "lines/draw/PiecePrefabs.h"
#include "lines/draw/Segment.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "stations/Station.h"

namespace octo {

// Sections are reset before they leave the list; every removal in this class keeps that order.
void LineRenderer::LineState::Reset() {
    for (Section& section : SegmentsSections)
        section.Reset();
    SegmentsSections.clear();
}

LineRenderer::LineRenderer() = default;
LineRenderer::~LineRenderer() = default;

Rgba LineRenderer::TempColor() const {
    if (!OCTO_ASSERT(_line, "the line renderer was never given its line")) return Rgba::White();
    Hsv hsv = RgbToHsv(_line->Color());
    // Half the saturation makes the pale tone: 0.8 becomes 0.4, with hue and value kept.
    hsv.s *= 0.5f;
    return HsvToRgb(hsv, 1);
}

// --- for the line builder -------------------------------------------------

void LineRenderer::SetSection(StationModel& station1, StationModel& station2, int32_t index, float order) {
    if (!OCTO_ASSERT(_line, "the line renderer was never given its line")) return;
    auto& sections = _directLine.SegmentsSections;
    // A pair that is already drawn is not drawn again, so a link whose route changed must be
    // removed first, as UpdateSection does.
    for (const Section& section : sections)
        if (section.ContainsStations(station1, station2)) return;

    Section section = CreateSection(
        LinePositionsGenerator::GetPositions(station1, station2, *_line, ConnectionType::Normal), station1,
        &station2, false);
    for (Segment* piece : section.Segments)
        piece->SetOrder(order);
    // With three sections, index 7 appends at 3 and index -2 inserts at 0.
    const auto at = static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(sections.size())));
    sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(at), std::move(section));
}

void LineRenderer::UpdateSection(StationModel& station1, StationModel& station2, int32_t index, float order) {
    RemoveSection(index);
    SetSection(station1, station2, index, order);
}

void LineRenderer::RemoveSection(int32_t index) {
    auto& sections = _directLine.SegmentsSections;
    if (index < 0 || static_cast<size_t>(index) >= sections.size()) return;
    sections[static_cast<size_t>(index)].Reset();
    // Later sections move down: with 1 removed, the former 2 becomes 1. An index kept from before
    // no longer fits.
    sections.erase(sections.begin() + index);
}

void LineRenderer::SetDragSection(StationModel& station, Vec3 draggingPosition, float order) {
    // The old piece goes first, so there is at most one section to the finger.
    _dragLine.Reset();
    if (!OCTO_ASSERT(_line, "the line renderer was never given its line")) return;
    Section section = CreateSection(
        LinePositionsGenerator::GetTempPositions(station, {draggingPosition.x, draggingPosition.y}), station,
        nullptr, false);
    for (Segment* piece : section.Segments)
        piece->SetOrder(order);
    _dragLine.SegmentsSections.push_back(std::move(section));
}

void LineRenderer::SetDragSection(StationModel& station1, StationModel& station2, Vec3 dragPosition,
                                  int32_t index, float order) {
    if (!OCTO_ASSERT(_line, "the line renderer was never given its line")) return;
    // This must come before the link is paled, since it gives every drawn link its full colour
    // back.
    ClearTempSegments(-1);
    auto& sections = _directLine.SegmentsSections;
    if (index >= 0 && static_cast<size_t>(index) < sections.size())
        sections[static_cast<size_t>(index)].Update(TempColor(), false, 0);
    CreateTempSection(station1, dragPosition, order);
    CreateTempSection(station2, dragPosition, order);
}

// Clears the finger's previews, which carry a negative index, plus the sections with the given
// index. With -1 only the previews go, and trains' old ways, set up with 0, stay.
void LineRenderer::ClearTempSegments(int32_t index) {
    if (_line) {
        for (Section& section : _directLine.SegmentsSections)
            section.Update(_line->Color(), false, 0);
    }
    auto& temps = _tempLine.SegmentsSections;
    for (Section& section : temps)
        if (section.Index < 0 || section.Index == index) section.Reset();
    // The test must match the one in the loop above, so that exactly the sections that were reset
    // are dropped.
    std::erase_if(temps, [index](const Section& s) { return s.Index < 0 || s.Index == index; });
}

void LineRenderer::ResetDragLine() {
    _dragLine.Reset();
    _previewRefused = false;
}

// Recolours only what is drawn at this moment. Call it after SetDragSection, whose new halves
// start in the line's own colour.
void LineRenderer::SetPreviewRefused(bool refused) {
    _previewRefused = refused;
    if (!OCTO_ASSERT(_line, "the line renderer was never given its line")) return;
    const Rgba color = refused ? kRefusedColor : _line->Color();
    for (Section& section : _dragLine.SegmentsSections)
        section.Update(color, false, section.Index);
    // Trains' old ways in the same list keep their pale colour.
    for (Section& section : _tempLine.SegmentsSections)
        if (section.Index < 0) section.Update(color, true, -1);
}

LineEnding& LineRenderer::CreateLineEnding(octo::Line& line, Station& station, int32_t index, float order) {
    LineEnding& ending = LineEndingsPoolRef().Get();
    Object& object = ending.GetObject();
    if (object.Parent() != &GetObject()) object.SetParent(&GetObject());
    object.SetLocalScale(Vec3::One());
    object.SetLocalPosition(Vec3{});
    object.SetLocalPosition(station.Position());
    ending.Index = index;
    // Unrotated the art points towards -y; this turns it out through the port.
    // The line's drawn links: the marker keeps off every one of them.
    std::vector<std::vector<Vec3>> runs;
    // A station followed by itself has no run to keep clear of.
    for (size_t i = 0; i + 1 < line.Stations().size(); ++i)
        if (line.Stations()[i] != line.Stations()[i + 1])
            runs.push_back(LinePositionsGenerator::GetPositions(*line.Stations()[i], *line.Stations()[i + 1],
                                                                line, ConnectionType::Normal));
    const Vec3 at = station.Position();
    // Nor does it stand in a port another line's link leaves by, while
    // another port will do: links never make way for markers, markers do.
    const auto& ports = station.Handler().RouteConnections();
    // Only links of other lines count here; a port held by another line's marker does not. This
    // line's own links are covered by the runs.
    auto otherLink = [&](Route r) {
        return std::any_of(ports.begin(), ports.end(), [&](const auto& rc) {
            return rc->Route == r && rc->Line != &line && !rc->LineEnding;
        });
    };
    auto blocked = [&](Route r) { return otherLink(r) || MarkerMeetsRuns({at.x, at.y}, r, runs); };
    // Each route step turns the marker 45 degrees clockwise: value 0 gives -180, so the art points
    // up, and value 2 gives -270, so it points right. Without a port the rotation stays as it was.
    if (const RouteConnection* port = station.Handler().CreateRouteForLineEnding(line, blocked))
        object.SetLocalRotation(Quat::FromZ(static_cast<float>(ToInt(port->Route)) * -45.0f - 180.0f));
    ending.SetLine(line);
    ending.Station = &station;
    ending.SetOrder(order);
    if (!object.ActiveSelf()) object.SetActive(true);
    return ending;
}

// --- for the trains -----------------------------------------------------------

void LineRenderer::SetTempSection(StationModel& station1, StationModel& station2) {
    if (!OCTO_ASSERT(_line, "the line renderer was never given its line")) return;
    // One section serves every train still on the same old way.
    for (const Section& section : _tempLine.SegmentsSections)
        if (section.ContainsStations(station1, station2)) return;
    Section section =
        CreateSection(LinePositionsGenerator::GetPositions(station1, station2, *_line, ConnectionType::Temp),
                      station1, &station2, true);
    // Passing 0 rather than -1 keeps this section alive while a finger drag clears and redraws its
    // previews.
    section.Update(TempColor(), true, 0);
    _tempLine.SegmentsSections.push_back(std::move(section));
}

void LineRenderer::ClearTempSection(StationModel& station1, StationModel& station2) {
    if (_line) {
        for (Section& section : _directLine.SegmentsSections)
            section.Update(_line->Color(), false, 0);
    }
    auto& temps = _tempLine.SegmentsSections;
    auto it = std::find_if(temps.begin(), temps.end(),
                           [&](const Section& s) { return s.ContainsStations(station1, station2); });
    // For an unknown pair nothing is removed, though the drawn links have their full colour back
    // by now.
    if (it == temps.end()) return;
    it->Reset();
    temps.erase(it);
}

// Finds a piece by address among the drawn links only; preview, drag and marker pieces give -1.
int32_t LineRenderer::GetSegmentIndex(const Segment& segment) const {
    const auto& sections = _directLine.SegmentsSections;
    for (size_t i = 0; i < sections.size(); ++i) {
        const auto& pieces = sections[i].Segments;
        if (std::find(pieces.begin(), pieces.end(), &segment) != pieces.end()) return static_cast<int32_t>(i);
    }
    return -1;
}

// --- pointer events -------------------------------------------------------------

void LineRenderer::OnBeginDrag(PointerEvent& event) {
    // The index belongs to the piece first pressed, not the one now under the finger. It is looked
    // up anew for each event, so it can change during a drag when sections are added or removed.
    Raise(SegmentBeginDrag, SectionIndexOf(event.rawPointerPress), event);
}

void LineRenderer::OnDrag(PointerEvent& event) {
    Raise(SegmentDrag, SectionIndexOf(event.rawPointerPress), event);
}

void LineRenderer::OnEndDrag(PointerEvent& event) {
    Raise(SegmentEndDrag, SectionIndexOf(event.pointerDrag), event);
}

void LineRenderer::OnDrop(PointerEvent& event) {
    // Previews go before subscribers hear of the drop, so they find the links in full colour.
    ClearTempSegments(-1);
    Raise(SegmentDrop, SectionIndexOf(event.currentRaycast), event);
}

void LineRenderer::OnPointerEnter(PointerEvent& event) {
    Raise(SegmentPointerEnter, SectionIndexOf(event.pointerEnter), event);
}

void LineRenderer::OnPointerExit(PointerEvent& event) {
    Raise(SegmentPointerExit, 0, event);
}

void LineRenderer::Raise(Event<SegmentEventData&>& event, int32_t index, PointerEvent& pointer) {
    if (!event.HasSubscribers()) return;
    // The data lives on the stack for this one call; a subscriber must not keep its address.
    SegmentEventData data{index, this, &pointer};
    event.Raise(data);
}

// Gives -1 for no object and for anything outside the drawn links. The builder starts no drag on a
// negative index.
int32_t LineRenderer::SectionIndexOf(const Object* object) const {
    if (!object) return -1;
    const auto& sections = _directLine.SegmentsSections;
    for (size_t i = 0; i < sections.size(); ++i) {
        for (const Segment* piece : sections[i].Segments) {
            const Object& pieceObject = piece->GetObject();
            // The hit may land on a child of a piece (art split over children).
            if (object == &pieceObject || object->IsChildOf(pieceObject)) return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// --- building sections ------------------------------------------------------------

Section LineRenderer::CreateSection(const std::vector<Vec3>& positions, StationModel& station1,
                                    StationModel* station2, bool temp) {
    // The line is dereferenced here, so callers must have checked it.
    Section section(*_line, station1, station2);
    // Three points make a bend. For (0,0), (2,0), (3,1) one bar runs from (0,0) to (2,0), the
    // other from (3,1) back to (2,0), and the corner sits at (2,0). Two points make a single bar,
    // fewer an empty section.
    if (positions.size() >= 3) {
        section.Segments.push_back(&CreateSegment(positions[0], positions[1]));
        // The second bar runs from the far end back to the bend.
        section.Segments.push_back(&CreateSegment(positions[2], positions[1]));
        section.Segments.push_back(&CreateCorner(positions[1], *_line));
        section.SetCorner(station1, station2, temp);
    } else if (positions.size() == 2) {
        section.Segments.push_back(&CreateSegment(positions[0], positions[1]));
    }
    return section;
}

Segment& LineRenderer::CreateSegment(Vec3 position, Vec3 nextPosition) {
    Segment& segment = SegmentsPoolRef().Get();
    const Vec3 run = nextPosition - position;
    // The length is measured in x and y only, so a difference in depth does not stretch the bar.
    segment.Set(*_line, position, run, Vec2{run.x, run.y}.Length());
    return segment;
}

Corner& LineRenderer::CreateCorner(Vec3 position, octo::Line& line) {
    Corner& corner = CornersPoolRef().Get();
    corner.Set(line, Vec2{position.x, position.y});
    return corner;
}

void LineRenderer::CreateTempSection(StationModel& station, Vec3 dragPosition, float order) {
    Section section =
        CreateSection(LinePositionsGenerator::GetTempPositions(station, {dragPosition.x, dragPosition.y}),
                      station, nullptr, true);
    for (Segment* piece : section.Segments)
        piece->SetOrder(order);
    // The -1 marks this half as a preview, which lets ClearTempSegments and SetPreviewRefused pick
    // it out.
    section.Update(_line->Color(), true, -1);
    _tempLine.SegmentsSections.push_back(std::move(section));
}

// --- pools ------------------------------------------------------------------------

Pool<Segment>& LineRenderer::SegmentsPoolRef() {
    // The pool is built on first use, so SegmentPrefab has to be set before the first bar is
    // drawn; a later change has no effect.
    if (!_segmentsPool) {
        _segmentsPool = std::make_unique<Pool<Segment>>(
            PrefabFactory<Segment>(SegmentPrefab ? SegmentPrefab : DefaultSegmentPrefab(), GetObject()));
    }
    return *_segmentsPool;
}

Pool<Corner>& LineRenderer::CornersPoolRef() {
    if (!_cornersPool) {
        _cornersPool = std::make_unique<Pool<Corner>>(
            PrefabFactory<Corner>(CornerPrefab ? CornerPrefab : DefaultCornerPrefab(), GetObject()));
    }
    return *_cornersPool;
}

Pool<LineEnding>& LineRenderer::LineEndingsPoolRef() {
    // CornerPrefab and LineEndingPrefab are likewise read once, when their first piece is asked
    // for.
    if (!_lineEndingsPool) {
        _lineEndingsPool = std::make_unique<Pool<LineEnding>>(PrefabFactory<LineEnding>(
            LineEndingPrefab ? LineEndingPrefab : DefaultLineEndingPrefab(), GetObject()));
    }
    return *_lineEndingsPool;
}

} // namespace octo
