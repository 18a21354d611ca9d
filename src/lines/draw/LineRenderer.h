#pragma once
// Draws one line from pooled pieces in three layers: the direct layer (one
// section per link, in the order of the line's stations), the temporary layer
// (halves of a re-routed segment's preview, and old ways trains still travel)
// and the drag layer (the line being dragged out of a station). Turns touches
// on its pieces (whose events rise to this object) into segment events, and
// places the line's end markers. It decides nothing about the network.
//
// Polylines are taken in the stations' parent space; this object must sit at
// the world origin, unrotated and unscaled, like the stations' parent.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "lines/draw/Section.h"
#include "lines/draw/SegmentEventData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Prefab.h"
#include "platform/input/PointerHandlers.h"
#include "platform/math/Math.h"

namespace octo {

class Corner;
class LineEnding;
class Segment;
class Station;
class StationModel;
class Line;
template <typename T> class Pool;

class LineRenderer : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    // One layer of sections.
    struct LineState {
        std::vector<Section> SegmentsSections;
        // Resets every section in order, then empties the list.
        void Reset();
    };

    LineRenderer();
    ~LineRenderer() override;

    Event<SegmentEventData&> SegmentBeginDrag, SegmentDrag, SegmentEndDrag, SegmentDrop, SegmentPointerEnter,
        SegmentPointerExit;
    // Templates of the pieces; the default art is used for any left empty.
    Prefab SegmentPrefab, CornerPrefab, LineEndingPrefab;

    octo::Line* GetLine() const { return _line; }
    void SetLine(octo::Line* line) { _line = line; }

    // The line's colour with its saturation halved, opaque: a link about to be replaced.
    Rgba TempColor() const;

    // --- for the line builder ---------------------------------------------
    // Draws the link into the direct layer at index (0..count); ignored when
    // that pair is drawn already.
    void SetSection(StationModel& station1, StationModel& station2, int32_t index, float order);
    void UpdateSection(StationModel& station1, StationModel& station2, int32_t index, float order);
    void RemoveSection(int32_t index);
    // The line dragged out of station to a world point; the station's handler
    // holds the line's TempRoute.
    void SetDragSection(StationModel& station, Vec3 draggingPosition, float order);
    // The preview of the link at index dragged to a world point: the old link
    // pale, a half from each station to the point.
    void SetDragSection(StationModel& station1, StationModel& station2, Vec3 dragPosition, int32_t index,
                        float order);
    // Restores the direct layer's colour and removes temporary sections marked
    // negative or equal to index (-1: exactly the preview halves).
    void ClearTempSegments(int32_t index);
    void ResetDragLine();
    // Greys the drag line and the preview halves while the edit they show
    // would be refused (a link over water with no crossing left), or gives
    // them the line's colour again.
    void SetPreviewRefused(bool refused);
    bool PreviewRefused() const { return _previewRefused; }
    static constexpr Rgba kRefusedColor{0.64f, 0.64f, 0.64f, 1};
    // Takes a marker from the pool and stands it on station, pointing out
    // through the port the station's handler gives the line's end.
    LineEnding& CreateLineEnding(octo::Line& line, Station& station, int32_t index, float order);

    // --- for the trains -----------------------------------------------------
    // Draws an old way a train still travels, pale and untouchable.
    void SetTempSection(StationModel& station1, StationModel& station2);
    // Restores the direct layer's colour and removes that old way, if drawn.
    void ClearTempSection(StationModel& station1, StationModel& station2);

    // Position in the direct layer of the first section holding segment; -1 if none.
    int32_t GetSegmentIndex(const Segment& segment) const;

    // --- read access ----------------------------------------------------------
    size_t DirectSectionCount() const { return _directLine.SegmentsSections.size(); }
    size_t TempSectionCount() const { return _tempLine.SegmentsSections.size(); }
    size_t DragSectionCount() const { return _dragLine.SegmentsSections.size(); }
    const Section& DirectSection(size_t i) const { return _directLine.SegmentsSections.at(i); }
    const Section& TempSection(size_t i) const { return _tempLine.SegmentsSections.at(i); }
    const Section& DragSection(size_t i) const { return _dragLine.SegmentsSections.at(i); }
    // The pools, null until first used.
    const Pool<Segment>* SegmentsPool() const { return _segmentsPool.get(); }
    const Pool<Corner>* CornersPool() const { return _cornersPool.get(); }
    const Pool<LineEnding>* LineEndingsPool() const { return _lineEndingsPool.get(); }

    // --- pointer events of the pieces ---------------------------------------
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnDrop(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

private:
    Section CreateSection(const std::vector<Vec3>& positions, StationModel& station1, StationModel* station2,
                          bool temp);
    Segment& CreateSegment(Vec3 position, Vec3 nextPosition);
    Corner& CreateCorner(Vec3 position, octo::Line& line);
    void CreateTempSection(StationModel& station, Vec3 dragPosition, float order);
    // Direct-layer position of the section holding the piece on `object`; -1 if none.
    int32_t SectionIndexOf(const Object* object) const;
    void Raise(Event<SegmentEventData&>& event, int32_t index, PointerEvent& pointer);

    Pool<Segment>& SegmentsPoolRef();
    Pool<Corner>& CornersPoolRef();
    Pool<LineEnding>& LineEndingsPoolRef();

    LineState _directLine;
    LineState _tempLine;
    LineState _dragLine;
    std::unique_ptr<Pool<Segment>> _segmentsPool;
    std::unique_ptr<Pool<Corner>> _cornersPool;
    std::unique_ptr<Pool<LineEnding>> _lineEndingsPool;
    octo::Line* _line = nullptr;
    bool _previewRefused = false;
};

} // namespace octo
