// Everything in the tween system runs on game time: one table of time scales,
// each checked on a delay, a loop, a value tween, a path tween and a routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/tween/TweenClock.h"

namespace octo::test {
namespace {

// Steps a clock and its tween system at different time scales and checks that progress follows
// game time. The parameterised test starts its tweens and this routine first, sets the scale
// afterwards and runs 30 frames, so the expected results follow from one number, the game seconds
// passed. The two plain tests change the scale while tweens are running, once between frames and
// once from inside a callback. The routine suspends, then logs the game time at which it resumes.
Routine WaitThenLog(Time& time, float seconds, std::vector<double>& log) {
    co_await WaitSeconds{seconds};
    log.push_back(time.Now());
}

struct ScaleCase {
    float scale;
};

class TweenTimeScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TweenTimeScaleTest, HalfASecondOfRealTimeAdvancesEverythingByScaledTime) {
    const float scale = GetParam().scale;
    const double game = 0.5 * scale; // game seconds that 30 frames make
    TweenClock clock;
    ObjectSource objects;
    Object& train = objects.Make();

    int delayed = 0, looped = 0;
    // Starts outside the tween's range of 0 to 1, so the 0 expected at scale 0 shows that the
    // setter ran although no game time passed.
    float value = -1;
    std::vector<double> resumed;
    std::vector<int> waypoints;
    clock.tweens.Delay(0.5f, [&] { ++delayed; });
    clock.tweens.Loop(0.25f, [&] { ++looped; });
    clock.tweens.TweenFloat(0, 1, 1, [&](float v) { value = v; });
    PathOptions options;
    options.onWaypoint = [&](int i) { waypoints.push_back(i); };
    // Length 7: 3 along x, then 4 along y.
    clock.tweens.MoveAlongPath(train, {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 1, options);
    clock.tweens.Start(WaitThenLog(clock.time, 0.5f, resumed));

    clock.time.SetScale(scale);
    clock.Frames(30);

    SCOPED_TRACE(testing::Message() << "time scale " << scale);
    EXPECT_EQ(delayed, game >= 0.5 ? 1 : 0);
    EXPECT_EQ(looped, static_cast<int>(game / 0.25 + 1e-6));
    EXPECT_NEAR(value, std::min(game, 1.0), 1e-5);
    // Scale 1 gives 0.5 * 7 = 3.5 units, past the corner at 3, so the train is at (3, 0.5); scale
    // 2 gives all 7 and (3, 4).
    float along = static_cast<float>(std::min(game, 1.0) * 7);
    Vec3 expected = along <= 3 ? Vec3{along, 0, 0} : Vec3{3, along - 3, 0};
    EXPECT_NEAR(train.LocalPosition().x, expected.x, 1e-4);
    EXPECT_NEAR(train.LocalPosition().y, expected.y, 1e-4);
    EXPECT_EQ(waypoints.size(), game >= 1 ? 3u : game * 7 >= 3 ? 2u : 1u);
    EXPECT_EQ(resumed.size(), game >= 0.5 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenTimeScaleTest,
                         ::testing::Values(ScaleCase{0}, ScaleCase{1}, ScaleCase{2}),
                         [](const auto& testInfo) {
                             // Test names must be unique, and the cast drops fractions: a scale of
                             // 0.5 would be named x0 like the frozen case.
                             return std::string("x").append(
                                 std::to_string(static_cast<int>(testInfo.param.scale)));
                         });

TEST(TweenTimeScale, FreezingMidwayAndResumingLosesNoTime) {
    TweenClock clock;
    std::vector<double> fired;
    // Logs unscaled time because game time would read 1.0 with or without the freeze.
    clock.tweens.Delay(1, [&] { fired.push_back(clock.time.UnscaledNow()); });
    clock.Frames(30);
    clock.time.SetScale(0);
    clock.Frames(600);
    EXPECT_TRUE(fired.empty());
    clock.time.SetScale(1);
    clock.Frames(30);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 11.0, 1e-3); // 0.5 s + 10 s frozen + 0.5 s
}

TEST(TweenTimeScale, PauseFromATweenStopsTheTweensAfterItInTheSameFrame) {
    TweenClock clock;
    std::vector<int> fired;
    clock.tweens.Delay(0.5f, [&] {
        fired.push_back(1);
        clock.time.SetScale(0);
    });
    clock.tweens.Delay(0.5f, [&] { fired.push_back(2); });
    clock.Frames(60);
    EXPECT_EQ(fired, std::vector<int>{1});
    clock.time.SetScale(1);
    // The second delay was already due when the first one froze the clock, so a single running
    // frame must release it.
    clock.Frames(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace octo::test
