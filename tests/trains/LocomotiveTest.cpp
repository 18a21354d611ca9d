// A train's legs: timing, easing, turning along the way, the departure hold,
// and saving and resuming a leg.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "trains/TrainWorld.h"

namespace octo {
namespace {

using testing::TrainWorld;
constexpr float kFrame = TrainWorld::kFrame;

// Two stations 3 units apart: a leg of 2 s at the template's speed of 1.5.
struct Shuttle {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(1, 3, 0);
    Line& line = world.AddLine({&a, &b});
};

TEST(LocomotiveTest, ShuttlesBetweenTheEndsOneLegInLengthOverSpeed) {
    Shuttle s;
    Locomotive& train = s.world.AddTrain(s.line, s.a);
    ASSERT_EQ(train.Speed, 1.5f);
    EXPECT_EQ(train.NextStation(), &s.b);
    s.world.Run(1);
    EXPECT_NEAR(train.GetObject().LocalPosition().x, 1.5f, 1e-3f) << "halfway at half time: eased both ends";
    s.world.Run(0.5f);
    EXPECT_GT(train.GetObject().LocalPosition().x, 2.5f) << "fastest in the middle";
    s.world.Run(0.5f - kFrame);
    EXPECT_EQ(train.CurrentStation(), &s.a);
    s.world.Run(kFrame);
    EXPECT_EQ(train.CurrentStation(), &s.b);
    EXPECT_EQ(train.NextStation(), &s.a) << "reverses at the end";
    s.world.Run(2);
    EXPECT_EQ(train.CurrentStation(), &s.a);
    EXPECT_EQ(train.NextStation(), &s.b);
}

TEST(LocomotiveTest, GameTimeDrivesTheLeg) {
    Shuttle s;
    Locomotive& train = s.world.AddTrain(s.line, s.a);
    Time& time = s.world.GetEngine().GetTime();
    time.SetScale(0);
    s.world.Run(5);
    EXPECT_EQ(train.GetObject().LocalPosition().x, 0.0f) << "paused";
    time.SetScale(2);
    s.world.Run(1);
    EXPECT_EQ(train.CurrentStation(), &s.b) << "double speed: the 2 s leg in 1 s";
}

TEST(LocomotiveTest, FacesWhereItGoesThroughTheBend) {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(1, 4, 2);
    Line& line = world.AddLine({&a, &b});
    TrainWorld::SetPorts(line, a, b, Route::Right, Route::BotomLeft);
    Locomotive& train = world.AddTrain(line, a);
    // Along +x to the bend at (2, 0), then at 45 degrees up to B.
    Vec3 before = train.GetObject().LocalPosition();
    int straight = 0, diagonal = 0;
    for (int i = 0; i < 24; ++i) {
        world.Run(kFrame);
        const Vec3 now = train.GetObject().LocalPosition();
        const float dx = now.x - before.x, dy = now.y - before.y;
        before = now;
        if (std::hypot(dx, dy) < 0.02f) continue;
        const float heading = std::atan2(dy, dx) * 57.29578f;
        const float facing = std::remainder(train.GetObject().LocalRotation().ZDegrees(), 360.0f);
        if (heading < 1) {
            EXPECT_NEAR(facing, 0.0f, 1.0f) << "frame " << i;
            ++straight;
        } else if (heading > 44) {
            EXPECT_NEAR(facing, 45.0f, 1.0f) << "frame " << i;
            ++diagonal;
        }
    }
    EXPECT_GT(straight, 3);
    EXPECT_GT(diagonal, 3);
}

TEST(LocomotiveTest, ASecondTrainLeavingRightBehindHoldsAMoment) {
    Shuttle s;
    Locomotive& first = s.world.AddTrain(s.line, s.a);
    Locomotive& second = s.world.AddTrain(s.line, s.a);
    EXPECT_TRUE(first.IsTravelling());
    EXPECT_FALSE(second.IsTravelling()) << "same way, closer than 0.75: hold";
    s.world.Run(kFrame);
    EXPECT_EQ(second.GetObject().LocalPosition().x, 0.0f);
    s.world.Run(2 * kFrame);
    EXPECT_TRUE(second.IsTravelling()) << "after 0.2 s";

    // Opposite ways never hold.
    Locomotive& back = s.world.AddTrain(s.line, s.b);
    Locomotive& ahead = s.world.AddTrain(s.line, s.b);
    EXPECT_TRUE(back.IsTravelling());
    EXPECT_FALSE(ahead.IsTravelling()) << "both leave B backwards";
    // A train dropped elsewhere during its hold does not set off on the old leg.
    ahead.ReplaceToStation(s.a, s.line);
    s.world.Run(0.5f);
    EXPECT_EQ(ahead.NextStation(), &s.b);
    EXPECT_LT(ahead.GetObject().LocalPosition().x, 1.5f);
}

// A leg with a bend, saved before and after the bend, resumed on a fresh train.
TEST(LocomotiveTest, ASavedLegResumesFromWhereItWas) {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(1, 4, 2);
    Line& line = world.AddLine({&a, &b});
    TrainWorld::SetPorts(line, a, b, Route::Right, Route::BotomLeft);
    Locomotive& train = world.AddTrain(line, a);
    train.AddPassenger(1);
    world.Run(0.5f);
    LocomotiveState early = *train.GetState();
    ASSERT_EQ(early.path.size(), 3u) << "before the bend: position, bend, station";
    EXPECT_EQ(early.path.front(), early.position);
    EXPECT_EQ(early.nextStationID, b.StationId());
    EXPECT_EQ(early.passengers, std::vector<int32_t>{1});
    EXPECT_EQ(early.stations, (std::vector<int32_t>{a.StationId(), b.StationId()}));

    world.Run(2);
    LocomotiveState late = *train.GetState();
    ASSERT_EQ(late.path.size(), 2u) << "past the bend: straight on";
    EXPECT_EQ(late.path.back().x, 4.0f);

    for (const LocomotiveState& saved : {early, late}) {
        Locomotive& resumed = world.AddTrain(line, a);
        line.RemoveLocomotive(*line.Locomotives().back());
        resumed.ReplaceToStation(a, line); // any placement; the restore replaces it
        resumed.SetStation(a, line, &saved, world.Stations());
        EXPECT_EQ(resumed.GetState()->position, saved.position);
        EXPECT_EQ(resumed.GetState()->path, saved.path) << "saved again at once, unchanged";
        world.Run(kFrame);
        // On from there towards the saved path's next point, not from anywhere else.
        const Vec3 p = resumed.GetObject().LocalPosition();
        const Vec3 to = saved.path[1];
        const float left = std::hypot(to.x - saved.position.x, to.y - saved.position.y);
        EXPECT_LT(std::hypot(to.x - p.x, to.y - p.y), left);
        EXPECT_NEAR(std::hypot(p.x - saved.position.x, p.y - saved.position.y) +
                        std::hypot(to.x - p.x, to.y - p.y),
                    left, 1e-3f)
            << "on the straight run";
        EXPECT_TRUE(world.RunUntilAt(resumed, b));
        // Saved past the bend after a restore, it still heads straight on.
        resumed.SetStation(a, line, &late, world.Stations());
        world.Run(kFrame);
        ASSERT_EQ(resumed.GetState()->path.size(), 2u);
    }
}

// Another line joining the same two stations does not keep a train's leg
// alive once its own line's link between them is gone.
TEST(LocomotiveTest, OnlyItsOwnLinesLinkKeepsALegOnItsWay) {
    Shuttle s;
    Line& other = s.world.AddLine({&s.a, &s.b});
    Locomotive& train = s.world.AddTrain(s.line, s.a);
    s.world.Run(0.5f);
    ASSERT_TRUE(train.OnWay());
    s.a.Handler().ClearConnection(s.line, s.b);
    s.b.Handler().ClearConnection(s.line, s.a);
    EXPECT_FALSE(train.OnWay()) << "only the other line's link is left";
    (void)other;
}

// The link's geometry changes under a train before its bend (its bend is
// flipped): the train goes on along the way it set off on, and a save made
// now resumes on that same way, from where the train is drawn.
TEST(LocomotiveTest, ASaveAfterTheLinkMovedUnderTheTrainKeepsTheWayItTravels) {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(1, 4, 2);
    Line& line = world.AddLine({&a, &b});
    TrainWorld::SetPorts(line, a, b, Route::Right, Route::BotomLeft); // bend at (2, 0)
    Locomotive& train = world.AddTrain(line, a);
    world.Run(1);
    const Vec3 drawn = train.GetObject().LocalPosition();
    ASSERT_LT(drawn.x, 2.0f) << "before the bend";
    TrainWorld::SetPorts(line, a, b, Route::TopRight, Route::Left); // bend at (2, 2)

    const LocomotiveState saved = *train.GetState();
    ASSERT_EQ(saved.path.size(), 3u);
    EXPECT_EQ(saved.path[0], drawn);
    EXPECT_NEAR(saved.path[1].x, 2.0f, 1e-4f);
    EXPECT_NEAR(saved.path[1].y, 0.0f, 1e-4f) << "the bend it is heading for";

    Locomotive& resumed = world.AddTrain(line, a);
    line.ClearLocomotives(); // alone on the line: no hold beside the first
    resumed.SetStation(a, line, &saved, world.Stations());
    world.Run(kFrame);
    const Vec3 p = resumed.GetObject().LocalPosition();
    EXPECT_LT(std::hypot(p.x - drawn.x, p.y - drawn.y), 0.2f) << "on from where it was drawn";
    EXPECT_GE(p.x, drawn.x);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "still on the straight run to the old bend";
}

// Saved while it holds before a bent leg, a train that has travelled before
// saves the whole bent way ahead, not a straight cut from the station.
TEST(LocomotiveTest, ASaveDuringTheHoldKeepsTheBendAhead) {
    TrainWorld world;
    Station& a = world.AddStation(0, 0, 0);
    Station& b = world.AddStation(1, 4, 2);
    Line& line = world.AddLine({&a, &b});
    TrainWorld::SetPorts(line, a, b, Route::Right, Route::BotomLeft);
    Locomotive& first = world.AddTrain(line, a);
    world.Run(3); // the bent leg takes 3.2 s
    ASSERT_EQ(first.CurrentStation(), &a);
    Locomotive& second = world.AddTrain(line, b); // leaves B back towards A
    ASSERT_TRUE(world.RunUntilAt(first, b, 1));
    ASSERT_FALSE(first.IsTravelling()) << "the second is still within 0.75, same way: hold";
    const LocomotiveState held = *first.GetState();
    EXPECT_EQ(held.nextStationID, a.StationId());
    ASSERT_EQ(held.path.size(), 3u) << "station, bend, station";
    EXPECT_EQ(held.path.front(), held.position);
    (void)second;
}

} // namespace
} // namespace octo
