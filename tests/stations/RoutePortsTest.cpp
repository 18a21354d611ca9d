// Bearings, port pairs and the choice of ports and lanes for new links and
// line-end markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stations/StationWorld.h"

namespace octo {
namespace {

using testing::StationWorld;
using RouteRange = StationHandler::RouteRange;

// Ports are numbered clockwise from Top = 0 in steps of 45 degrees. Route1 is the port at or after
// the bearing, Route2 the one at or before it. For 54 these are Right (90) and TopRight (45), and
// the preferred one is Right, the farther of the two. In the middle of a sector, as at 67.5,
// Route2 is preferred.
TEST(RouteByAngle, BearingTable) {
    struct Row {
        float bearing;
        Route route1, route2, route;
    };
    // The last sector has its own outcome: from 330 to 359.9 the preferred port is Top in both
    // halves, also at 340, where TopLeft is the farther member. Its upper port is number 8, which
    // wraps to Top.
    const std::vector<Row> rows = {
        {0.0f, Route::Top, Route::Top, Route::Top},
        {20.0f, Route::TopRight, Route::Top, Route::TopRight},
        {22.5f, Route::TopRight, Route::Top, Route::Top}, // middle of a sector: Route2
        {45.0f, Route::TopRight, Route::TopRight, Route::TopRight},
        {54.0f, Route::Right, Route::TopRight, Route::Right},
        {67.5f, Route::Right, Route::TopRight, Route::TopRight},
        {81.0f, Route::Right, Route::TopRight, Route::TopRight},
        {234.0f, Route::Left, Route::BotomLeft, Route::Left},
        {270.0f, Route::Left, Route::Left, Route::Left},
        {300.0f, Route::TopLeft, Route::Left, Route::Left},
        {330.0f, Route::Top, Route::TopLeft, Route::Top},
        {340.0f, Route::Top, Route::TopLeft, Route::Top},
        {350.0f, Route::Top, Route::TopLeft, Route::Top},
        {359.9f, Route::Top, Route::TopLeft, Route::Top},
    };
    for (const Row& r : rows) {
        const RouteRange got = StationHandler::RouteByBearing(r.bearing);
        EXPECT_EQ(ToInt(got.Route1()), ToInt(r.route1)) << "bearing " << r.bearing;
        EXPECT_EQ(ToInt(got.Route2()), ToInt(r.route2)) << "bearing " << r.bearing;
        EXPECT_EQ(ToInt(got.Route), ToInt(r.route)) << "bearing " << r.bearing;
    }
}

// The bearing must be exact here, not just close: only an exact multiple of 45 gives a pair with
// one port in it. A tiny rounding error would offer a second port and let a straight link bend.
// Two equal points give bearing 0.
TEST(RouteByAngle, GridDirectionsGiveExactMultiplesOf45) {
    struct Row {
        Vec3 d;
        float bearing;
    };
    const std::vector<Row> rows = {
        {{0, 2}, 0},    {{0.5f, 0.5f}, 45}, {{3, 3}, 45},      {{3, 0}, 90},         {{2.5f, -2.5f}, 135},
        {{0, -2}, 180}, {{-3, -3}, 225},    {{-1.5f, 0}, 270}, {{-0.5f, 0.5f}, 315}, {{0, 0}, 0},
    };
    const Vec3 origin{1, -1, 0};
    for (const Row& r : rows) {
        EXPECT_EQ(StationHandler::Bearing(origin, origin + r.d), r.bearing) << r.d.x << ", " << r.d.y;
        const RouteRange range = StationHandler::RouteByAngle(origin, origin + r.d);
        EXPECT_EQ(range.Route1(), range.Route2()) << r.d.x << ", " << r.d.y;
    }
    // Off the grid directions the bearing is no round number, so a tolerance is enough.
    EXPECT_NEAR(StationHandler::Bearing({0, 0, 0}, {4, 3, 0}), 53.130104f, 1e-4f);
}

// Two neighbouring ports always differ in parity, so a range has one even member (level or
// upright) and one odd member (diagonal). Number 8 is Top after a full turn and counts as even.
TEST(RouteByAngle, RangeMembersByParity) {
    const RouteRange wrapped(8, 7);
    EXPECT_EQ(wrapped.Route1(), Route::Top);
    EXPECT_EQ(wrapped.Route2(), Route::TopLeft);
    EXPECT_EQ(wrapped.EvenRoute(), Route::Top);
    EXPECT_EQ(wrapped.OddRoute(), Route::TopLeft);
    const RouteRange odd(3, 2);
    EXPECT_EQ(odd.EvenRoute(), Route::Right);
    EXPECT_EQ(odd.OddRoute(), Route::BotomRight);
    // On an exact direction both members are the same port, so OddRoute returns the even Left:
    // callers get a usable port but cannot rely on its parity.
    const RouteRange same(6, 6);
    EXPECT_EQ(same.EvenRoute(), Route::Left);
    EXPECT_EQ(same.OddRoute(), Route::Left);
}

// A bent link has one level or upright stretch and one diagonal stretch, so its two ends need
// ports of different parity. The far port is chosen from the pair of the way back by the parity of
// the near one.
TEST(RouteByAngle, ReversePortHasTheOtherParity) {
    const Vec3 b{4, 3, 0};
    const Vec3 a{0, 0, 0};
    // Bearing back from b is about 233: pair Left / BotomLeft.
    EXPECT_EQ(StationHandler::GetReverseRoute(b, a, Route::Right), Route::BotomLeft);
    // TopRight is odd, so the even member of Left / BotomLeft answers it.
    EXPECT_EQ(StationHandler::GetReverseRoute(b, a, Route::TopRight), Route::Left);
    // On an exact direction both ends use it, whatever the reference.
    EXPECT_EQ(StationHandler::GetReverseRoute({3, 0, 0}, a, Route::TopRight), Route::Left);
    // Top is even and so is not matched by parity here: the way back is exactly 225, where
    // BotomLeft is the only choice.
    EXPECT_EQ(StationHandler::GetReverseRoute({3, 3, 0}, a, Route::Top), Route::BotomLeft);
}

// --- ports of a new link ------------------------------------------------------

struct PortLoad {
    int32_t station; // 0 = source, 1 = target
    Route route;
    // Lanes already taken at that port. A port has lanes 0 to 2, so listing all three makes it
    // full.
    std::vector<int32_t> lanes;
};

// The source stands at the origin. When no link is expected, the ports are set to Length and the
// lane to 0, and none of them is read.
struct LinkCase {
    std::string name;
    Vec2 target;
    std::vector<PortLoad> load;
    bool linked;
    Route here, there;
    // Expected at both ends alike; -1 means the link is made although no lane is free at both.
    int32_t lane;
};

// The preferred pair is tried first and the other pair second; a full port at either end refuses
// the whole pair. For the 54-degree target these are Right / BotomLeft, then TopRight / Left. An
// exact direction has a single pair, so one full port is enough to refuse the link.
TEST(SetRouteToStation, PortsAndLanes) {
    const Vec2 at54{4, 3};
    // The lane is the lowest one free at both ends. With 0 and 1 taken here and 0 taken there,
    // that is 2. With 0 and 1 taken here and 2 taken there nothing is left in common, and the lane
    // becomes -1.
    const std::vector<LinkCase> cases = {
        {"straight above", {0, 2}, {}, true, Route::Top, Route::Botom, 0},
        {"54 degrees", at54, {}, true, Route::Right, Route::BotomLeft, 0},
        {"source Right full", at54, {{0, Route::Right, {0, 1, 2}}}, true, Route::TopRight, Route::Left, 0},
        {"target BotomLeft full",
         at54,
         {{1, Route::BotomLeft, {0, 1, 2}}},
         true,
         Route::TopRight,
         Route::Left,
         0},
        {"both members refused here",
         at54,
         {{0, Route::Right, {0, 1, 2}}, {0, Route::TopRight, {0, 1, 2}}},
         false,
         Route::Length,
         Route::Length,
         0},
        {"refused here, then there",
         at54,
         {{0, Route::Right, {0, 1, 2}}, {1, Route::Left, {0, 1, 2}}},
         false,
         Route::Length,
         Route::Length,
         0},
        {"exact 90", {3, 0}, {}, true, Route::Right, Route::Left, 0},
        {"exact 90, Right full",
         {3, 0},
         {{0, Route::Right, {0, 1, 2}}},
         false,
         Route::Length,
         Route::Length,
         0},
        {"exact 90, Left full there",
         {3, 0},
         {{1, Route::Left, {0, 1, 2}}},
         false,
         Route::Length,
         Route::Length,
         0},
        {"lanes",
         at54,
         {{0, Route::Right, {0, 1}}, {1, Route::BotomLeft, {0}}},
         true,
         Route::Right,
         Route::BotomLeft,
         2},
        {"no shared lane",
         at54,
         {{0, Route::Right, {0, 1}}, {1, Route::BotomLeft, {2}}},
         true,
         Route::Right,
         Route::BotomLeft,
         -1},
    };
    for (const auto& c : cases) {
        StationWorld w;
        Station& a = w.AddStation(0, 0);
        Station& b = w.AddStation(c.target.x, c.target.y);
        Line& line = w.AddLine();
        for (const auto& l : c.load)
            w.Occupy(l.station == 0 ? a : b, l.route, l.lanes);
        // Taken after the loads and before the call, so a refused link can be shown to leave no
        // entry at either end.
        const size_t beforeA = a.Handler().RouteConnections().size();
        const size_t beforeB = b.Handler().RouteConnections().size();

        // One call on the source makes the entries at both stations.
        a.Handler().SetRouteToStation(line, b);

        const RouteConnection* here = a.Handler().FindRoute(line, b, false);
        const RouteConnection* there = b.Handler().FindRoute(line, a, false);
        if (!c.linked) {
            EXPECT_EQ(here, nullptr) << c.name;
            EXPECT_EQ(there, nullptr) << c.name;
            EXPECT_EQ(a.Handler().RouteConnections().size(), beforeA) << c.name;
            EXPECT_EQ(b.Handler().RouteConnections().size(), beforeB) << c.name;
            // The checks below dereference entries that a refused link does not have.
            continue;
        }
        ASSERT_NE(here, nullptr) << c.name;
        ASSERT_NE(there, nullptr) << c.name;
        EXPECT_EQ(ToInt(here->Route), ToInt(c.here)) << c.name;
        EXPECT_EQ(ToInt(there->Route), ToInt(c.there)) << c.name;
        EXPECT_EQ(here->Index, c.lane) << c.name;
        EXPECT_EQ(there->Index, c.lane) << c.name;
        EXPECT_FALSE(here->LineEnding || there->LineEnding || here->Temp || there->Temp) << c.name;
    }
}

// Two links of one line leaving by the same port would lie on top of each other, so a port that
// already holds the line's own link counts against a pair even while it has free lanes.
TEST(SetRouteToStation, KeepsASecondLinkOutOfThePortOfTheLinesFirst) {
    // A at the origin, B at bearing 54 (pair Right / TopRight, Right preferred).
    // The line's other link at either end decides whether the preferred pair
    // would run beside it.
    struct Case {
        const char* name;
        int station; // where the line's other link is (0: A, 1: B)
        Route port;
        Route here, there;
    };
    const Case cases[] = {
        {"other link in A's Right", 0, Route::Right, Route::TopRight, Route::Left},
        {"other link in B's BotomLeft", 1, Route::BotomLeft, Route::TopRight, Route::Left},
        {"other link elsewhere", 0, Route::Top, Route::Right, Route::BotomLeft},
    };
    for (const Case& c : cases) {
        StationWorld w;
        Station& a = w.AddStation(0, 0);
        Station& b = w.AddStation(4, 3);
        // The position plays no part in the result: CreateRoute records the port it is given, even
        // if it does not point at this station.
        Station& elsewhere = w.AddStation(-9, -9);
        Line& line = w.AddLine();
        (c.station == 0 ? a : b).Handler().CreateRoute(line, elsewhere, c.port, 0, false, false);
        a.Handler().SetRouteToStation(line, b);
        const RouteConnection* here = a.Handler().FindRoute(line, b, false);
        const RouteConnection* there = b.Handler().FindRoute(line, a, false);
        ASSERT_TRUE(here && there) << c.name;
        EXPECT_EQ(ToInt(here->Route), ToInt(c.here)) << c.name;
        EXPECT_EQ(ToInt(there->Route), ToInt(c.there)) << c.name;
    }

    // With the other pair full, the bent link shares the port, recorded in
    // the lane of the line's link there (one stroke up to where they part);
    // at B, where it shares nothing, in the lane free at both ends.
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 3);
    Station& elsewhere = w.AddStation(-9, -9);
    Line& line = w.AddLine();
    // Lane 2 is used because a normal choice would give 0, so finding 2 again shows that the lane
    // was copied from this entry.
    a.Handler().CreateRoute(line, elsewhere, Route::Right, 2, false, false);
    // Fills the only port that could have kept the two links apart.
    w.Occupy(a, Route::TopRight, {0, 1, 2});
    a.Handler().SetRouteToStation(line, b);
    const RouteConnection* here = a.Handler().FindRoute(line, b, false);
    const RouteConnection* there = b.Handler().FindRoute(line, a, false);
    ASSERT_TRUE(here && there);
    EXPECT_EQ(here->Route, Route::Right);
    EXPECT_EQ(here->Index, 2);
    EXPECT_EQ(there->Route, Route::BotomLeft);
    // The two ends of one link may therefore differ in lane. Lane 0 is free in Right at A and in
    // BotomLeft at B, so B takes it while A stays on 2.
    EXPECT_EQ(there->Index, 0);
}

TEST(SetRouteToStation, TakesBackAPairSetAsideAtBothEnds) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 3);
    Line& line = w.AddLine();
    // TopRight in lane 1 is not what a new link would get: on free ports that is Right in lane 0.
    // The result below can therefore only come from the old pair.
    a.Handler().CreateRoute(line, b, Route::TopRight, 1, false, true);
    b.Handler().CreateRoute(line, a, Route::Left, 1, false, true);
    // Leaves a provisional entry behind, as a drag does, so that the test can see the link clear
    // it.
    a.Handler().SetRouteToPosition(line, {1, 1, 0}, nullptr);
    ASSERT_NE(a.Handler().TempRoute(), nullptr);

    a.Handler().SetRouteToStation(line, b);
    EXPECT_EQ(a.Handler().TempRoute(), nullptr);
    ASSERT_EQ(a.Handler().RouteConnections().size(), 1u);
    ASSERT_EQ(b.Handler().RouteConnections().size(), 1u);
    EXPECT_FALSE(a.Handler().RouteConnections()[0]->Temp);
    EXPECT_FALSE(b.Handler().RouteConnections()[0]->Temp);
    EXPECT_EQ(a.Handler().RouteConnections()[0]->Route, Route::TopRight) << "kept as it was";
    EXPECT_EQ(a.Handler().RouteConnections()[0]->Index, 1);
}

