#pragma once
// Turns the player's drags into edits of the lines: building a new line out of
// a station, extending or shortening a line at either end from its end
// marker, closing and opening a loop, and re-routing a drawn link (flipping
// its bend, pulling it through another station, taking a station off). Every
// edit keeps the stations' books of links and ports in step, asks the line
// renderers to draw, and is announced by `LineBuilded` when it ends.
//
// One edit at a time: the builder is idle or runs one `LineEdit`, which
// edits `CurrentLine()` from its moving end `CurrentStation()`.
//
// Sources: LineBuilder.cpp (wiring, station and marker gestures, end of an
// edit, clearing a line), LineBuilderEdits.cpp (adding and taking off a
// station, linking, unlinking), LineBuilderEndings.cpp (end markers),
// LineBuilderSegments.cpp (re-routing a drawn link).
#include <cstdint>
#include <memory>
#include <vector>

#include "lines/Crossings.h"
#include "lines/LineEvents.h"
#include "lines/builder/LineEdit.h"
#include "lines/builder/TrainWays.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Math.h"
#include "stations/Route.h"

namespace octo {

class Line;
struct PointerEvent;
struct SegmentEventData;
class LineEnding;
class LineRenderer;
class Station;

class LineBuilder : public Component {
public:
    enum class BuildType : int32_t {
        FromStation = 0, // a new line out of a station
        FromEnding = 1,  // extending or shortening at an end marker
        FromSegment = 2, // re-routing a drawn link
    };

    // Step of the drawing-order counter; it only goes down, so what is drawn
    // later lies in front.
    static constexpr float segmentOrderOffset = -0.0001f;

    // Raised at the end of every edit with the edited line.
    Event<Line&> LineBuilded;

    // Asked about a line's trains when a link they may run on goes away.
    TrainWays Trains;
    // Asked before a link over water is made: one that needs a crossing with
    // none left is refused like a link without free ports, and the preview
    // shows it before the finger lifts.
    CrossingRule Crossings;

    LineBuilder();
    ~LineBuilder() override;

    // Takes the game's lines and follows every later list `events` announces.
    void Init(const std::vector<Line*>& lines, LineEvents& events);
    // Listens to the station's pointer events; once per station.
    void AddStation(Station& station);
    // Takes every station off a built line and announces it, emptied.
    void RemoveLine(Line& line);
    // A cleared line whose stations and books were just put back: drawn
    // again with its markers, and other lines' markers moved off its ports.
    // Not announced: the caller announces the lines.
    void RedrawRestoredLine(Line& line);
    // Ends the edit under way, if any, as lifting the finger there would: the
    // game quits with a finger down and must not keep a half-made line.
    void FinishEdit();

    // The next order value: 0.0001 in front of the counter.
    float SegmentOrder() const { return _segmentOrder + segmentOrderOffset; }
    void SetSegmentOrder(float value) { _segmentOrder = value; }

    // --- read access for tests and scripts -----------------------------------
    const std::vector<Line*>& Lines() const { return _lines; }
    const LineEdit& Edit() const { return _edit; }
    Line* CurrentLine() const;
    Station* CurrentStation() const;
    octo::Direction CurrentDirection() const;
    // FromStation while idle.
    BuildType CurrentBuildType() const;
    // The moving end's place, or the dragged link's; 0 while idle.
    int32_t DraggingPosition() const;
    bool IsSectionDragging() const { return std::holds_alternative<line_edit::FromSegment>(_edit); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The edit under way; null while idle.
    line_edit::Moving* Editing();
    const line_edit::Moving* Editing() const;

    // --- wiring ----------------------------------------------------------------
    void SetLines(const std::vector<Line*>& lines);
    void LoadLine(Line& line);
    void LoadTempLine(Line& line);

    // --- gestures ----------------------------------------------------------------
    void OnStationPointerEnter(Station& station, PointerEvent& event);
    void OnStationBeginDrag(Station& station, PointerEvent& event);
    void OnStationDrag(Station* station, PointerEvent& event);
    void OnStationEndDrag();
    void OnLineEndingBeginDrag(LineEnding& lineEnding, PointerEvent& event);
    void OnLineEndingDrag(LineEnding& lineEnding, PointerEvent& event);
    void OnLineEndingEndDrag();
    void OnSegmentBeginDrag(SegmentEventData& data);
    void OnSegmentDrag(SegmentEventData& data);
    void OnSegmentEndDrag();
    // The end of an edit that may have had previews on screen.
    void EndEdit();
    // The station the finger is over, entered or not during a drag.
    static Station* StationUnderFinger(const PointerEvent& event);

    // --- edits ---------------------------------------------------------------------
    void ConnectStation(Station& station, Line& line);
    void RemoveStation(Station* station, Line* line, BuildType buildType);
    void RemoveLoopStationDuringSegmentDrag(Station& station, Line& line,
                                            const std::vector<Station*>& neighbours);
    void CreateConnections(Station& station1, Station& station2, Line& line, octo::Direction direction,
                           int32_t index);
    void SetPositions(Line& line);
    void CheckSectionRoutine(Line& line, const std::vector<Station*>& stations, Station& station);
    static void ClearConnections(Line& line, const std::vector<Station*>& stations, Station& station);
    // Frees the ports of the line's links between station and each of stations
    // (only the temporary entries when temp) and drops the matching pending
    // removal. Needs no builder, so trains may call it back after it is gone.
    static void ClearRouteConnections(Line& line, const std::vector<Station*>& stations, Station& station,
                                      bool temp);

    // --- end markers -----------------------------------------------------------------
    void SetLineEndings(Line& line);
    void ClearLineEndings(Line& line, bool reset);
    void CreateLineEnding(Line& line, Station& station, int32_t index);
    void ReturnLineEnding(LineEnding& lineEnding);
    // The link of line between station and other was just given its ports:
    // an end marker in the port it took at station moves, its line's
    // markers placed anew, as when a line grows.
    void MoveMarkersOffLink(Station& station, const Line& line, const Station& other);

    // The builder's own steps always keep the line's rules: a refused one is
    // a fault in the builder.
    static void Kept(bool kept);

    // Every station of the line outlined in its colour, or not.
    static void HighlightLine(Line& line, bool on);

    // What is being edited, and from where.
    LineEdit _edit;
    // The station a rest just took off, while the finger is still on it.
    Station* _restedOff = nullptr;
    float _segmentOrder = 0;
    std::vector<Line*> _lines;

    // What the builder listens to; each goes with the builder or with what it hears.
    struct StationHooks {
        const Station* station;
        Subscription enter, exit, begin, drag, end;
    };
    struct MarkerHooks {
        const LineEnding* marker;
        Subscription begin, drag, end;
    };
    LineEvents* _lineEvents = nullptr;
    Subscription _linesChanged;
    std::vector<StationHooks> _stationHooks;
    std::vector<Subscription> _rendererHooks; // of the lines last set
    std::vector<MarkerHooks> _markerHooks;
};

} // namespace octo
