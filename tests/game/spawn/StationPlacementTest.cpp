/*
 * Checks how a new station gets its place and kind: rounding to the grid, distance to other
 * stations, clearance from links, and the plan that joins them. The search draws candidates from a
 * seeded random and stops at the first that fits or after a fixed number. Most search tests run a
 * second generator with the same seed and repeat the expected draws by hand. Comparing one further
 * draw from both then shows whether the same number was used, so an added or reordered draw in the
 * search breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/spawn/Probabilities.h"
#include "game/spawn/StationPlacement.h"
#include "game/spawn/StationSpawnPlan.h"

namespace octo {
namespace {

TEST(StationPlacement, SnapsToTheHalfGridWithHalfwayToTheWholeNumber) {
    struct Case {
        float in, out;
    };
    // The expected values equal twice the input rounded to a whole number, ties to even, then
    // halved: 0.75 gives 1.5, then 2, then 1.0, while 1.25 gives 2.5, then 2, then 1.0. A halfway
    // value therefore never ends on a half.
    const Case cases[] = {
        {0.25f, 0.0f},   {0.75f, 1.0f},   {1.25f, 1.0f}, {1.75f, 2.0f},   {-0.25f, 0.0f},  {-0.75f, -1.0f},
        {-1.25f, -1.0f}, {-1.75f, -2.0f}, {0.26f, 0.5f}, {0.24f, 0.0f},   {0.5f, 0.5f},    {2.4f, 2.5f},
        {-2.6f, -2.5f},  {3.0f, 3.0f},    {0.0f, 0.0f},  {10.25f, 10.0f}, {10.75f, 11.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapToGrid(c.in), c.out) << "snap " << c.in;
}

TEST(StationPlacement, KeepsAtLeastTheMinimumDistanceInThreeDimensions) {
    struct Case {
        Vec3 candidate;
        std::vector<Vec3> stations;
        bool fits;
    };
    // The last row has a distance of sqrt(2.4² + 0.8²), about 2.53, and fits; measured in x and y
    // alone it would be 2.4 and be refused.
    const Case cases[] = {
        {{0, 0, 0}, {}, true},
        {{0, 0, 0}, {{2.5f, 0, 0}}, true},    // exactly 2.5 apart is allowed
        {{0, 0, 0}, {{1.5f, 2.0f, 0}}, true}, // 2.5 on a diagonal
        {{0, 0, 0}, {{2.49f, 0, 0}}, false},
        {{0, 0, 0}, {{10, 0, 0}, {0, -2.0f, 0}}, false}, // any one station too close is enough
        {{0, 0, 0}, {{2.4f, 0, 0.8f}}, true},            // the stations' z counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(CandidateFits(c.candidate, c.stations), c.fits)
            << "candidate (" << c.candidate.x << ", " << c.candidate.y << ") with " << c.stations.size()
            << " stations";
}

TEST(StationPlacement, RectangleFromLowerLeftAndUpperRightCorners) {
    // The corners run from lower left over upper left and upper right to lower right, so the
    // minimum is in the first and the maximum in the third.
    RectMinMax r = RectFromCorners({Vec3{-4, -3, 0}, Vec3{-4, 5, 0}, Vec3{6, 5, 0}, Vec3{6, -3, 0}});
    EXPECT_EQ(r.MinX, -4);
    EXPECT_EQ(r.MinY, -3);
    EXPECT_EQ(r.MaxX, 6);
    EXPECT_EQ(r.MaxY, 5);
}

// A rectangle whose x and y ranges do not overlap, so swapped draws show.
const RectMinMax kArea{0, -50, 100, -40};

TEST(StationPlacement, FirstCandidateDrawsXThenYAndFitsAnEmptyMap) {
    Random random(11), reference(11);
    std::optional<Vec3> position = FindStationPosition(random, kArea, {});
    ASSERT_TRUE(position);
    float x = reference.Range(kArea.MinX, kArea.MaxX);
    float y = reference.Range(kArea.MinY, kArea.MaxY);
    EXPECT_EQ(*position, Vec3(SnapToGrid(x), SnapToGrid(y), 0));
    // The next draws agree only if both generators have advanced equally far, so this fails if the
    // search draws a third number.
    EXPECT_EQ(random.Range(0.0f, 1.0f), reference.Range(0.0f, 1.0f)) << "exactly two draws were used";
}

TEST(StationPlacement, TakesTheFirstCandidateThatFits) {
    // Block the first two candidates of this seed with one station each.
    Random preview(5);
    // Each candidate takes an x draw and then a y draw, the order the search must follow for these
    // previews to match.
    std::vector<Vec3> candidates;
    for (int i = 0; i < 3; ++i) {
        float x = preview.Range(kArea.MinX, kArea.MaxX);
        float y = preview.Range(kArea.MinY, kArea.MaxY);
        candidates.push_back({SnapToGrid(x), SnapToGrid(y), 0});
    }
    // The first two candidates coincide with stations and are refused at distance 0. The third
    // must fit beside both, or the search would go on and the expectation below would be wrong.
    ASSERT_TRUE(CandidateFits(candidates[2], {candidates[0], candidates[1]})) << "pick another seed";
    Random random(5);
    std::optional<Vec3> position = FindStationPosition(random, kArea, {candidates[0], candidates[1]});
    ASSERT_TRUE(position);
    EXPECT_EQ(*position, candidates[2]);
    EXPECT_EQ(random.Range(0.0f, 1.0f), preview.Range(0.0f, 1.0f)) << "drawing stopped at the fit";
}

TEST(StationPlacement, GivesUpAfterTenCandidates) {
    // The farthest points of this square are its corners, about 0.71 from the station at the
    // middle.
    const RectMinMax crowded{0, 0, 1, 1}; // every grid point lies within 2.5 of the middle
    Random random(2), reference(2);
    EXPECT_FALSE(FindStationPosition(random, crowded, {{0.5f, 0.5f, 0}}));
    for (int i = 0; i < 2 * StationPlacement::maxCandidates; ++i)
        reference.Range(0.0f, 1.0f);
    EXPECT_EQ(random.Range(0.0f, 1.0f), reference.Range(0.0f, 1.0f)) << "ten x and ten y draws";
}

// A drawn link through the first candidate: the station goes elsewhere, at
// least 0.6 from the link, while the area has such a point; with the whole
// area under links, it takes the first candidate as before.
TEST(StationPlacement, KeepsClearOfDrawnLinksWhileAPointAllowsIt) {
    Random preview(5);
    const float x = preview.Range(kArea.MinX, kArea.MaxX);
    const float y = preview.Range(kArea.MinY, kArea.MaxY);
    const Vec3 first{SnapToGrid(x), SnapToGrid(y), 0};
    // The link runs level for 3 units to each side of the first candidate, which therefore lies on
    // it at distance 0.
    const LinkPolyline through{{first.x - 3, first.y, 0}, {first.x + 3, first.y, 0}};
    struct Case {
        const char* name;
        RectMinMax area;
        std::vector<LinkPolyline> links;
        bool clear; // a clear point exists
    };
    // In the last case the area reaches only 0.5 above and below the link, less than the 0.6
    // needed, so no point in it is clear.
    const Case cases[] = {
        {"no link", kArea, {}, true},
        {"a link through the first candidate", kArea, {through}, true},
        {"the area all under a link",
         {first.x - 0.5f, first.y - 0.5f, first.x + 0.5f, first.y + 0.5f},
         {through},
         false},
    };
    for (const Case& c : cases) {
        // The reference draws from the case's own area, because the same seed gives other
        // coordinates in a smaller rectangle.
        Random random(5), reference(5);
        const float fx = reference.Range(c.area.MinX, c.area.MaxX);
        const float fy = reference.Range(c.area.MinY, c.area.MaxY);
        const std::optional<Vec3> position = FindStationPosition(random, c.area, {}, c.links);
        ASSERT_TRUE(position) << c.name;
        EXPECT_EQ(ClearOfLinks(*position, c.links), c.clear) << c.name;
        // The first candidate must be kept both when nothing is in the way and when nothing can be
        // clear. Otherwise only the clearance is checked, since which later candidate wins depends
        // on the draws.
        if (c.links.empty() || !c.clear) {
            EXPECT_EQ(*position, Vec3(SnapToGrid(fx), SnapToGrid(fy), 0))
                << c.name << ": the first candidate";
        } else {
            EXPECT_GE(DistanceToLink(position->XY(), through), StationPlacement::linkClearance) << c.name;
        }
    }
}

TEST(StationSpawnPlan, IdIsTheStationCountAndKindIsDrawnAfterThePosition) {
    StationProperties kinds;
    // The first kind has weight 0 but still takes its place in the table, so the indexes stay 0,
    // 1, 2 and the weights add up to 2.
    kinds.Stations = {{"circle", {}, {}, 0.0f}, {"triangle", {}, {}, 1.0f}, {"square", {}, {}, 1.0f}};
    const StationKindTable table = StationKindTable::From(kinds);
    EXPECT_EQ(table.Indexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(table.Probabilities, (std::vector<float>{0.0f, 1.0f, 1.0f}));

    // These stations lie at x = 500 and beyond, far from the area that ends at 100. They set the
    // id to 3 without refusing any candidate.
    const std::vector<Vec3> stations{{500, 0, 0}, {600, 0, 0}, {700, 0, 0}};
    Random random(9), reference(9);
    std::optional<StationSpawnPlan> plan = PlanStationSpawn(random, kArea, stations, table);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Id, 3);
    float x = reference.Range(kArea.MinX, kArea.MaxX);
    float y = reference.Range(kArea.MinY, kArea.MaxY);
    EXPECT_EQ(plan->Position, Vec3(SnapToGrid(x), SnapToGrid(y), 0));
    // This is the reference's third draw, after x and y, and its range ends at 2, the sum of the
    // weights. Drawing the kind earlier would shift all three values.
    EXPECT_EQ(plan->Kind,
              static_cast<int>(Probabilities::IndexFor(table.Probabilities, reference.Range(0.0f, 2.0f))));

    // No room: no kind is drawn either.
    Random crowded(4), untouched(4);
    EXPECT_FALSE(PlanStationSpawn(crowded, {0, 0, 1, 1}, {{0.5f, 0.5f, 0}}, table));
    for (int i = 0; i < 2 * StationPlacement::maxCandidates; ++i)
        untouched.Range(0.0f, 1.0f);
    // Ten refused candidates use twenty draws; a kind drawn in spite of the failure would make it
    // twenty-one and part the generators.
    EXPECT_EQ(crowded.Range(0.0f, 1.0f), untouched.Range(0.0f, 1.0f));
}

} // namespace
} // namespace octo
