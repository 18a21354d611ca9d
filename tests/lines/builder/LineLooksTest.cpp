// What a finished line looks like on the map: no two links of one line side
// by side in one port, and no end marker over a run of its own line.
#include <gtest/gtest.h>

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
    for (size_t i = 0; i + 1 < line.Stations.size(); ++i)
        runs.push_back(LinePositionsGenerator::GetPositions(*line.Stations[i], *line.Stations[i + 1], line,
                                                            ConnectionType::Normal));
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
    ASSERT_EQ(line.LineEndings.size(), 2u);
    for (const LineEnding* marker : line.LineEndings) {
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
    ASSERT_EQ(line.LineEndings.at(0)->Station, &a);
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

} // namespace
} // namespace octo
