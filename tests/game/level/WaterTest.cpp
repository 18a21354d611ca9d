#include <gtest/gtest.h>

#include "game/level/Water.h"
#include "game/spawn/StationPlacement.h"
#include "game/spawn/StationSpawnPlan.h"

namespace octo {
namespace {

// A river running up the map between x = -1 and x = 1, and an L-shaped lake
// (not convex) to the right.
const Water kWater = {
    {{-1, -10}, {1, -10}, {1, 10}, {-1, 10}},
    {{4, 0}, {8, 0}, {8, 1}, {5, 1}, {5, 4}, {4, 4}},
};

TEST(Water, InsideDistanceAndCrossingOfTheAreas) {
    struct Point {
        Vec2 p;
        bool inside;
        float distance;
    };
    const Point points[] = {
        {{0, 0}, true, 0},    {{1, 3}, true, 0},  // on an outline counts as inside
        {{3, 0}, false, 1},   {{6, 3}, false, 1}, // in the lake's notch: outside
        {{4.5f, 3}, true, 0}, {{-4, 0}, false, 3}, {{8, 2}, false, 1},
    };
    for (const Point& c : points) {
        EXPECT_EQ(InWater(kWater, c.p), c.inside) << c.p.x << ", " << c.p.y;
        EXPECT_NEAR(DistanceToWater(kWater, c.p), c.distance, 1e-4f) << c.p.x << ", " << c.p.y;
    }

    struct Link {
        Vec2 a, b;
        bool crosses;
    };
    const Link links[] = {
        {{-3, 0}, {3, 0}, true},    // over the river
        {{-3, -5}, {-3, 5}, false}, // along its bank
        {{2, 2}, {3, 5}, false},    // between river and lake
        {{6, 2}, {7, 3}, false},    // inside the notch
        {{3, 2}, {6, 2}, true},     // through the lake's upright arm
        {{6, 3}, {9, -1}, true},    // through the foot
        {{2, 6}, {6, 6}, false},    // above everything
    };
    for (const Link& c : links) {
        EXPECT_EQ(CrossesWater(kWater, c.a, c.b), c.crosses)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(CrossesWater(kWater, c.b, c.a), c.crosses) << "reversed";
    }
    EXPECT_FALSE(CrossesWater({}, {-3, 0}, {3, 0}));
}

TEST(Water, NewStationsKeepOffWaterAndItsClearance) {
    EXPECT_FALSE(CandidateFits({0, 0, 0}, {}, kWater));
    EXPECT_FALSE(CandidateFits({1.5f, 0, 0}, {}, kWater)); // nearer than the clearance
    EXPECT_TRUE(CandidateFits({2, 0, 0}, {}, kWater));
    EXPECT_TRUE(CandidateFits({0, 0, 0}, {}, {})); // a city without water

    // Many spawns over a map mostly under water: every station lands dry,
    // clear of the shore, and the draw still finds places.
    const RectMinMax area{-6, -6, 6, 6};
    Random random(5);
    std::vector<Vec3> stations;
    for (int i = 0; i < 200 && stations.size() < 12; ++i) {
        StationKindTable kinds;
        kinds.Indexes = {0};
        kinds.Probabilities = {1};
        if (auto plan = PlanStationSpawn(random, area, stations, kinds, kWater)) {
            EXPECT_GE(DistanceToWater(kWater, plan->Position.XY()), StationPlacement::waterClearance)
                << plan->Position.x << ", " << plan->Position.y;
            stations.push_back(plan->Position);
        }
    }
    EXPECT_GE(stations.size(), 8u);
}

} // namespace
} // namespace octo
