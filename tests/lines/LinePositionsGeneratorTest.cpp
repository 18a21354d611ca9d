// Polylines of links and of drags from port entries.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "lines/LinePositionsGenerator.h"
#include "stations/StationWorld.h"

namespace octo {
namespace {

using G = LinePositionsGenerator;
using testing::StationWorld;

// Lists the points for failure messages, so that a wrong bend can be read off directly.
std::string Points(const std::vector<Vec3>& ps) {
    std::ostringstream s;
    for (const Vec3& p : ps)
        s << "(" << p.x << ", " << p.y << ", " << p.z << ") ";
    return s.str();
}

TEST(ShiftPosition, LanesPerPort) {
    struct Row {
        Route route;
        int32_t lane;
        Vec3 expected;
    };
    // Lane 0 stays on the axis, lane 1 goes to the negative side, and lane 2 and a missing lane
    // (-1) to the positive side. Top and Botom shift x, the other ports shift y. Diagonals move by
    // 0.21 because a 45 degree line moved by 0.21 in y ends up only 0.21 / sqrt(2), about 0.15,
    // from its old course, the same gap as on straight ports.
    const std::vector<Row> rows = {
        {Route::Top, 0, {0, 0, 0}},
        {Route::Top, 1, {-0.15f, 0, 0}},
        {Route::Top, 2, {0.15f, 0, 0}},
        {Route::Top, -1, {0.15f, 0, 0}},
        {Route::Botom, 1, {-0.15f, 0, 0}},
        {Route::Right, 1, {0, -0.15f, 0}},
        {Route::Left, 2, {0, 0.15f, 0}},
        {Route::TopRight, 1, {0, -0.21f, 0}},
        {Route::BotomRight, 2, {0, 0.21f, 0}},
        {Route::BotomLeft, -1, {0, 0.21f, 0}},
        {Route::TopLeft, 1, {0, -0.21f, 0}},
        {Route::TopLeft, 0, {0, 0, 0}},
        {Route::Length, 2, {0, 0, 0}},
    };
    // Route::Length is in the table too: it names no port and must give no shift, even with lane
    // 2.
    for (const Row& r : rows)
        EXPECT_EQ(G::ShiftPosition(r.route, r.lane), r.expected) << ToInt(r.route) << " lane " << r.lane;
}

TEST(GetMiddlePosition, BendPerReferencePort) {
    // From the reference to the target x changes by 3 and y by -3. The bend lies on the port's
    // axis, 3 back from the target: Top gives y = -1 - 3 = -4, Botom y = -1 + 3 = 2, Right x = 4 -
    // 3 = 1 and Left x = 4 + 3 = 7.
    const Vec2 ref{1, 2};
    const Vec2 target{4, -1};
    EXPECT_EQ(G::GetMiddlePosition(Route::Top, ref, target), (Vec2{1, -4}));
    EXPECT_EQ(G::GetMiddlePosition(Route::Botom, ref, target), (Vec2{1, 2}));
    EXPECT_EQ(G::GetMiddlePosition(Route::Right, ref, target), (Vec2{1, 2}));
    EXPECT_EQ(G::GetMiddlePosition(Route::Left, ref, target), (Vec2{7, 2}));
    // A diagonal port cannot be the reference for a bend, and the answer is then the origin.
    for (Route diagonal :
         {Route::TopRight, Route::BotomRight, Route::BotomLeft, Route::TopLeft, Route::Length})
        EXPECT_EQ(G::GetMiddlePosition(diagonal, ref, target), (Vec2{0, 0})) << ToInt(diagonal);
}

// Two stations and one line, with the link between them recorded by hand. The stations differ in
// z, so a result shows which end each point came from and that the bend has a z of its own.
class LinkGeometry : public ::testing::Test {
protected:
    // Records the link at both stations, since a link found at one end only is not drawn through
    // its ports. The temp flag decides whether ConnectionType::Temp or Normal finds the pair.
    void Link(Route here, int32_t laneHere, Route there, int32_t laneThere, bool temp = false) {
        s.Handler().CreateRoute(line, t, here, laneHere, false, temp);
        t.Handler().CreateRoute(line, s, there, laneThere, false, temp);
    }
    std::vector<Vec3> Positions(ConnectionType type = ConnectionType::Normal) {
        return G::GetPositions(s, t, line, type);
    }

