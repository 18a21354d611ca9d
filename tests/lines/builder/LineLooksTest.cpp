// What a finished line looks like on the map: no two links of one line side
// by side in one port, and no end marker over a run of its own line.
#include <gtest/gtest.h>

#include <cmath>

#include "lines/LinePositionsGenerator.h"
#include "lines/builder/BuilderWorld.h"
#include "lines/draw/LineEnding.h"
#include "lines/draw/MarkerClearance.h"

namespace octo {
namespace {

using testing::BuilderWorld;
using testing::NetworkFaults;
using testing::StationIds;

std::vector<std::vector<Vec3>> Runs(const Line& line) {
    std::vector<std::vector<Vec3>> runs;
    for (size_t i = 0; i + 1 < line.Stations().size(); ++i)
        runs.push_back(LinePositionsGenerator::GetPositions(*line.Stations()[i], *line.Stations()[i + 1],
                                                            line, ConnectionType::Normal));
    return runs;
}

TEST(LineLooks, TheFirstLineOfAFreshCityHasNoDoubledLegAndNoStub) {
    // The first three stations of Madrid with seed 1: B lies up and to the
    // left of A exactly on a diagonal, C far to the right of both.
    BuilderWorld w;
    Station& a = w.AddStation(-6.5f, -3.5f);
    Station& b = w.AddStation(-8.5f, -1.5f);
    Station& c = w.AddStation(-0.5f, -4);
    w.Frames(2);
    w.Drag({w.At(0), w.At(1), w.At(2), {-3, 2}});
    const Line& line = w.LineAt(0);
    ASSERT_EQ(StationIds(line), "0 1 2");
    const RouteConnection* toA = b.Handler().FindRoute(line, a, false);
    const RouteConnection* toC = b.Handler().FindRoute(line, c, false);
    ASSERT_TRUE(toA && toC);
    EXPECT_NE(toA->Route, toC->Route) << "B's links leave through different ports";
    ASSERT_EQ(line.LineEndings().size(), 2u);
    for (const LineEnding* marker : line.LineEndings()) {
        const Station& s = *marker->Station;
        const RouteConnection* port = nullptr;
        for (const auto& rc : s.Handler().RouteConnections())
            if (rc->Line == &line && rc->LineEnding) port = rc.get();
        ASSERT_NE(port, nullptr);
        EXPECT_FALSE(MarkerMeetsRuns({s.Position().x, s.Position().y}, port->Route, Runs(line)))
            << "marker at station " << s.StationId();
    }
    EXPECT_EQ(NetworkFaults(w), "");
}

TEST(LineLooks, AMarkerKeepsOffALegPassingBesideItsStation) {
    // A, B and C on one diagonal, B and C on either side of A: the leg from B
    // to C can only leave B through the port of B's link to A, and passes
    // beside A exactly where A's marker would point, away from B.
    BuilderWorld w;
    Station& a = w.AddStation(0, 0);
    w.AddStation(-2, 2);
    w.AddStation(3, -3);
    w.Frames(2);
    w.Drag({w.At(0), w.At(1), {-3, -1}, {1, -4}, w.At(2), {5, -1}});
    const Line& line = w.LineAt(0);
    ASSERT_EQ(StationIds(line), "0 1 2");
    ASSERT_EQ(line.LineEndings().at(0)->Station, &a);
    int markers = 0;
    for (const auto& rc : a.Handler().RouteConnections())
        if (rc->Line == &line && rc->LineEnding) {
            ++markers;
            EXPECT_NE(rc->Route, Route::BotomRight) << "opposite the link, on the passing leg";
            EXPECT_FALSE(MarkerMeetsRuns({0, 0}, rc->Route, Runs(line))) << "port " << ToInt(rc->Route);
        }
    EXPECT_EQ(markers, 1);
    EXPECT_EQ(NetworkFaults(w), "");
}

// A bent link of line 0 that must share S's Right port with the line's link
// to E (S's TopRight is full) runs in that link's lane. Whatever then happens
// to the link to E, the bent one is travelled where it is drawn.
TEST(LineLooks, ALinkSharingAPortIsTravelledWhereItIsDrawnWhateverTheOtherLinkDoes) {
    struct Case {
        const char* name;
        void (*edit)(Line& line, Station& s, Station& e);
    };
    const Case cases[] = {
        {"taken off",
         [](Line& line, Station& s, Station& e) {
             s.Handler().ClearRouteConnections(line, e, false);
             e.Handler().ClearRouteConnections(line, s, false);
         }},
        {"set aside",
         [](Line& line, Station& s, Station& e) {
             s.Handler().SetTempRouteConnection(line, e);
             e.Handler().SetTempRouteConnection(line, s);
         }},
        {"moved to another lane",
         [](Line& line, Station& s, Station& e) {
             s.Handler().FindRoute(line, e, false)->Index = 2;
             e.Handler().FindRoute(line, s, false)->Index = 2;
         }},
    };
    for (const Case& c : cases) {
        BuilderWorld w;
        Station& s = w.AddStation(0, 0);
        Station& e = w.AddStation(5, 0);
        Station& b = w.AddStation(4, 3);
        Station& d = w.AddStation(3, 3);
        Line& line = w.LineAt(0);
        s.Handler().SetRouteToStation(line, e);
        for (int32_t lane : {0, 1, 2})
            s.Handler().CreateRoute(w.LineAt(1), d, Route::TopRight, lane, false, false);
        s.Handler().SetRouteToStation(line, b);
        ASSERT_EQ(s.Handler().FindRoute(line, b, false)->Route, Route::Right) << c.name;
        LineRenderer& renderer = *line.Renderer();
        renderer.SetSection(s, e, 0, -0.1f);
        renderer.SetSection(s, b, 1, -0.2f);
        const std::vector<Vec2> drawn = testing::DrawnPolyline(renderer.DirectSection(1));
        ASSERT_EQ(drawn.size(), 3u) << c.name;
        EXPECT_NEAR(drawn[0].y, 0.0f, 1e-4f) << c.name << ": in the lane of the link to E";

        c.edit(line, s, e);
        const std::vector<Vec3> travelled =
            LinePositionsGenerator::GetPositions(s, b, line, ConnectionType::Any);
        ASSERT_EQ(travelled.size(), drawn.size()) << c.name;
        for (size_t k = 0; k < drawn.size(); ++k)
            EXPECT_LT(Distance(drawn[k], travelled[k].XY()), 1e-4f) << c.name << ", point " << k;
    }
}

// A straight link into a station that has only one port towards the far
// station, where another line's end marker stands: the marker moves and the
// link is made. Once at the marker's usual port (opposite its link), once at
// a port it took to keep off its own line.
TEST(LineLooks, AnEndMarkerNeverKeepsALinkOut) {
    struct Case {
        const char* name;
        std::vector<Vec2> line0; // the stations of line 0, A first
        std::vector<Vec2> drag;  // drawing it from A
    };
    const Case cases[] = {
        {"usual port", {{0, 0}, {5, 0}}, {{0, 0}, {5, 0}, {7, 3}}},
        {"moved off its line",
         {{0, 0}, {-2, 2}, {3, -3}},
         {{0, 0}, {-2, 2}, {-3, -1}, {1, -4}, {3, -3}, {5, -1}}},
    };
    for (const Case& c : cases) {
        BuilderWorld w;
        for (Vec2 p : c.line0)
            w.AddStation(p.x, p.y);
        Station& a = *w.Stations()[0];
        w.Frames(2);
        w.Drag(c.drag);
        Line& line0 = w.LineAt(0);
        ASSERT_EQ(line0.LineEndings().at(0)->Station, &a) << c.name;
        Route port = Route::Length;
        for (const auto& rc : a.Handler().RouteConnections())
            if (rc->Line == &line0 && rc->LineEnding) port = rc->Route;
        ASSERT_NE(port, Route::Length) << c.name;

        // W lies exactly in the direction of the marker's port: the link W-A
        // can only enter A there.
        const float angle = static_cast<float>(ToInt(port)) * 45.0f * kDeg2Rad;
        const Vec2 dir{std::round(std::sin(angle)), std::round(std::cos(angle))};
        Station& far = w.AddStation(4 * dir.x, 4 * dir.y);
        w.Frames(2);
        w.Drag({w.At(far), w.At(a), w.At(a) + Vec2{-dir.y, dir.x} * 1.5f});
        const Line& line1 = w.LineAt(1);
        ASSERT_EQ(line1.Stations().size(), 2u) << c.name << ": the link is made";
        EXPECT_EQ(a.Handler().FindRoute(line1, far, false)->Route, port) << c.name;
        for (const auto& rc : a.Handler().RouteConnections()) {
            if (rc->Line == &line0 && rc->LineEnding) {
                EXPECT_NE(rc->Route, port) << c.name << ": the marker moved";
            }
        }
        EXPECT_EQ(NetworkFaults(w), "") << c.name;
    }
}

} // namespace
} // namespace octo
