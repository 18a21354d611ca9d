/*
 * Cross-checks what a builder world holds about its lines and returns the disagreements as text,
 * where an empty text means none. The order of stations in each line is the reference: station
 * links, port entries, end markers, drawn sections and the path computed for trains are all
 * compared with it. NetworkFaults examines the live network, while SavedFaults collects the saved
 * form, drops unfinished lines and compares the ids that remain. The live checks expect a builder
 * at rest and lines without trains, so they belong between gestures, not during one.
 */
#include "lines/builder/BuilderWorld.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "game/save/UnfinishedLines.h"
#include "lines/LinePositionsGenerator.h"
#include "lines/draw/Corner.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/Section.h"
#include "lines/draw/Segment.h"

namespace octo::testing {

// Ids in route order with one space between them, so a loop shows its first station again at the
// end, as in "0 1 2 0". A line without stations gives an empty text.
std::string StationIds(const Line& line) {
    std::ostringstream out;
    for (size_t i = 0; i < line.Stations().size(); ++i)
        out << (i ? " " : "") << line.Stations()[i]->StationId();
    return out.str();
}

namespace {

// Neighbours in either order count. Comparing i + 1 with the size, instead of i with size - 1,
// keeps an empty route from wrapping the unsigned count.
bool Consecutive(const Line& line, const StationModel* a, const StationModel* b) {
    for (size_t i = 0; i + 1 < line.Stations().size(); ++i)
        if ((line.Stations()[i] == a && line.Stations()[i + 1] == b) ||
            (line.Stations()[i] == b && line.Stations()[i + 1] == a))
            return true;
    return false;
}

// The direction a link may carry: Forward when the neighbour follows the
// station somewhere in the line, Back when it comes before.
bool DirectionFits(const Line& line, const StationModel* s, const StationModel* neighbour, Direction d) {
    // Every place is searched because a loop's first station has two. In A B C A, station A has B
    // as Forward from the first pair and C as Back from the last.
    for (size_t i = 0; i + 1 < line.Stations().size(); ++i) {
        if (d == Direction::Forward && line.Stations()[i] == s && line.Stations()[i + 1] == neighbour)
            return true;
        if (d == Direction::Back && line.Stations()[i] == neighbour && line.Stations()[i + 1] == s)
            return true;
    }
    return false;
}

// Adds each fault to the list and carries on, so one broken edit shows all its effects together.
// Records are checked in both directions: each one found must fit the route, and each link of the
// route must have its records.
void CheckLine(const BuilderWorld& world, const Line& line, std::vector<std::string>& faults) {
    const std::string name = "line " + std::to_string(line.LineType()) + " [" + StationIds(line) + "]";
    auto fault = [&](const std::string& what) { faults.push_back(name + ": " + what); };
    const auto& st = line.Stations();
    const bool loop = st.size() >= 2 && st.front() == st.back();
    // The closing station is listed twice, so the smallest loop of three stations has four places.
    if (loop && st.size() < 4) fault("a loop of fewer than three stations");
    for (size_t i = 0; i + 1 < st.size(); ++i)
        if (st[i] == st[i + 1]) fault("station twice in a row");
    for (size_t i = 0; i < st.size(); ++i) {
        const auto n = std::count(st.begin(), st.end(), st[i]);
        const bool closing = loop && st[i] == st.front();
        // The closing station of a loop must be counted twice and any other once. A station that
        // breaks this is reported once for each place it holds.
        if (n != (closing ? 2 : 1)) fault("station " + std::to_string(st[i]->StationId()) + " repeated");
    }

    size_t links = 0;
    // Goes through all stations of the world, not just those on the route, so that records left
    // behind at a station the line no longer serves are found.
    for (const Station* s : world.Stations()) {
        const bool onLine = std::find(st.begin(), st.end(), s) != st.end();
        const bool listed = std::find(s->Lines().begin(), s->Lines().end(), &line) != s->Lines().end();
        if (onLine != listed)
            fault("station " + std::to_string(s->StationId()) +
                  " lists the line: " + (listed ? "yes" : "no") + ", on it: " + (onLine ? "yes" : "no"));
        for (const auto& c : s->Handler().Connections()) {
            if (c->Line != &line) continue;
            ++links;
            if (!Consecutive(line, s, c->Station))
                fault("stale link " + std::to_string(s->StationId()) + "-" +
                      std::to_string(c->Station->StationId()));
            else if (!DirectionFits(line, s, c->Station, c->Direction))
                fault("link " + std::to_string(s->StationId()) + "-" +
                      std::to_string(c->Station->StationId()) + " runs against the line's order");
            bool partner = false;
            for (const auto& back : c->Station->Handler().Connections())
                if (back->Line == &line && back->Station == s && back->Direction != c->Direction)
                    partner = true;
            if (!partner)
                fault("link " + std::to_string(s->StationId()) + "-" +
                      std::to_string(c->Station->StationId()) +
                      " not recorded back with the opposite direction");
        }
        int endings = 0;
        for (const auto& rc : s->Handler().RouteConnections()) {
            if (rc->Line != &line) continue;
            // Trains are not looked up here: any temporary entry counts as a fault, which is right
            // only while no line carries a train.
            if (rc->Temp) fault("temporary port entry with no train on the line");
            if (rc->LineEnding) {
                ++endings;
                continue;
            }
            if (!Consecutive(line, s, rc->Station))
                fault("stale port entry at " + std::to_string(s->StationId()));
            const RouteConnection* other = rc->Station->Handler().FindRoute(line, *s, false);
            // Lanes may differ: a flipped bend takes the first free lane at each end.
            if (!other || other->LineEnding)
                fault("port entry at " + std::to_string(s->StationId()) + " not matched at the other end");
        }
        // A loop's first and last place are the same station, so it expects one line-ending entry
        // there, not two. A route with a single station expects none.
        const bool end = st.size() >= 2 && (s == st.front() || s == st.back());
        if (endings != (end ? 1 : 0))
            fault("station " + std::to_string(s->StationId()) + " holds " + std::to_string(endings) +
                  " line-ending entries");
    }
    // The pass over the stations judges only entries that exist. This one starts from the route
    // instead, so it finds a link whose port entry is missing altogether.
    for (size_t i = 0; i + 1 < st.size(); ++i)
        if (!st[i]->Handler().FindRoute(line, *st[i + 1], false) ||
            !st[i + 1]->Handler().FindRoute(line, *st[i], false))
            fault("link " + std::to_string(st[i]->StationId()) + "-" +
                  std::to_string(st[i + 1]->StationId()) + " has no port at one end");
    // Each link is recorded once at both of its stations: A B C has two links and four records,
    // and the loop A B C A has three links and six.
    const size_t expectedLinks = st.size() >= 2 ? 2 * (st.size() - 1) : 0;
    if (links != expectedLinks)
        fault(std::to_string(links) + " link records for " + std::to_string(expectedLinks));

    const size_t markers = st.size() < 2 ? 0 : loop ? 1 : 2;
    if (line.LineEndings().size() != markers) fault(std::to_string(line.LineEndings().size()) + " markers");
    // The order of the markers matters: the first belongs to the start of the route and the second
    // to its end.
    for (size_t i = 0; i < line.LineEndings().size(); ++i)
        if (line.LineEndings()[i]->Station != (i == 0 ? st.front() : st.back()))
            fault("marker at the wrong station");
    if (!line.TempSections().empty()) fault("pending removals with no train");

    const LineRenderer& r = *line.Renderer();
    if (r.DirectSectionCount() != (st.size() >= 2 ? st.size() - 1 : 0))
        fault(std::to_string(r.DirectSectionCount()) + " drawn links");
    // The index is bounded by both counts, since a wrong number of drawn links has only been
    // reported and the two lists may still differ in length.
    for (size_t i = 0; i < r.DirectSectionCount() && i + 1 < st.size(); ++i)
        if (!r.DirectSection(i).ContainsStations(*st[i], *st[i + 1]))
            fault("drawn link " + std::to_string(i) + " joins other stations");
    if (r.DragSectionCount() != 0 || r.TempSectionCount() != 0) fault("drag or preview drawing left");
    for (size_t i = 0; i < r.DirectSectionCount() && i + 1 < st.size(); ++i) {
        if (st[i] == st[i + 1]) continue;
        std::vector<Vec2> drawn = DrawnPolyline(r.DirectSection(i));
        const std::vector<Vec3> travelled =
            LinePositionsGenerator::GetPositions(*st[i], *st[i + 1], line, ConnectionType::Any);
        // A link may have been drawn from either end.
        if (!drawn.empty() && Distance(drawn.front(), travelled.front().XY()) > 1e-3f)
            std::reverse(drawn.begin(), drawn.end());
        // The number of points must agree before any are compared, which also keeps k inside both
        // lists. A section that could not be read as a polyline has no points, so it does not
        // match a path that has some.
        bool same = drawn.size() == travelled.size();
        for (size_t k = 0; same && k < drawn.size(); ++k)
            same = Distance(drawn[k], travelled[k].XY()) < 1e-3f;
        if (!same) {
            std::ostringstream d;
            for (Vec2 p : drawn)
                d << "(" << p.x << " " << p.y << ")";
            d << " drawn, travelled ";
            for (Vec3 p : travelled)
                d << "(" << p.x << " " << p.y << ")";
            fault("drawn link " + std::to_string(i) + " is not the way trains travel: " + d.str());
        }
    }
}

} // namespace

// Rebuilds the line of points from the bars alone; corner pieces are left out because they are not
// straight runs between two points. The points are in the pieces' local coordinates.
std::vector<Vec2> DrawnPolyline(const Section& section) {
    std::vector<const Segment*> bars;
    for (const Segment* piece : section.Segments)
        if (!dynamic_cast<const Corner*>(piece)) bars.push_back(piece);
    auto start = [](const Segment& bar) { return bar.GetObject().LocalPosition().XY(); };
    // A bar starts at its position and runs along its rotation for its x scale: from (1, 2),
    // turned 90 degrees with scale 3, it ends at (1, 5).
    auto end = [&](const Segment& bar) {
        const float angle = bar.GetObject().LocalRotation().ZDegrees() * kDeg2Rad;
        const float length = bar.GetObject().LocalScale().x;
        return start(bar) + Vec2{std::cos(angle), std::sin(angle)} * length;
    };
    if (bars.size() == 1) return {start(*bars[0]), end(*bars[0])};
    // A bent link: the second bar runs from the far end back to the bend.
    if (bars.size() == 2) return {start(*bars[0]), end(*bars[0]), start(*bars[1])};
    // No bars, or more than two, cannot be read as a straight or once-bent link, so the result is
    // empty.
    return {};
}

// One fault to a line of text, so a test can compare with "" and have the full list printed when
// it fails.
std::string NetworkFaults(const BuilderWorld& world) {
    std::vector<std::string> faults;
    for (const Station* s : world.Stations())
        if (s->Lines().size() > static_cast<size_t>(StationHandler::maxLinesCount))
            faults.push_back("station " + std::to_string(s->StationId()) + " serves more than three lines");
    for (const Line* line : world.Lines())
        CheckLine(world, *line, faults);
    const LineBuilder& b = world.Builder();
    // A gesture still under way is itself a fault, so the finger must be lifted before this is
    // called.
    if (b.CurrentLine() || b.CurrentStation() || b.IsSectionDragging()) faults.push_back("builder not idle");
    std::string out;
    for (const auto& f : faults)
        out += f + "\n";
    return out;
}

std::string SavedFaults(const BuilderWorld& world) {
    GameState state;
    for (const Line* line : world.Lines())
        state.lines.push_back(line->GetState());
    for (const Station* s : world.Stations())
        state.stations.push_back(s->GetState());
    // Must come before the checks: a line with one station may exist in the live world, but must
    // not be left in the state once unfinished lines are dropped.
    DropUnfinishedLines(state);
    std::string out;
    for (const LineState& line : state.lines) {
        if (line.stations.size() == 1)
            out += "saved line " + std::to_string(line.lineType) + " has one station\n";
        for (const StationState& s : state.stations) {
            const bool on =
                std::find(line.stations.begin(), line.stations.end(), s.stationId) != line.stations.end();
            const bool holds =
                std::any_of(s.connections.begin(), s.connections.end(),
                            [&](const ConnectionState& c) { return c.LineType == line.lineType; });
            // Links are matched by line type and station id, as the saved form has no pointers. A
            // link kept at a station after its line was cut back or dropped from the route there
            // shows up here.
            if (holds && !on)
                out += "saved station " + std::to_string(s.stationId) + " links line " +
                       std::to_string(line.lineType) + " that does not pass it\n";
        }
    }
    return out;
}

} // namespace octo::testing