    // The world must stay declared first: members are initialised in order, and the references
    // below are obtained from it.
    StationWorld w;
    Station& s = w.AddStation(0, 0, 0.5f);
    Station& t = w.AddStation(3, 1, 0.25f);
    Line& line = w.AddLine();
};

TEST_F(LinkGeometry, WorkedExample) {
    Link(Route::Right, 0, Route::BotomLeft, 0);
    // S leaves by the straight port and is the reference. T lies 1 higher, so the bend is 1 before
    // it, at x = 3 - 1 = 2, and the rest climbs at 45 degrees.
    EXPECT_EQ(Positions(), (std::vector<Vec3>{{0, 0, 0.5f}, {2, 0, 0}, {3, 1, 0.25f}}))
        << Points(Positions());
}

TEST_F(LinkGeometry, WorkedExampleInLaneOne) {
    Link(Route::Right, 1, Route::BotomLeft, 0);
    const auto ps = Positions();
    ASSERT_EQ(ps.size(), 3u) << Points(ps);
    EXPECT_EQ(ps[0], (Vec3{0, -0.15f, 0.5f}));
    // Lane 1 lowers the start to -0.15, so the climb to T is 1.15 instead of 1 and the bend moves
    // back to 3 - 1.15 = 1.85.
    EXPECT_EQ(ps[1], (Vec3{3.0f - std::fabs(1.0f - -0.15f), -0.15f, 0}));
    EXPECT_FLOAT_EQ(ps[1].x, 1.85f);
    EXPECT_EQ(ps[2], (Vec3{3, 1, 0.25f}));
}

TEST_F(LinkGeometry, EveryEndIsDrawnInItsRecordedLane) {
    // The line's link to another station already leaves S through Right in
    // lane 0, and this one is recorded in lane 1 of the same port (as saves
    // of older games hold it): it is drawn in lane 1, as recorded, and the
    // other link's lane or presence never moves it.
    Station& other = w.AddStation(5, -1);
    s.Handler().CreateRoute(line, other, Route::Right, 0, false, false);
    Link(Route::Right, 1, Route::BotomLeft, 1);
    const auto ps = Positions();
    ASSERT_EQ(ps.size(), 3u) << Points(ps);
    EXPECT_EQ(ps[0], (Vec3{0, -0.15f, 0.5f})) << "lane 1 at S";
    EXPECT_EQ(ps[2], (Vec3{3, 1 - 0.21f, 0.25f})) << "lane 1 at T";
    // T sits at 1 - 0.21 = 0.79 and the bend at -0.15, a climb of 0.94, so the bend must be at x =
    // 2.06. Shifting an end without recomputing the bend would break the angle.
    EXPECT_FLOAT_EQ(ps[2].x - ps[1].x, ps[2].y - ps[1].y) << "still 45 degrees to the bend";
    EXPECT_EQ(Positions(ConnectionType::Any), ps) << "trains travel what is drawn";
    s.Handler().ClearRouteConnections(line, other, false);
    EXPECT_EQ(Positions(), ps) << "the other link gone";
}

TEST_F(LinkGeometry, MissingRecordsGiveTheStationCentres) {
    // Without a matching record at both ends neither a lane nor a bend is known, so the result is
    // just the two centres, each with its own z.
    const std::vector<Vec3> centres{{0, 0, 0.5f}, {3, 1, 0.25f}};
    EXPECT_EQ(Positions(), centres) << "no records at all";
    s.Handler().CreateRoute(line, t, Route::Right, 1, false, false);
    EXPECT_EQ(Positions(), centres) << "record at one end only";
    // This record is temporary while the one at S is normal, so a search for either flag alone
    // still finds only one end.
    t.Handler().CreateRoute(line, s, Route::BotomLeft, 2, false, true);
    EXPECT_EQ(Positions(ConnectionType::Normal), centres) << "other end only temporary";
    EXPECT_EQ(Positions(ConnectionType::Temp), centres) << "this end only normal";
    EXPECT_EQ(Positions(ConnectionType::Any).size(), 3u) << "any flag: both found";
}

TEST_F(LinkGeometry, SameParityGivesOneStraightRun) {
    // Both ports are straight, so no bend is added, even though the shifted ends are at different
    // heights, 0.15 and 0.85.
    Link(Route::Right, 2, Route::Left, 1);
    EXPECT_EQ(Positions(), (std::vector<Vec3>{{0, 0.15f, 0.5f}, {3, 1 - 0.15f, 0.25f}}))
        << Points(Positions());
    StationWorld w2;
    Station& a = w2.AddStation(0, 0);
    Station& b = w2.AddStation(3, 1);
    Line& l2 = w2.AddLine();
    // Two diagonal ports give a single run as well; only a straight port paired with a diagonal
    // one needs a bend.
    a.Handler().CreateRoute(l2, b, Route::TopRight, 1, false, false);
    b.Handler().CreateRoute(l2, a, Route::BotomLeft, 0, false, false);
    EXPECT_EQ(G::GetPositions(a, b, l2, ConnectionType::Normal),
              (std::vector<Vec3>{{0, -0.21f, 0}, {3, 1, 0}}));
}

TEST_F(LinkGeometry, DiagonalStartBendsAtTheFarEnd) {
    // From s by TopRight, into t by Left: t is the reference, the list still starts at s.
    Link(Route::TopRight, 0, Route::Left, 2);
    const auto ps = Positions();
    ASSERT_EQ(ps.size(), 3u) << Points(ps);
    EXPECT_EQ(ps[0], (Vec3{0, 0, 0.5f}));
    // Measured from T, whose Left port in lane 2 lies at y = 1.15: the bend keeps that height and
    // sits 1.15 to the right of S, where the diagonal from S arrives.
    EXPECT_EQ(ps[1], (Vec3{0 + std::fabs(0.0f - (1 + 0.15f)), 1 + 0.15f, 0}));
    EXPECT_EQ(ps[2], (Vec3{3, 1 + 0.15f, 0.25f}));
}

TEST_F(LinkGeometry, BendOnAnEndStillHasZZero) {
    StationWorld w2;
    Station& a = w2.AddStation(0, 0, 0.5f);
    Station& b = w2.AddStation(2, 2, 0.5f);
    Line& l2 = w2.AddLine();
    a.Handler().CreateRoute(l2, b, Route::Top, 0, false, false);
    b.Handler().CreateRoute(l2, a, Route::BotomLeft, 0, false, false);
    // Top at (0, 0) bends at y = 2 - 2 = 0, right on the start. The point is kept all the same,
    // with z 0 beside the station's 0.5, so a link's list may hold two points that differ only in
    // z.
    EXPECT_EQ(G::GetPositions(a, b, l2, ConnectionType::Normal),
              (std::vector<Vec3>{{0, 0, 0.5f}, {0, 0, 0}, {2, 2, 0.5f}}));
}

TEST_F(LinkGeometry, TypeSelectsTheRecords) {
    // The temporary pair is recorded first on purpose: Any takes the earliest match, so swapping
    // these two calls would change the last expectation.
    Link(Route::Right, 0, Route::BotomLeft, 0, /*temp*/ true);
    Link(Route::TopRight, 0, Route::Left, 0);
    EXPECT_EQ(Positions(ConnectionType::Temp)[1], (Vec3{2, 0, 0})) << "the set-aside pair";
    EXPECT_EQ(Positions(ConnectionType::Normal)[1], (Vec3{1, 1, 0})) << "the new pair";
    EXPECT_EQ(Positions(ConnectionType::Any)[1], (Vec3{2, 0, 0})) << "the earliest pair";
}

TEST(GetTempPositions, FromTheProvisionalPort) {
    StationWorld w;
    Station& s = w.AddStation(0, 0, 0.5f);
    Line& line = w.AddLine();

    // With no provisional port there is nothing to bend by, so the drag is a straight run from the
    // station to the finger, which has z 0.
    EXPECT_EQ(G::GetTempPositions(s, {3, 1}), (std::vector<Vec3>{{0, 0, 0.5f}, {3, 1, 0}})) << "no TempRoute";

    s.Handler().SetRouteToPosition(line, {3, 1, 0}, nullptr); // bearing 71.6: TopRight, far Left
    ASSERT_EQ(s.Handler().TempRoute()->Route, Route::TopRight);
    ASSERT_EQ(s.Handler().TempRoute()->TargetRoute, Route::Left);
    // The far port is the straight one, so the finger at height 1 is the reference and the bend
    // lies 1 to the right of the station.
    EXPECT_EQ(G::GetTempPositions(s, {3, 1}), (std::vector<Vec3>{{0, 0, 0.5f}, {1, 1, 0}, {3, 1, 0}}));

    // Out of the TopRight sector: a new straight port, the bend on its axis.
    s.Handler().SetRouteToPosition(line, {-3, 4, 0}, nullptr);
    ASSERT_EQ(s.Handler().TempRoute()->Route, Route::Top);
    // Top keeps x at 0, and the finger is 3 to the side, so the bend is at y = 4 - 3 = 1.
    EXPECT_EQ(G::GetTempPositions(s, {-3, 4}), (std::vector<Vec3>{{0, 0, 0.5f}, {0, 1, 0}, {-3, 4, 0}}));
}

TEST(GetTempPositions, DiagonalBothEndsGiveTwoPoints) {
    StationWorld w;
    Station& s = w.AddStation(1, 1);
    Line& line = w.AddLine();
    s.Handler().SetRouteToPosition(line, {3, 3, 0}, nullptr); // exactly 45: TopRight at both ends
    ASSERT_EQ(s.Handler().TempRoute()->Route, Route::TopRight);
    ASSERT_EQ(s.Handler().TempRoute()->TargetRoute, Route::BotomLeft);
    // The finger has moved off the exact diagonal, but the ports stay as set by the last
    // SetRouteToPosition. Both are diagonal, so the run stays straight without a bend.
    EXPECT_EQ(G::GetTempPositions(s, {3.5f, 3}), (std::vector<Vec3>{{1, 1, 0}, {3.5f, 3, 0}}));
}

} // namespace
} // namespace octo
