// Port rules that are easy to "simplify" away: the bearing counts the z
// component, a link without a lane keeps its provisional port even when that
// port is full, a line end keeps whatever provisional port sits in the sector,
// and a straight diagonal link has no corner to flip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stations/StationWorld.h"

namespace octo {
namespace {

using testing::StationWorld;

TEST(RouteByAngle, PortPairsFromPositions) {
    struct Row {
        std::string name;
        Vec3 d;
        Route route1, route2, route;
    };
    const double rad54 = 54.0 * 3.14159265358979323846 / 180.0;
    const Vec3 at54{static_cast<float>(3 * std::sin(rad54)), static_cast<float>(3 * std::cos(rad54)), 0};
    const std::vector<Row> rows = {
        {"54 degrees", at54, Route::Right, Route::TopRight, Route::Right},
        {"234 degrees back", Vec3{0, 0, 0} - at54, Route::Left, Route::BotomLeft, Route::Left},
        // The length includes z, so a rise in z tilts the bearing away from +y.
        {"straight up, as high as far", {0, 1, 1}, Route::TopRight, Route::TopRight, Route::TopRight},
        {"straight down, as high as far",
         {0, -1, 1},
         Route::BotomRight,
         Route::BotomRight,
         Route::BotomRight},
        {"just left of up", {-0.01f, 3, 0}, Route::Top, Route::TopLeft, Route::Top},
    };
    const Vec3 origin{-2, 1.5f, 0};
    for (const Row& r : rows) {
        const auto range = StationHandler::RouteByAngle(origin, origin + r.d);
        EXPECT_EQ(ToInt(range.Route1()), ToInt(r.route1)) << r.name;
        EXPECT_EQ(ToInt(range.Route2()), ToInt(r.route2)) << r.name;
        EXPECT_EQ(ToInt(range.Route), ToInt(r.route)) << r.name;
    }
    // At the far end of the 54-degree link the odd member answers the even Right.
    EXPECT_EQ(StationHandler::GetReverseRoute(origin + at54, origin, Route::Right), Route::BotomLeft);
}

TEST(SetRouteToPosition, LinkWithoutLaneKeepsThePreferredPortEvenWhenFull) {
    StationWorld w;
    Station& a = w.AddStation(0, 0);
    Station& b = w.AddStation(4, 3);
    Line& line = w.AddLine();
    a.Handler().CreateRoute(line, b, Route::Right, -1, false, false);
    b.Handler().CreateRoute(line, a, Route::BotomLeft, -1, false, false);
    w.Occupy(a, Route::TopRight, {0, 1, 2});
    // Bearing 76: pair Right / TopRight, preferred TopRight, which is full.
    a.Handler().SetRouteToPosition(line, {2, 0.5f, 0}, &b);
    const RouteConnection* t = a.Handler().TempRoute();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Route, Route::TopRight) << "no fallback to the other member";
    EXPECT_EQ(t->TargetRoute, Route::Left);
    EXPECT_EQ(t->Index, 0) << "no free lane: 0";
}

TEST(SetRouteToPosition, LineEndKeepsAnyProvisionalPortInTheSector) {
    StationWorld w;
    Station& s = w.AddStation(0, 0);
    Line& first = w.AddLine();
    Line& second = w.AddLine();
    w.Occupy(s, Route::Right, {0, 1});
    s.Handler().SetRouteToPosition(first, {3, 0, 0}, nullptr);
    ASSERT_EQ(s.Handler().TempRoute()->Index, 2);

    // Another line's drag in the same sector reuses the entry as it stands.
    s.Handler().SetRouteToPosition(second, {3, 1, 0}, nullptr);
    const RouteConnection* t = s.Handler().TempRoute();
    EXPECT_EQ(t->Line, &first) << "the entry's line is not compared";
    EXPECT_EQ(t->Route, Route::Right);
    EXPECT_EQ(t->Index, 2);
    EXPECT_EQ(t->TargetRoute, Route::BotomLeft);

    // Outside the sector a new entry is made for the line asking.
    s.Handler().SetRouteToPosition(second, {0, 3, 0}, nullptr);
    EXPECT_EQ(s.Handler().TempRoute()->Line, &second);
    EXPECT_EQ(s.Handler().TempRoute()->Route, Route::Top);
    EXPECT_EQ(s.Handler().TempRoute()->TargetRoute, Route::Botom);
}

TEST(ChangeRouteOfSegment, StraightDiagonalLinkNeverChanges) {
    const std::vector<Vec3> fingers = {
        {1.5f, 2.5f, 0}, {2.5f, 1.5f, 0}, {1.5f, 1.5f, 0}, {0, 3, 0}, {3, 0, 0}};
    for (const Vec3& finger : fingers) {
        StationWorld w;
        Station& a = w.AddStation(0, 0);
        Station& b = w.AddStation(3, 3);
        Line& line = w.AddLine();
        a.Handler().CreateRoute(line, b, Route::TopRight, 1, false, false);
        b.Handler().CreateRoute(line, a, Route::BotomLeft, 1, false, false);
        EXPECT_FALSE(a.Handler().ChangeRoute(line, finger, b)) << finger.x << ", " << finger.y;
        EXPECT_EQ(a.Handler().RouteConnections().size(), 1u);
        EXPECT_EQ(b.Handler().RouteConnections().size(), 1u);
        EXPECT_FALSE(a.Handler().RouteConnections()[0]->Temp || b.Handler().RouteConnections()[0]->Temp);
    }
}

} // namespace
} // namespace octo