// A set-aside pair is taken back only when both halves exist. With a half at one station alone, a
// new pair is made next to it and the old entry stays set aside.
TEST(SetRouteToStation, OneSidedTemporaryEntryMakesANewPair) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 3);
    Line& line = w.AddLine();
    a.Handler().CreateRoute(line, b, Route::Right, 0, false, true);
    a.Handler().SetRouteToStation(line, b);
    ASSERT_EQ(a.Handler().RouteConnections().size(), 2u);
    EXPECT_TRUE(a.Handler().RouteConnections()[0]->Temp);
    const RouteConnection* fresh = a.Handler().FindRoute(line, b, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Route, Route::Right);
    EXPECT_EQ(fresh->Index, 1) << "lane 0 is held by the set-aside entry";
    ASSERT_NE(b.Handler().FindRoute(line, a, false), nullptr);
    // Lane 0 is free at this end, but both ends share one lane, and at the source lane 0 is taken.
    EXPECT_EQ(b.Handler().FindRoute(line, a, false)->Index, 1);
}

// --- can a link be made ---------------------------------------------------------

TEST(CanConnect, RefusesFullBusyLinkedAndBlockedStations) {
    // Loads at both stations are set up, but the question is put to the first one only. The number
    // of lines, the links and the busy state are likewise set on that station.
    struct Case {
        std::string name;
        int32_t otherLines;
        bool servesLine;
        bool alreadyLinked, linkedTemp, busy;
        std::vector<PortLoad> load;
        bool expected;
    };
    // A station takes three lines. A line it already serves does not count as a new one, so two
    // others plus this one pass while three others do not. A link to the same station blocks only
    // while it is live, not when it is set aside.
    const std::vector<Case> cases = {
        {"all free", 0, false, false, false, false, {}, true},
        {"two other lines", 2, false, false, false, false, {}, true},
        {"three lines already", 3, false, false, false, false, {}, false},
        {"four lines already", 4, false, false, false, false, {}, false},
        {"three lines, this one among them", 2, true, false, false, false, {}, true},
        {"already linked", 0, false, true, false, false, {}, false},
        {"only a set-aside entry", 0, false, true, true, false, {}, true},
        {"busy", 0, false, false, false, true, {}, false},
        {"first pair refused, second free",
         0,
         false,
         false,
         false,
         false,
         {{0, Route::Right, {0, 1, 2}}},
         true},
        {"both pairs refused",
         0,
         false,
         false,
         false,
         false,
         {{0, Route::Right, {0, 1, 2}}, {1, Route::Left, {0, 1, 2}}},
         false},
    };
    for (const auto& c : cases) {
        StationWorld w;
        Station& a = w.AddStation(0, 0);
        Station& b = w.AddStation(4, 3);
        Line& line = w.AddLine();
        for (int32_t i = 0; i < c.otherLines; ++i)
            a.AddLine(w.AddLine());
        if (c.servesLine) a.AddLine(line);
        // The port is Top, outside the pair for this target, so a refusal comes from the existing
        // link and not from a full port.
        if (c.alreadyLinked) a.Handler().CreateRoute(line, b, Route::Top, 0, false, c.linkedTemp);
        // One entry in each port is enough to refuse, although lanes 1 and 2 are still free in all
        // of them.
        if (c.busy)
            for (int32_t r = 0; r < kRouteCount; ++r)
                w.Occupy(a, static_cast<Route>(r), {0});
        for (const auto& l : c.load)
            w.Occupy(l.station == 0 ? a : b, l.route, l.lanes);
        EXPECT_EQ(a.Handler().CanConnect(line, b), c.expected) << c.name;
    }
}

