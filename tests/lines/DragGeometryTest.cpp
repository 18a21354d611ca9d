// Polylines of a drag from the provisional port, and links without a lane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lines/LinePositionsGenerator.h"
#include "stations/StationWorld.h"

namespace octo {
namespace {

using G = LinePositionsGenerator;
using testing::StationWorld;

TEST(GetTempPositions, BendFromTheProvisionalPort) {
    struct Case {
        std::string name;
        Vec3 station;
        Vec3 aim;                        // where SetRouteToPosition is aimed
        Vec2 finger;                     // the point drawn to
        std::vector<int32_t> rightLanes; // lanes already used on Right
        std::vector<Vec3> expected;
    };
    const std::vector<Case> cases = {
        {"lane 1 of Right shifts the start and the bend",
         {0, 0, 0.5f},
         {3, 0, 0},
         {3, 1},
         {0},
         {{0, -0.15f, 0.5f}, {3 - (1 + 0.15f), -0.15f, 0}, {3, 1, 0}}},
        {"diagonal port: the finger's straight end is the reference",
         {0, 0, 0.5f},
         {3, 1, 0},
         {3, 1},
         {},
         {{0, 0, 0.5f}, {1, 1, 0}, {3, 1, 0}}},
        // The bend is dropped whenever it lands on the world origin.
        {"a bend on the origin is left out", {-1, 0, 0}, {2, 0, 0}, {1, 1}, {}, {{-1, 0, 0}, {1, 1, 0}}},
    };
    for (const auto& c : cases) {
        StationWorld w;
        Station& s = w.AddStation(c.station.x, c.station.y, c.station.z);
        Line& line = w.AddLine();
        w.Occupy(s, Route::Right, c.rightLanes);
        s.Handler().SetRouteToPosition(line, c.aim, nullptr);
        EXPECT_EQ(G::GetTempPositions(s, c.finger), c.expected) << c.name;
    }
}

TEST(GetPositions, LinkWithoutLaneSitsLikeLaneTwo) {
    StationWorld w;
    Station& s = w.AddStation(0, 0);
    Station& t = w.AddStation(3, 1);
    Line& line = w.AddLine();
    s.Handler().CreateRoute(line, t, Route::Right, -1, false, false);
    t.Handler().CreateRoute(line, s, Route::BotomLeft, -1, false, false);
    EXPECT_EQ(G::GetPositions(s, t, line, ConnectionType::Normal),
              (std::vector<Vec3>{{0, 0.15f, 0}, {3 - ((1 + 0.21f) - 0.15f), 0.15f, 0}, {3, 1 + 0.21f, 0}}));
}

} // namespace
} // namespace octo
