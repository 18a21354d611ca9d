// Ports while dragging: the provisional port that follows the finger, and the
// lane move and corner flip of a dragged link.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stations/StationWorld.h"

namespace octo {
namespace {

using testing::StationWorld;

// A point at `bearing` degrees (clockwise from +y) and distance 3 from origin.
Vec3 AtBearing(Vec3 origin, double bearing) {
    // A bearing runs clockwise from +y, so x takes the sine and y the cosine: 90 gives (3, 0) and
    // 140 about (1.93, -2.30).
    const double rad = bearing * 3.14159265358979323846 / 180.0;
    return origin + Vec3{static_cast<float>(3 * std::sin(rad)), static_cast<float>(3 * std::cos(rad)), 0};
}

// A null station makes this the drag of a line end, not of a link. Right stays a member of the
// port pair from 45 to 135 degrees, so the entry made at 90 must survive moves inside that sector.
TEST(SetRouteToPosition, LineEndKeepsItsPortWithinTheSector) {
    StationWorld w;
    Station& s = w.AddStation(1, 1);
    Line& line = w.AddLine();
    w.Occupy(s, Route::Right, {0});
    StationHandler& h = s.Handler();

    h.SetRouteToPosition(line, AtBearing(s.Position(), 90), nullptr);
    ASSERT_NE(h.TempRoute(), nullptr);
    EXPECT_EQ(h.TempRoute()->Route, Route::Right);
    EXPECT_EQ(h.TempRoute()->TargetRoute, Route::Left);
    EXPECT_EQ(h.TempRoute()->Index, 1) << "lowest free lane";
    EXPECT_EQ(h.TempRoute()->Station, nullptr);
    EXPECT_EQ(h.TempRoute()->Line, &line);

    struct Step {
        double bearing;
        Route far;
    };
    // One handler serves all the steps, so each starts from the entry the last one left. Only the
    // far port is worked out again: at 60 the way back is 240, pair Left / BotomLeft, and the even
    // Right takes the odd BotomLeft.
    const std::vector<Step> steps = {{60, Route::BotomLeft},
                                     {90, Route::Left},
                                     {100, Route::TopLeft},
                                     {134, Route::TopLeft},
                                     {46, Route::BotomLeft}};
    for (const Step& st : steps) {
        h.SetRouteToPosition(line, AtBearing(s.Position(), st.bearing), nullptr);
        EXPECT_EQ(h.TempRoute()->Route, Route::Right) << st.bearing;
        EXPECT_EQ(h.TempRoute()->Index, 1) << st.bearing;
        EXPECT_EQ(ToInt(h.TempRoute()->TargetRoute), ToInt(st.far)) << st.bearing;
    }

    // Out of every pair holding Right: a new port and lane.
    h.SetRouteToPosition(line, AtBearing(s.Position(), 140), nullptr);
    EXPECT_EQ(h.TempRoute()->Route, Route::Botom);
    // The way back from 140 is 320, pair Top / TopLeft, and the even Botom needs the odd member.
    EXPECT_EQ(h.TempRoute()->TargetRoute, Route::TopLeft);
    EXPECT_EQ(h.TempRoute()->Index, 0);
}

// Bearing 53 prefers Right, but lanes 0 to 2 are all it has. The end falls back to TopRight, and
// the far port changes parity with it, from BotomLeft to Left.
TEST(SetRouteToPosition, LineEndAvoidsAFullPreferredPort) {
    StationWorld w;
    Station& s = w.AddStation(0, 0);
    Line& line = w.AddLine();
    w.Occupy(s, Route::Right, {0, 1, 2});
    s.Handler().SetRouteToPosition(line, {4, 3, 0}, nullptr);
    EXPECT_EQ(s.Handler().TempRoute()->Route, Route::TopRight);
    EXPECT_EQ(s.Handler().TempRoute()->TargetRoute, Route::Left);
}

// A bent link with two possible shapes. Right / BotomLeft turns at (1, 0); TopRight / Left runs
// diagonally to (3, 3) and then level to b. A finger near one of these corners asks for that
// shape.
class SegmentDrag : public ::testing::Test {
protected:
    // The link a -> b leaves a by Right and reaches b by BotomLeft: its corner is (1, 0).
    void Link(int32_t laneHere, int32_t laneThere) {
        // A link is two entries, one in each station's handler, and both are needed. Lane -1
        // records a link that has no lane; the two flags mark a line-end marker and a set-aside
        // entry.
        a.Handler().CreateRoute(line, b, Route::Right, laneHere, false, false);
        b.Handler().CreateRoute(line, a, Route::BotomLeft, laneThere, false, false);
    }
    // Valid only after SetRouteToPosition has made a provisional entry, since the pointer is
    // dereferenced unchecked.
    const RouteConnection& Temp() { return *a.Handler().TempRoute(); }