// --- end markers ------------------------------------------------------------------

TEST(CreateRouteForLineEnding, OppositePortThenAlternatingNeighbours) {
    // The line leaves through Botom; the marker wants Top, then these in order.
    const std::vector<Route> order = {Route::TopRight, Route::TopLeft,    Route::Right,
                                      Route::Left,     Route::BotomRight, Route::BotomLeft};
    // k = 0: Top empty. k = 1..6: Top holds an entry (free but not empty) and the
    // first k - 1 candidates are full. k = 7: everything full, the last resort.
    for (size_t k = 0; k <= order.size() + 1; ++k) {
        // For k = 3, Top holds an entry and TopRight and TopLeft are full, so the marker goes to
        // the third candidate, Right.
        StationWorld w;
        Station& a = w.AddStation(0, 0);
        Station& b = w.AddStation(0, -2);
        Line& line = w.AddLine();
        a.Handler().CreateRoute(line, b, Route::Botom, 0, false, false);
        // A single lane is enough here: the opposite port is the first choice only while it is
        // completely empty.
        if (k > 0) w.Occupy(a, Route::Top, {0});
        // The test for k > 0 must come first. k is unsigned, so k - 1 would wrap at 0 and the loop
        // would fill all six candidates.
        for (size_t i = 0; k > 0 && i < std::min(k - 1, order.size()); ++i)
            w.Occupy(a, order[i], {0, 1, 2});
        // At k = 7 the last candidate is used although it is full, so a line that has an entry
        // here still gets its marker.
        const Route expected = k == 0 ? Route::Top : k <= order.size() ? order[k - 1] : Route::BotomLeft;

        const RouteConnection* rc = a.Handler().CreateRouteForLineEnding(line);
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(ToInt(rc->Route), ToInt(expected)) << "case " << k;
        // A marker leads to no other station, so its entry names the station it stands at.
        EXPECT_EQ(rc->Station, &a);
        // Also 0 in the last resort, where that lane is already taken.
        EXPECT_EQ(rc->Index, 0);
        EXPECT_TRUE(rc->LineEnding);
        EXPECT_FALSE(rc->Temp);
        // The result points into the handler's own list, where the marker was added at the end.
        EXPECT_EQ(a.Handler().RouteConnections().back().get(), rc);
    }
}

