#pragma once
// One line of the network: its number and colour, the stations it serves in
// order, its trains, end markers and pending link removals. The line builder
// edits it through the operations below, the renderer draws it, trains run
// along it; everyone else reads it through const views.
//
// What the operations keep true (an edit that would break it is refused,
// returns false and leaves the line as it was):
// - Stations: no null, never the same station twice in a row, and no station
//   twice except a closed loop's, which is both first and last (A, B, C, A).
//   Empty when the line is free.
// - Locomotives: no null, each train at most once.
// - LineEndings: no null, at most two (first then last end; one for a loop),
//   each marker at most once.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/save/LineState.h"
#include "lines/TempSection.h"
#include "platform/math/Math.h"
#include "stations/LineStops.h"
#include "stations/RouteDistances.h"
#include "stations/StationIndex.h"

namespace octo {

class Station;
class LineRenderer;
class Locomotive;
class LineEnding;

class Line : public LineStops {
public:
    Line() = default;
    Line(int32_t lineType, Rgba color) : LineStops(lineType, color) {}
    // The stations, trains and markers point back at the line by address.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // The saved form of the line; its trains add their own records.
    LineState GetState() const;
    // Restores the stations and pending removals of a saved line into a line
    // with none; stations is the game's list of restored stations. Saved ids
    // that name no station, and stations that would break the rules above,
    // are skipped; the returned text names them (empty when all were taken).
    std::string SetState(const LineState& state, const StationIndex& stations);

    // The line a stations-floor view names; every LineStops is a Line.
    static Line& Of(LineStops& stops) { return static_cast<Line&>(stops); }
    static const Line& Of(const LineStops& stops) { return static_cast<const Line&>(stops); }
    static Line* Of(LineStops* stops) { return static_cast<Line*>(stops); }
    static const Line* Of(const LineStops* stops) { return static_cast<const Line*>(stops); }

    // --- identity (number and colour: LineStops) -------------------------------
    void SetColor(Rgba color) { _color = color; }
    // The line's drawing component; set by whoever creates the line.
    octo::LineRenderer* Renderer() const { return _renderer; }
    void SetRenderer(octo::LineRenderer* renderer) { _renderer = renderer; }
    // The route walk its trains read: the game's, shared by all its lines
    // (set by whoever creates the line), or else the line's own.
    RouteWalks& Routes() const { return _routes ? *_routes : _ownRoutes; }
    void ShareRoutes(RouteWalks& routes) { _routes = &routes; }
    // Given its automatic first train. Not saved.
    bool Created() const { return _created; }
    void SetCreated(bool created) { _created = created; }

    // --- stations (the list itself: LineStops::Stations) ----------------------
    // Closed: the first station is also the last.
    bool IsLoop() const { return _stations->size() >= 3 && _stations->front() == _stations->back(); }
    // Whether station, put at position at (0..size), keeps the rules.
    bool CanInsertStation(size_t at, const Station& station) const;
    // Puts station at position at (0..size): at size appends, and appending
    // the first station closes the loop.
    bool InsertStation(size_t at, Station& station);
    bool AppendStation(Station& station) { return InsertStation(_stations->size(), station); }
    // Takes the station at position at off; taking off a loop's first or last
    // place opens it.
    bool RemoveStationAt(size_t at);
    // The whole list at once, checked as a whole.
    bool SetStations(std::vector<Station*> stations);
    void ClearStations() { _stations.Edit().clear(); }
    // Whether a list of stations keeps the rules.
    static bool ValidStations(const std::vector<Station*>& stations);

    // --- trains ------------------------------------------------------------------
    const std::vector<Locomotive*>& Locomotives() const { return _locomotives; }
    bool AddLocomotive(Locomotive& train);
    // False when the train was not on the line.
    bool RemoveLocomotive(const Locomotive& train);
    void ClearLocomotives() { _locomotives.clear(); }
    // The same trains in another order; false (and no change) for any other list.
    bool ReorderLocomotives(std::vector<Locomotive*> order);

    // --- end markers -----------------------------------------------------------
    const std::vector<LineEnding*>& LineEndings() const { return _lineEndings; }
    bool AddLineEnding(LineEnding& marker);
    bool RemoveLineEnding(const LineEnding& marker);
    // Empties the list and hands back what it held.
    std::vector<LineEnding*> TakeLineEndings();

    // --- pending link removals -----------------------------------------------
    // In the order recorded.
    const std::vector<TempSection>& TempSections() const { return _tempSections; }
    void AddTempSection(TempSection section) { _tempSections.push_back(std::move(section)); }
    // Drops the first record of station whose stations all lie in stations;
    // false when there is none.
    bool RemoveTempSection(const Station& station, const std::vector<Station*>& stations);
    // Drops every record drop(record) is true for.
    template <typename Drop> void RemoveTempSectionsIf(Drop drop) { std::erase_if(_tempSections, drop); }

private:
    bool _created = false;
    octo::LineRenderer* _renderer = nullptr;
    RouteWalks* _routes = nullptr;
    mutable RouteWalks _ownRoutes;
    std::vector<Locomotive*> _locomotives;
    std::vector<LineEnding*> _lineEndings;
    std::vector<TempSection> _tempSections;
};

} // namespace octo