    // The world must stay declared first: members are initialised in this order, and the
    // references below come from it.
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 3);
    Line& line = w.AddLine();
};

TEST_F(SegmentDrag, ProvisionalPortKeepsTheLinksLane) {
    // Lane 2 tells a kept lane from a newly chosen one, which would be 0 on the empty TopRight.
    Link(2, 2);
    // Bearing 76 from a: pair Right / TopRight, preferred TopRight.
    a.Handler().SetRouteToPosition(line, {2, 0.5f, 0}, &b);
    EXPECT_EQ(Temp().Route, Route::TopRight) << "the preferred member, not the link's port";
    EXPECT_EQ(Temp().TargetRoute, Route::Left);
    EXPECT_EQ(Temp().Index, 2);
}

TEST_F(SegmentDrag, ProvisionalPortOfALinkWithoutLane) {
    // With -1 there is no lane to carry over, so the port's own load decides.
    Link(-1, -1);
    w.Occupy(a, Route::TopRight, {0});
    a.Handler().SetRouteToPosition(line, {2, 0.5f, 0}, &b);
    EXPECT_EQ(Temp().Route, Route::TopRight);
    EXPECT_EQ(Temp().Index, 1) << "lowest free lane of the port";
}

TEST_F(SegmentDrag, ProvisionalPortOutsideTheLinksPair) {
    Link(0, 0);
    // Bearing 315 from a: TopLeft alone.
    a.Handler().SetRouteToPosition(line, {-2, 2, 0}, &b);
    EXPECT_EQ(Temp().Route, Route::TopLeft);
    EXPECT_EQ(Temp().Index, 0);
    // All three lanes are filled so that the preferred port of the next drag has to be refused.
    w.Occupy(a, Route::TopLeft, {0, 1, 2});
    // Bearing 279: pair TopLeft / Left, preferred TopLeft; it is full, so Left
    // with a far port of the other parity.
    a.Handler().SetRouteToPosition(line, {-3, 0.5f, 0}, &b);
    EXPECT_EQ(Temp().Route, Route::Left);
    // The way back from 279 is about 99, pair BotomRight / Right; the even Left takes the odd
    // BotomRight.
    EXPECT_EQ(Temp().TargetRoute, Route::BotomRight);
    EXPECT_EQ(Temp().Index, 0);
}

TEST_F(SegmentDrag, CornerFlipsToTheFingersSide) {
    Link(0, 0);
    // The flipped corner lies level with b, left of it.
    ASSERT_TRUE(a.Handler().ChangeRoute(line, {3, 3, 0}, b));
    // The flip adds a new entry and keeps the old one in front of it, marked Temp.
    // SetRouteToStation can take such a pair back later.
    ASSERT_EQ(a.Handler().RouteConnections().size(), 2u);
    EXPECT_TRUE(a.Handler().RouteConnections()[0]->Temp) << "old pair set aside";
    EXPECT_TRUE(b.Handler().RouteConnections()[0]->Temp);
    // The last argument picks the kind of entry: false finds the live one, true the set-aside one.
    const RouteConnection* here = a.Handler().FindRoute(line, b, false);
    const RouteConnection* there = b.Handler().FindRoute(line, a, false);
    ASSERT_TRUE(here && there);
    EXPECT_EQ(here->Route, Route::TopRight);
    EXPECT_EQ(there->Route, Route::Left);
    EXPECT_EQ(here->Index, 0);
    EXPECT_EQ(there->Index, 0);
    EXPECT_FALSE(a.Handler().ChangeRoute(line, {3, 3, 0}, b)) << "already on that side: no lower lane";
}

// Unlike a new link, a flip does not look for one lane free at both ends. Lanes 0 and 1 of Left
// are taken at b, so b gets 2 while a keeps the lowest, 0.
TEST_F(SegmentDrag, CornerFlipLanesAreChosenPerEnd) {
    Link(0, 0);
    w.Occupy(b, Route::Left, {0, 1});
    ASSERT_TRUE(a.Handler().ChangeRoute(line, {3, 3, 0}, b));
    EXPECT_EQ(a.Handler().FindRoute(line, b, false)->Index, 0);
    EXPECT_EQ(b.Handler().FindRoute(line, a, false)->Index, 2);
}

// A finger on the corner the link already has asks for the next lower lane, here from 1 to 0 at
// both ends. The old pair is set aside as in a flip.
TEST_F(SegmentDrag, LaneMoveAtThePresentCorner) {
    Link(1, 1);
    ASSERT_TRUE(a.Handler().ChangeRoute(line, {1, 0, 0}, b));
    const RouteConnection* here = a.Handler().FindRoute(line, b, false);
    const RouteConnection* there = b.Handler().FindRoute(line, a, false);
    EXPECT_EQ(here->Route, Route::Right);
    EXPECT_EQ(there->Route, Route::BotomLeft);
    EXPECT_EQ(here->Index, 0);
    EXPECT_EQ(there->Index, 0);
    EXPECT_TRUE(a.Handler().FindRoute(line, b, true) && b.Handler().FindRoute(line, a, true));
}

// A change needs both ends to agree. If one end refuses, neither may have been touched, or the
// link would be left with halves that do not match.
TEST_F(SegmentDrag, RefusalsChangeNothing) {
    struct Case {
        std::string name;
        int32_t laneHere, laneThere;
        std::vector<int32_t> loadHereTopRight, loadThereLeft, loadThereBotomLeft;
        Vec3 finger;
    };
    // The finger chooses the request: (1, 0) a lane move, (3, 3) a flip, (2, -2) neither. With
    // lanes 1 and 0 the move fails because b has nothing below 0, although a could go down.
    const std::vector<Case> cases = {
        {"lane move: already lowest", 0, 0, {}, {}, {}, {1, 0, 0}},
        {"lane move: lower lane not free there", 1, 1, {}, {}, {0}, {1, 0, 0}},
        {"lane move: below only one end", 1, 0, {}, {}, {}, {1, 0, 0}},
        {"flip: TopRight full here", 0, 0, {0, 1, 2}, {}, {}, {3, 3, 0}},
        {"flip: Left full there", 0, 0, {}, {0, 1, 2}, {}, {3, 3, 0}},
        {"flip: finger on neither side", 0, 0, {}, {}, {}, {2, -2, 0}},
    };
    for (const auto& c : cases) {
        StationWorld w2;
        Station& s1 = w2.AddStation(0, 0);
        Station& s2 = w2.AddStation(4, 3);
        Line& l = w2.AddLine();
        s1.Handler().CreateRoute(l, s2, Route::Right, c.laneHere, false, false);
        s2.Handler().CreateRoute(l, s1, Route::BotomLeft, c.laneThere, false, false);
        w2.Occupy(s1, Route::TopRight, c.loadHereTopRight);
        w2.Occupy(s2, Route::Left, c.loadThereLeft);
        w2.Occupy(s2, Route::BotomLeft, c.loadThereBotomLeft);
        // Counted after the loads, so that only entries added by ChangeRoute would show.
        const size_t n1 = s1.Handler().RouteConnections().size();
        const size_t n2 = s2.Handler().RouteConnections().size();
        EXPECT_FALSE(s1.Handler().ChangeRoute(l, c.finger, s2)) << c.name;
        EXPECT_EQ(s1.Handler().RouteConnections().size(), n1) << c.name;
        EXPECT_EQ(s2.Handler().RouteConnections().size(), n2) << c.name;
        // The link was created before the loads, which makes it the first entry.
        EXPECT_FALSE(s1.Handler().RouteConnections()[0]->Temp) << c.name;
    }
}

TEST(ChangeRouteOfSegment, StraightOrSetAsideLinksNeverChange) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(3, 0);
    Station& c = w.AddStation(3, 3);
    Line& line = w.AddLine();
    // Both ports are even, so the link has no corner. It sits in lane 1 with lane 0 free, yet even
    // a finger right on it does not move it down.
    a.Handler().CreateRoute(line, b, Route::Right, 1, false, false);
    b.Handler().CreateRoute(line, a, Route::Left, 1, false, false);
    EXPECT_FALSE(a.Handler().ChangeRoute(line, {1.5f, 1, 0}, b)) << "same parity";
    EXPECT_FALSE(a.Handler().ChangeRoute(line, {1.5f, 0, 0}, b));

    // The final true creates these entries already set aside, leaving ChangeRoute no live link to
    // c.
    a.Handler().CreateRoute(line, c, Route::Right, 0, false, true);
    c.Handler().CreateRoute(line, a, Route::BotomLeft, 0, false, true);
    EXPECT_FALSE(a.Handler().ChangeRoute(line, {3, 0, 0}, c)) << "only set-aside entries";
    // One live entry to b and one set-aside entry to c: the refusal added nothing.
    EXPECT_EQ(a.Handler().RouteConnections().size(), 2u);
}

} // namespace
} // namespace octo