// One marker in lane 0 rules out a neighbouring port, even though lanes 1 and 2 are free and
// ordinary entries would have to fill it.
TEST(CreateRouteForLineEnding, LineEndingEntryBlocksACandidate) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(2, 0);
    Line& line = w.AddLine();
    a.Handler().CreateRoute(line, b, Route::Right, 0, false, false);
    w.Occupy(a, Route::Left, {0});
    a.Handler().CreateRoute(w.AddLine(), a, Route::TopLeft, 0, true, false);
    // Opposite of Right is Left (taken); TopLeft holds another line's marker; BotomLeft is next.
    EXPECT_EQ(a.Handler().CreateRouteForLineEnding(line)->Route, Route::BotomLeft);
}

// The caller can pass a test that rules out ports by what is drawn around the station. From Botom
// the order is BotomLeft, BotomRight, Left, so the first port that passes is Left.
TEST(CreateRouteForLineEnding, PortsWhoseMarkerWouldLieOnARunArePassedOver) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(0, 4);
    Line& line = w.AddLine();
    a.Handler().CreateRoute(line, b, Route::Top, 0, false, false);
    // Botom (opposite) and both of its neighbours lie on runs: Left is next.
    auto blocked = [](Route r) {
        return r == Route::Botom || r == Route::BotomRight || r == Route::BotomLeft;
    };
    const RouteConnection* e = a.Handler().CreateRouteForLineEnding(line, blocked);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Route, Route::Left);
    // Removes the first marker, so the second choice starts from the link alone.
    a.Handler().ClearLineEnding(line);
    // When every port is blocked the usual choice stands.
    e = a.Handler().CreateRouteForLineEnding(line, [](Route) { return true; });
    ASSERT_NE(e, nullptr);
    // Botom is empty and opposite to Top, so it is what a call without the test would return.
    EXPECT_EQ(e->Route, Route::Botom);
}

// The marker's port is found from the port by which the line leaves. Without an entry of the line
// there is no such port, so the result is null and the caller must check for it.
TEST(CreateRouteForLineEnding, NothingWithoutAnEntryOfTheLine) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    EXPECT_EQ(a.Handler().CreateRouteForLineEnding(w.AddLine()), nullptr);
    EXPECT_TRUE(a.Handler().RouteConnections().empty());
}

} // namespace
} // namespace octo
