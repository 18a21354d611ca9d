// The books of links and port entries and the port occupancy queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stations/StationWorld.h"

namespace octo {
namespace {

using testing::StationWorld;

// One row: what is put on a port and the three answers expected. They can differ: two normal
// entries leave a port free though not empty, and a lone ending blocks both but still admits a
// link.
struct PortCase {
    std::string name;
    std::vector<int32_t> normalLanes; // one entry per lane listed
    bool withEnding;                  // plus one line-ending entry
    bool free;
    bool empty;
    bool freeForLink; // an end marker makes way for a link
};

// Two normal entries leave a port free and a third closes it, whereas an ending closes it by
// itself: lane 0 plus an ending is also two entries, yet not free. IsRouteFreeForLink passes over
// the ending.
TEST(StationHandlerOccupancy, FreeAndEmptyPorts) {
    const std::vector<PortCase> cases = {
        {"no entry", {}, false, true, true, true},
        {"two normal entries", {0, 1}, false, true, false, true},
        {"three normal entries", {0, 1, 2}, false, false, false, false},
        {"one line-ending entry only", {}, true, false, false, true},
        {"one normal and a line ending", {0}, true, false, false, true},
        {"two normal and a line ending", {0, 1}, true, false, false, true},
    };
    for (const auto& c : cases) {
        StationWorld w;
        Station& s = w.AddStation(0, 0);
        w.Occupy(s, Route::Left, c.normalLanes);
        if (c.withEnding) s.Handler().CreateRoute(w.AddLine(), s, Route::Left, 0, true, false);
        EXPECT_EQ(s.Handler().IsRouteFree(Route::Left), c.free) << c.name;
        EXPECT_EQ(s.Handler().IsRouteEmpty(Route::Left), c.empty) << c.name;
        EXPECT_EQ(s.Handler().IsRouteFreeForLink(Route::Left), c.freeForLink) << c.name;
        EXPECT_TRUE(s.Handler().IsRouteEmpty(Route::Right)) << c.name << ": other ports untouched";
    }
}

// Three temporary entries on lanes 0 to 2 fill the port as normal ones would, so lanes held in
// reserve are not listed as free.
TEST(StationHandlerOccupancy, TemporaryEntriesOccupyTheirPort) {
    StationWorld w;
    Station& s = w.AddStation(0, 0);
    Line& line = w.AddLine();
    for (int32_t lane : {0, 1, 2})
        s.Handler().CreateRoute(line, s, Route::Top, lane, false, true);
    EXPECT_FALSE(s.Handler().IsRouteFree(Route::Top));
    EXPECT_TRUE(s.Handler().RouteFreeIndexes(Route::Top).empty());
}

// A pair of ports needs a lane free at both ends. With 0 used here and 1 there, this port alone
// gives 1, but the pair gives 2. With 0 and 1 used here and 2 there, each port has room and still
// no lane fits both.
TEST(StationHandlerOccupancy, FreeLanes) {
    struct Case {
        std::vector<int32_t> here, there;
        // Only this list tells a full port from one with lane 0 open, as firstHere is 0 for both.
        std::vector<int32_t> freeHere;
        int32_t firstHere, shared;
    };
    const std::vector<Case> cases = {
        {{}, {}, {0, 1, 2}, 0, 0},       {{0, 2}, {}, {1}, 1, 1},
        {{0, 1, 2}, {}, {}, 0, -1}, // all used: 0 for one port, -1 for a pair
        {{0, 1}, {2}, {2}, 2, -1},       {{0}, {1}, {1, 2}, 1, 2},
        {{-1, -1}, {}, {0, 1, 2}, 0, 0}, // an entry without a lane holds none
    };
    for (const auto& c : cases) {
        StationWorld w;
        Station& a = w.AddStation(0, 0);
        Station& b = w.AddStation(3, 0);
        w.Occupy(a, Route::Right, c.here);
        w.Occupy(b, Route::Left, c.there);
        const std::string label =
            ::testing::PrintToString(c.here) + " / " + ::testing::PrintToString(c.there);
        EXPECT_EQ(a.Handler().RouteFreeIndexes(Route::Right), c.freeHere) << label;
        EXPECT_EQ(a.Handler().RouteFreeIndex(Route::Right), c.firstHere) << label;
        EXPECT_EQ(a.Handler().RouteFreeIndex(Route::Right, Route::Left, b), c.shared) << label;
    }
}

// Seven ports with three entries each are not enough, yet a single entry on the last one is: Busy
// does not ask whether the lanes are used up.
TEST(StationHandlerOccupancy, BusyNeedsAnEntryOnEveryPort) {
    StationWorld w;
    Station& s = w.AddStation(0, 0);
    for (int32_t r = 0; r < 7; ++r)
        w.Occupy(s, static_cast<Route>(r), {0, 1, 2});
    EXPECT_FALSE(s.Handler().Busy()) << "TopLeft is still empty";
    w.Occupy(s, Route::TopLeft, {0});
    EXPECT_TRUE(s.Handler().Busy());
}

// The books of station a, with b and c as neighbours. gtest builds the fixture anew for each test,
// so they start empty. Member order matters: the references are taken from w, and h needs a.
class StationHandlerBooks : public ::testing::Test {
protected:
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(2, 0);
    Station& c = w.AddStation(0, 2);
    Line& line = w.AddLine();
    Line& other = w.AddLine();
    StationHandler& h = a.Handler();
};

// Entries are searched in the order they were made, not by lane: the temporary one on lane 1 came
// before the normal one on lane 0. A flag skips entries of the other sort.
TEST_F(StationHandlerBooks, FindsTheFirstMatch) {
    RouteConnection& tempB = h.CreateRoute(line, b, Route::Right, 1, false, true);
    RouteConnection& normalB = h.CreateRoute(line, b, Route::Right, 0, false, false);
    h.CreateRoute(other, b, Route::Right, 2, false, false);
    EXPECT_EQ(h.FindRoute(line, b, true), &tempB);
    EXPECT_EQ(h.FindRoute(line, b, false), &normalB);
    EXPECT_EQ(h.FindRoute(line, b), &tempB) << "either flag: the earliest";
    EXPECT_EQ(h.FindRoute(line, c), nullptr);

    h.Connect(line, b, {}, Direction::Forward);
    h.Connect(line, c, {}, Direction::Back);
    h.Connect(line, c, {}, Direction::Forward);
    ASSERT_NE(h.FindConnection(line, Direction::Forward), nullptr);
    EXPECT_EQ(h.FindConnection(line, Direction::Forward)->Station, &b);
    EXPECT_EQ(h.FindConnection(line, Direction::Back)->Station, &c);
    EXPECT_EQ(h.FindConnection(other, Direction::Back), nullptr);
}

// ClearConnection also looks after the station's list of lines, so a caller clearing links one by
// one finds the line gone from it after the last.
TEST_F(StationHandlerBooks, ClearConnectionDropsTheLineOnlyWithItsLastLink) {
    a.AddLine(line);
    h.Connect(line, b, {}, Direction::Forward);
    h.Connect(line, c, {}, Direction::Back);
    h.CreateRoute(line, b, Route::Right, 0, false, false);

    h.ClearConnection(line, b);
    EXPECT_EQ(a.Lines(), (std::vector<LineStops*>{&line})) << "the link to c remains";
    h.ClearConnection(line, c);
    EXPECT_TRUE(a.Lines().empty());
    EXPECT_TRUE(h.Connections().empty());
    EXPECT_NE(h.FindRoute(line, b), nullptr) << "port entries are not touched";
}

// True clears the temporary entries only; false clears both sorts, not just the normal ones. Line
// and station must match either way, so the entry to c survives both calls.
TEST_F(StationHandlerBooks, ClearRouteConnectionsByFlag) {
    h.CreateRoute(line, b, Route::Right, 0, false, false);
    h.CreateRoute(line, b, Route::Right, 1, false, true);
    h.CreateRoute(line, c, Route::Top, 0, false, true);

    h.ClearRouteConnections(line, b, true);
    ASSERT_EQ(h.RouteConnections().size(), 2u);
    EXPECT_FALSE(h.RouteConnections()[0]->Temp) << "the normal entry stays";
    h.CreateRoute(line, b, Route::Right, 1, false, true);
    h.ClearRouteConnections(line, b, false);
    ASSERT_EQ(h.RouteConnections().size(), 1u) << "temporary ones go too";
    EXPECT_EQ(h.RouteConnections()[0]->Station, &c);
}

// The port plays no part in the match: Right and TopRight are both marked. The last two entries
// differ in station or in line, and either is enough to be passed over.
TEST_F(StationHandlerBooks, SetTempMarksEveryEntryOfLineAndStation) {
    h.CreateRoute(line, b, Route::Right, 0, false, false);
    h.CreateRoute(line, b, Route::TopRight, 0, false, false);
    h.CreateRoute(line, c, Route::Top, 0, false, false);
    h.CreateRoute(other, b, Route::Right, 1, false, false);
    h.SetTempRouteConnection(line, b);
    const auto& rcs = h.RouteConnections();
    EXPECT_TRUE(rcs[0]->Temp && rcs[1]->Temp);
    EXPECT_FALSE(rcs[2]->Temp || rcs[3]->Temp);
}

// Of four entries two go, the line's normal one and its ending. Those left keep their order, which
// the checks by index rely on.
TEST_F(StationHandlerBooks, ClearAllConnectionsOfALineKeepsItsTemporaryEntries) {
    h.Connect(line, b, {}, Direction::Forward);
    h.Connect(other, b, {}, Direction::Forward);
    h.CreateRoute(line, b, Route::Right, 0, false, false);
    h.CreateRoute(line, c, Route::Top, 0, false, true);
    h.CreateRoute(line, a, Route::Left, 0, true, false);
    h.CreateRoute(other, b, Route::Right, 1, false, false);

    h.ClearAllConnections(line);
    ASSERT_EQ(h.Connections().size(), 1u);
    EXPECT_EQ(h.Connections()[0]->Line, &other);
    ASSERT_EQ(h.RouteConnections().size(), 2u);
    EXPECT_EQ(h.RouteConnections()[0]->Station, &c);
    EXPECT_EQ(h.RouteConnections()[1]->Line, &other);
}

// With a station named, temporary entries go too, unlike in the whole-line form. Five entries
// become two: both to b go, and the line's ending as well, although its target is a.
TEST_F(StationHandlerBooks, ClearAllConnectionsToAStationTakesLineEndingsToo) {
    h.Connect(line, b, {}, Direction::Forward);
    h.Connect(line, c, {}, Direction::Back);
    h.CreateRoute(line, b, Route::Right, 0, false, false);
    h.CreateRoute(line, b, Route::Right, 1, false, true);
    h.CreateRoute(line, c, Route::Top, 0, false, false);
    h.CreateRoute(line, a, Route::Left, 0, true, false);
    h.CreateRoute(other, a, Route::Botom, 0, true, false);

    h.ClearAllConnections(line, b);
    ASSERT_EQ(h.Connections().size(), 1u);
    EXPECT_EQ(h.Connections()[0]->Station, &c);
    ASSERT_EQ(h.RouteConnections().size(), 2u);
    EXPECT_EQ(h.RouteConnections()[0]->Station, &c);
    EXPECT_EQ(h.RouteConnections()[1]->Line, &other) << "another line's end marker stays";

    h.ClearLineEnding(other);
    EXPECT_EQ(h.RouteConnections().size(), 1u);
}

// States carry ids and plain numbers in place of references: Back becomes 1 and BotomLeft 5, so
// reordering those enums would change what the states hold.
TEST_F(StationHandlerBooks, StatesCopyIdsAndNumbers) {
    Line seventh(7, {});
    h.Connect(seventh, c, {{0, 0, 0}, {0, 2, 0}}, Direction::Back);
    const ConnectionState cs = h.Connections()[0]->GetState();
    EXPECT_EQ(cs.StationId, c.StationId());
    EXPECT_EQ(cs.LineType, 7);
    EXPECT_EQ(cs.Direction, 1);
    EXPECT_EQ(cs.Path, (std::vector<Vec3>{{0, 0, 0}, {0, 2, 0}}));

    RouteConnection& rc = h.CreateRoute(seventh, b, Route::BotomLeft, -1, true, true);
    // CreateRoute is not given the port at the far end and leaves Route::Length here.
    EXPECT_EQ(rc.TargetRoute, Route::Length);
    const RouteConnectionState rs = rc.GetState();
    EXPECT_EQ(rs.StationId, b.StationId());
    EXPECT_EQ(rs.LineType, 7);
    EXPECT_EQ(rs.Route, 5);
    EXPECT_EQ(rs.Index, -1);
    EXPECT_TRUE(rs.LineEnding);
    EXPECT_TRUE(rs.Temp);
}

// Remove takes the line's links and normal entries along with its listing. When RemoveLine is
// called, other has no links or entries, so just the list is checked there.
TEST_F(StationHandlerBooks, StationLinesAndRemoval) {
    a.AddLine(line);
    a.AddLine(other);
    a.AddLine(line);
    EXPECT_EQ(a.Lines(), (std::vector<LineStops*>{&line, &other})) << "no duplicates, order added";

    h.Connect(line, b, {}, Direction::Forward);
    h.CreateRoute(line, b, Route::Right, 0, false, false);
    h.CreateRoute(line, c, Route::Top, 0, false, true);
    a.Remove(line);
    EXPECT_EQ(a.Lines(), (std::vector<LineStops*>{&other}));
    EXPECT_TRUE(h.Connections().empty());
    ASSERT_EQ(h.RouteConnections().size(), 1u) << "the temporary entry stays reserved";
    EXPECT_TRUE(h.RouteConnections()[0]->Temp);

    a.RemoveLine(other);
    EXPECT_TRUE(a.Lines().empty());
}

// Init has to move the model's position and the scene object's together. The coordinates are exact
// in binary, so plain equality will do.
TEST(Station, InitPlacesTheStation) {
    StationWorld w;
    Station& s = w.AddStation(0, 0);
    s.Init(4, 2, {1.5f, -2.0f, 0.25f}, 30.0f, true);
    EXPECT_EQ(s.StationId(), 4);
    EXPECT_EQ(s.StationType(), 2);
    EXPECT_EQ(s.Position(), (Vec3{1.5f, -2.0f, 0.25f}));
    EXPECT_EQ(s.GetObject().LocalPosition(), s.Position());
    EXPECT_EQ(s.FullStationDuration(), 30.0f);
    EXPECT_EQ(&s.Handler().GetStation(), &s);
}

} // namespace
} // namespace octo
