// The two core edits used by every drag (adding a station at the moving end
// or into the dragged link, taking a station off), linking two stations, and
// the unlinking step that keeps a removed link's ports while a train still
// travels it.
#include <algorithm>

#include "lines/Line.h"
#include "lines/builder/LineBuilder.h"
#include "lines/draw/LineRenderer.h"
#include "stations/Station.h"

namespace octo {

namespace {

int32_t FirstPosition(const Line& line, const Station* station) {
    auto it = std::find(line.Stations().begin(), line.Stations().end(), station);
    return it == line.Stations().end() ? -1 : static_cast<int32_t>(it - line.Stations().begin());
}

bool Linked(const Line& line, const Station& a, const Station& b) {
    for (const auto& c : a.Handler().Connections())
        if (c->Line == &line && c->Station == &b) return true;
    return false;
}

Direction Opposite(Direction d) {
    return d == Direction::Forward ? Direction::Back : Direction::Forward;
}

// The renderer's direct layer follows the line's links; a position outside
// it names no drawing.
void RemoveSection(Line& line, int32_t index) {
    LineRenderer* renderer = line.Renderer();
    if (!renderer || index < 0 || static_cast<size_t>(index) >= renderer->DirectSectionCount()) return;
    renderer->RemoveSection(index);
}

} // namespace

void LineBuilder::ConnectStation(Station& station, Line& line) {
    if (!Editing()) return;
    ClearLineEndings(line, true);
    const auto count = static_cast<int32_t>(line.Stations().size());
    std::vector<Station*> ends;
    if (IsSectionDragging()) {
        if (DraggingPosition() < 0 || DraggingPosition() + 1 >= count) return;
        ends = {line.Stations()[static_cast<size_t>(DraggingPosition())],
                line.Stations()[static_cast<size_t>(DraggingPosition()) + 1]};
    } else {
        if (!CurrentStation()) return;
        ends = {CurrentStation()};
    }
    for (Station* end : ends)
        if (!station.Handler().CanConnect(line, *end)) {
            station.Refuse();
            return;
        }
    // Links over water take crossings; a link taken away gives its own back.
    const int32_t extra = ends.size() == 2
                              ? Crossings.Cost(*ends[0], station) + Crossings.Cost(station, *ends[1]) -
                                    Crossings.Cost(*ends[0], *ends[1])
                              : Crossings.Cost(*ends[0], station);
    if (!Crossings.Affords(extra)) {
        station.Refuse();
        return;
    }

    const bool before = CurrentBuildType() == BuildType::FromEnding && CurrentDirection() == Direction::Back;
    const auto at =
        static_cast<size_t>(std::clamp(before ? DraggingPosition() : DraggingPosition() + 1, 0, count));
    // A station the line may not stop at there is refused before any book changes.
    if (!line.CanInsertStation(at, station)) {
        station.Refuse();
        return;
    }

    station.AddLine(line);
    // An end that lost its last link of the line (a shortened line) no
    // longer lists it; it serves the line again from here on.
    for (Station* end : ends)
        if (std::find(end->Lines().begin(), end->Lines().end(), &line) == end->Lines().end())
            end->AddLine(line);

    Kept(line.InsertStation(at, station));

    if (IsSectionDragging()) {
        RemoveSection(line, DraggingPosition());
        CreateConnections(*ends[0], station, line, CurrentDirection(), DraggingPosition());
        CreateConnections(station, *ends[1], line, CurrentDirection(), DraggingPosition() + 1);
        // The old link goes after the new ones are made, so neither end
        // drops the line from its list on the way.
        ends[0]->Handler().ClearConnection(line, *ends[1]);
        ends[1]->Handler().ClearConnection(line, *ends[0]);
        CheckSectionRoutine(line, {ends[0]}, *ends[1]);
    } else {
        CreateConnections(*CurrentStation(), station, line, CurrentDirection(), DraggingPosition());
    }

    line_edit::Moving& edit = *Editing();
    if (IsSectionDragging() || edit.direction == Direction::Forward) edit.position += 1;
    edit.movingEnd = &station;
    station.HighlightStation(&line, true);
    SetLineEndings(line);
}

void LineBuilder::CreateConnections(Station& station1, Station& station2, Line& line, Direction direction,
                                    int32_t index) {
    std::vector<Vec3> path;
    path.reserve(line.Stations().size());
    for (const Station* s : line.Stations())
        path.push_back(s->Position());
    if (&station1 != &station2) {
        station1.Handler().SetRouteToStation(line, station2);
        MoveMarkersOffLink(station1, line, station2);
        MoveMarkersOffLink(station2, line, station1);
    }
    std::vector<Vec3> reversed(path.rbegin(), path.rend());
    station1.Handler().Connect(line, station2, std::move(path), direction);
    station2.Handler().Connect(line, station1, std::move(reversed), Opposite(direction));
    if (&station1 == &station2) return;
    SetSegmentOrder(SegmentOrder());
    if (line.Renderer()) line.Renderer()->SetSection(station1, station2, std::max(index, 0), _segmentOrder);
}

void LineBuilder::SetPositions(Line& line) {
    for (size_t i = 0; i + 1 < line.Stations().size(); ++i) {
        Station* a = line.Stations()[i];
        Station* b = line.Stations()[i + 1];
        if (a == b) continue;
        if (line.Renderer()) line.Renderer()->SetSection(*a, *b, static_cast<int32_t>(i), SegmentOrder());
        SetSegmentOrder(SegmentOrder() + segmentOrderOffset);
    }
}

void LineBuilder::RemoveStation(Station* station, Line* line, BuildType buildType) {
    // Stations leave a line only within an edit of it (a clearing is one).
    if (!station || !line || !Editing() || Editing()->line != line) return;
    line_edit::Moving& edit = *Editing();
    const int32_t n = FirstPosition(*line, station);
    if (n < 0) return;
    const bool twice = std::count(line->Stations().begin(), line->Stations().end(), station) > 1;

    std::vector<Station*> neighbours;
    for (const auto& c : station->Handler().Connections())
        if (c->Line == line && c->Station != station &&
            std::find(neighbours.begin(), neighbours.end(), c->Station) == neighbours.end())
            neighbours.push_back(Station::Of(c->Station));
    std::stable_sort(neighbours.begin(), neighbours.end(), [&](const Station* a, const Station* b) {
        return FirstPosition(*line, a) < FirstPosition(*line, b);
    });
    // Before a loop's closing station, the neighbour after the removed one is
    // that closing station, which sorts first; the join runs from the station
    // before to the one after all the same.
    if (buildType == BuildType::FromSegment && !twice && neighbours.size() == 2 && n >= 1 &&
        line->Stations()[static_cast<size_t>(n - 1)] == neighbours[1])
        std::swap(neighbours[0], neighbours[1]);
    // An inner station leaves only if its neighbours can be joined: a join
    // with no free pair of ports is refused like any other link, and the
    // station stays.
    if (buildType == BuildType::FromSegment && !twice && neighbours.size() == 2 &&
        !Linked(*line, *neighbours[0], *neighbours[1]) &&
        (!neighbours[0]->Handler().CanConnect(*line, *neighbours[1]) ||
         !Crossings.Affords(Crossings.Cost(*neighbours[0], *neighbours[1]) -
                            Crossings.Cost(*neighbours[0], *station) -
                            Crossings.Cost(*station, *neighbours[1])))) {
        station->Refuse();
        return;
    }

    station->Handler().ClearAllConnections(*line, *station);

    if (twice && buildType == BuildType::FromSegment) {
        RemoveLoopStationDuringSegmentDrag(*station, *line, neighbours);
        return;
    }
    if (twice) {
        // Opens the loop at its closing link: the station before the closing
        // one becomes the moving end.
        Kept(line->RemoveStationAt(line->Stations().size() - 1));
        RemoveSection(*line, static_cast<int32_t>(line->Stations().size()) - 1);
        if (!neighbours.empty()) neighbours.erase(neighbours.begin());
        edit.direction = Direction::Forward;
        edit.position = static_cast<int32_t>(line->Stations().size()) - 1;
    } else {
        Kept(line->RemoveStationAt(static_cast<size_t>(n)));
        station->RemoveLine(*line);
        if (buildType == BuildType::FromSegment) {
            edit.position = std::max(n - 1, 0);
            for (size_t i = 0; i < neighbours.size(); ++i)
                RemoveSection(*line, DraggingPosition());
            const bool joined = neighbours.size() == 2 && Linked(*line, *neighbours[0], *neighbours[1]);
            if (neighbours.size() == 2 && !joined) {
                CreateConnections(*neighbours[0], *neighbours[1], *line, CurrentDirection(),
                                  DraggingPosition());
            } else if (joined) {
                // A loop of three lost one: its two others are linked already,
                // so it opens into a line between them instead of running
                // twice over one link; the drag goes on at an end. The
                // occurrence dropped is the one that keeps the surviving
                // link's recorded direction along the line.
                if (n == 1)
                    Kept(line->RemoveStationAt(0));
                else
                    Kept(line->RemoveStationAt(line->Stations().size() - 1));
                edit.position = static_cast<int32_t>(line->Stations().size()) + 1;
            } else {
                // An end of the line went: the next drag event turns the
                // segment drag into a marker drag at the new end.
                edit.position = n == 0 ? -1 : static_cast<int32_t>(line->Stations().size()) + 1;
            }
        } else {
            if (edit.direction == Direction::Forward) edit.position -= 1;
            RemoveSection(*line, DraggingPosition());
        }
    }

    CheckSectionRoutine(*line, neighbours, *station);
    edit.movingEnd = neighbours.empty() ? nullptr : neighbours.front();

    const size_t count = line->Stations().size();
    if (count < 2) ClearLineEndings(*line, true);
    if (count > 1 && !twice) {
        SetLineEndings(*line);
        return;
    }
    // Down to one station, whatever line is being edited ends: clearing a
    // line while another is dragged finishes that drag first.
    if (count == 1 && CurrentBuildType() != BuildType::FromStation) {
        EndEdit();
    } else if (count == 0 && line == CurrentLine()) {
        // The only station of a line being built went: the line is free
        // again and the edit ends, announced like any other.
        edit.movingEnd = station;
        EndEdit();
    }
}

void LineBuilder::RemoveLoopStationDuringSegmentDrag(Station& station, Line& line,
                                                     const std::vector<Station*>& neighbours) {
    // The closing station of a loop leaves both of its places and both of
    // its links; the dragged link touched it or lies elsewhere on the loop,
    // but either way the loop is rebuilt, so the segment drag ends here.
    const auto last = static_cast<int32_t>(line.Stations().size()) - 2;
    RemoveSection(line, last);
    RemoveSection(line, 0);
    Kept(line.RemoveStationAt(line.Stations().size() - 1));
    Kept(line.RemoveStationAt(0));
    station.RemoveLine(line);
    CheckSectionRoutine(line, neighbours, station);

    if (LineRenderer* renderer = line.Renderer()) renderer->ClearTempSegments(-1);
    // The link drag ends; what is left is edited from its last end.
    _edit = line_edit::FromEnd{{&line, line.Stations().empty() ? nullptr : line.Stations().back(),
                                static_cast<int32_t>(line.Stations().size()) - 1, Direction::Forward},
                               nullptr};
    // Close the loop again over the stations that are left, when they still
    // make one.
    if (line.Stations().size() >= 3) ConnectStation(*line.Stations().front(), line);
    if (!CurrentStation()) Editing()->movingEnd = &station;
    if (line.Stations().size() >= 2) SetLineEndings(line);
    if (&line == CurrentLine()) EndEdit();
}

void LineBuilder::CheckSectionRoutine(Line& line, const std::vector<Station*>& stations, Station& station) {
    ClearConnections(line, stations, station);
    std::vector<Locomotive*> offWay;
    for (Locomotive* train : line.Locomotives())
        if (train && !Trains.OnWay(*train)) offWay.push_back(train);
    if (offWay.empty()) {
        ClearRouteConnections(line, stations, station, false);
        return;
    }
    for (Station* s : stations) {
        s->Handler().SetTempRouteConnection(line, station);
        station.Handler().SetTempRouteConnection(line, *s);
    }
    line.AddTempSection(TempSection(&station, stations));
    for (Locomotive* train : offWay)
        Trains.OnLineChanged(*train, [linePtr = &line, stations, stationPtr = &station] {
            ClearRouteConnections(*linePtr, stations, *stationPtr, true);
        });
}

void LineBuilder::ClearConnections(Line& line, const std::vector<Station*>& stations, Station& station) {
    for (Station* s : stations) {
        s->Handler().ClearConnection(line, station);
        station.Handler().ClearConnection(line, *s);
    }
}

void LineBuilder::ClearRouteConnections(Line& line, const std::vector<Station*>& stations, Station& station,
                                        bool temp) {
    line.RemoveTempSection(station, stations);
    for (Station* s : stations) {
        s->Handler().ClearRouteConnections(line, station, temp);
        station.Handler().ClearRouteConnections(line, *s, temp);
    }
}

} // namespace octo
