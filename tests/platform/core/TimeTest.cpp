// Game time under the global time scale, as components see it through frames.
#include <gtest/gtest.h>

#include <cmath>

#include "HookRecorder.h"

namespace octo::testing {
namespace {

// Sums the frame durations it sees, as any timer in the game does.
class Stopwatch : public Component {
public:
    double elapsed = 0;

protected:
    void Update() override { elapsed += GetEngine().GetTime().Delta(); }
};

struct ScaleCase {
    float scale;
    double expectedGameSeconds; // after one second of frames
};

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, ScalesGameTimeAndLeavesUnscaledTimeAlone) {
    auto engine = MakeHeadlessEngine();
    Stopwatch& watch = engine->ActiveScene()->CreateObject("w").AddComponent<Stopwatch>();
    engine->Step(1 / 60.f); // the watch starts on this frame
    Time& time = engine->GetTime();
    const double now0 = time.Now(), unscaled0 = time.UnscaledNow();
    const double watch0 = watch.elapsed;
    time.SetScale(GetParam().scale);
    for (int i = 0; i < 60; ++i)
        engine->Step(1 / 60.f);

    EXPECT_NEAR(time.Now() - now0, GetParam().expectedGameSeconds, 1e-5);
    EXPECT_NEAR(watch.elapsed - watch0, GetParam().expectedGameSeconds, 1e-5);
    EXPECT_NEAR(time.UnscaledNow() - unscaled0, 1.0, 1e-5);
    EXPECT_NEAR(time.Delta(), GetParam().expectedGameSeconds / 60, 1e-7);
    EXPECT_FLOAT_EQ(time.UnscaledDelta(), 1 / 60.f);
    EXPECT_EQ(time.FrameCount(), 61);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScale,
                         ::testing::Values(ScaleCase{0, 0}, ScaleCase{1, 1}, ScaleCase{2, 2},
                                           ScaleCase{0.5f, 0.5}));

TEST(Time, InvalidSettingsFallBackToSafeValues) {
    const std::pair<float, float> scales[] = {{-1, 0}, {std::nanf(""), 0}, {2, 2}};
    for (auto [given, kept] : scales) {
        Time time;
        time.SetScale(given);
        EXPECT_EQ(time.Scale(), kept) << given;
        time.Advance(0.5f);
        EXPECT_EQ(time.Now(), 0.5 * kept) << given;
    }
    Time time;
    time.SetTargetFrameRate(0);
    EXPECT_EQ(time.TargetFrameRate(), 60);
    time.SetTargetFrameRate(30);
    EXPECT_EQ(time.TargetFrameRate(), 30);
}

TEST(Time, ManyFixedStepsDoNotDrift) {
    // An hour of 1/60 s frames: the clock the week and spawn loops run on.
    Time time;
    for (int i = 0; i < 60 * 60 * 60; ++i)
        time.Advance(1 / 60.f);
    EXPECT_NEAR(time.Now(), 3600.0, 1e-3);
}

} // namespace
} // namespace octo::testing
