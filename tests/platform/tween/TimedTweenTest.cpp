// Delays and loops: when they fire, how a changed loop delay applies, and that
// callbacks may kill and start tweens (their own included) safely.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/TweenClock.h"

namespace octo::test {
namespace {

// Drives delays, loops and their handles frame by frame and compares what fired, when and in which
// order. Callbacks write to local logs, and many of them reach back into the tween system to kill,
// retime or start tweens while it is updating. Handles captured by reference are assigned after
// the lambda is written but before the first frame runs, so the callback sees the finished handle.
// This helper compares logged firing times with a small tolerance, since the clock adds up float
// steps.
void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    // A failed assertion returns from this helper alone, which keeps the loop from indexing past a
    // shorter list; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "firing " << i;
}

TEST(TweenDelay, FiresOnceWhenItsGameTimeHasPassedThenCompletes) {
    TweenClock clock;
    std::vector<char> log;
    TweenHandle h =
        clock.tweens.Delay(1, [&] { log.push_back('f'); }).OnComplete([&] { log.push_back('c'); });
    clock.Frames(59);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(clock.tweens.IsActive(h));
    clock.Frames(1);
    EXPECT_EQ(log, (std::vector<char>{'f', 'c'}));
    EXPECT_FALSE(clock.tweens.IsActive(h));
    clock.Frames(120);
    EXPECT_EQ(log.size(), 2u);
}

TEST(TweenDelay, CountsOnlyTimeAfterItsCreationFrame) {
    TweenClock clock;
    clock.time.Advance(kFrame); // created in this frame: its delta is already spent
    int fired = 0;
    clock.tweens.Delay(kFrame, [&] { ++fired; });
    // Updates without another Advance, so the tween sees the very frame it was created in.
    // Counting that frame's delta would already complete the delay.
    clock.tweens.Update();
    EXPECT_EQ(fired, 0);
    clock.Frames(1);
    EXPECT_EQ(fired, 1);
}

TEST(TweenLoop, KeepsItsRhythmAcrossFramesAndLargeSteps) {
    TweenClock clock;
    std::vector<double> fired;
    clock.tweens.Loop(0.5f, [&] { fired.push_back(clock.time.Now()); });
    clock.Frames(90);
    ExpectTimes(fired, {0.5, 1.0, 1.5});
    // One long frame holds several passes; the remainder carries over.
    clock.time.Advance(1.25f);
    // The clock goes from 1.5 to 2.75, so the passes due at 2.0 and 2.5 both run in this one
    // update, and 0.25 s of the next wait is already used up.
    clock.tweens.Update();
    EXPECT_EQ(fired.size(), 5u);
    clock.Frames(15); // 0.25 s more: the pass due at 3.0
    EXPECT_EQ(fired.size(), 6u);
}

TEST(TweenLoop, DelaySetInItsCallbackAppliesFromTheNextWait) {
    TweenClock clock;
    std::vector<double> fired;
    TweenHandle loop;
    loop = clock.tweens.Loop(1, [&] {
        fired.push_back(clock.time.Now());
        clock.tweens.SetLoopDelay(loop, 0.5f);
    });
    clock.Frames(150);
    // The first wait keeps its original 1 s, since the callback that shortens it runs at the end
    // of that wait. The 150 frames make 2.5 s, which ends on the fourth pass.
    ExpectTimes(fired, {1.0, 1.5, 2.0, 2.5});
}

TEST(TweenLoop, DelayChangedDuringAWaitLeavesThatWaitAlone) {
    TweenClock clock;
    std::vector<double> fired;
    TweenHandle loop = clock.tweens.Loop(1, [&] { fired.push_back(clock.time.Now()); });
    clock.Frames(15);
    // The change comes 0.25 s into the first wait. That wait still ends at 1.0, and the new 2 s
    // spacing then gives 3.0 and 5.0.
    EXPECT_TRUE(clock.tweens.SetLoopDelay(loop, 2));
    clock.Frames(300);
    ExpectTimes(fired, {1.0, 3.0, 5.0});
}

TEST(TweenLoop, SetLoopDelayRefusesWhatIsNoRunningLoop) {
    TweenClock clock;
    TweenHandle delay = clock.tweens.Delay(1, [] {});
    TweenHandle loop = clock.tweens.Loop(1, [] {});
    clock.tweens.Kill(loop);
    EXPECT_FALSE(clock.tweens.SetLoopDelay(delay, 2));
    EXPECT_FALSE(clock.tweens.SetLoopDelay(loop, 2));
    EXPECT_FALSE(clock.tweens.SetLoopDelay({}, 2));
}

TEST(TweenHandles, KillStopsWithoutCompletingAndStaleHandlesStayDead) {
    TweenClock clock;
    float value = 0;
    bool completed = false;
    TweenHandle first =
        clock.tweens.TweenFloat(0, 1, 1, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
    clock.Frames(30);
    EXPECT_TRUE(clock.tweens.Kill(first));
    EXPECT_FALSE(clock.tweens.Kill(first));
    EXPECT_FALSE(clock.tweens.IsActive(first));
    clock.Frames(60);
    // Halfway through the 1 s tween when it was killed; the 60 frames after that must not move the
    // value.
    EXPECT_NEAR(value, 0.5f, 1e-5);
    EXPECT_FALSE(completed);

    // The freed slot is reused; the old handle must not reach the newcomer.
    TweenHandle second = clock.tweens.Delay(1, [] {});
    // Both handles carry the same id, so the id alone cannot tell them apart; the checks below
    // need the old handle to be recognised as stale.
    EXPECT_EQ(second.id, first.id);
    EXPECT_FALSE(clock.tweens.IsActive(first));
    EXPECT_FALSE(clock.tweens.Kill(first));
    EXPECT_TRUE(clock.tweens.IsActive(second));
    EXPECT_FALSE(clock.tweens.IsActive({}));
}

TEST(TweenCallbacks, LoopKillingItselfStopsEvenMidFrame) {
    TweenClock clock;
    int passes = 0;
    TweenHandle loop;
    loop = clock.tweens.Loop(0.01f, [&] {
        // A frame at scale 2 lasts about 0.033 s, so the third pass, due at 0.03, falls in the
        // first frame. Without the kill, ten frames would hold about 33 passes.
        if (++passes == 3) clock.tweens.Kill(loop);
    });
    clock.time.SetScale(2); // about three passes fall into every frame
    clock.Frames(10);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(clock.tweens.ActiveCount(), 0u);
}

TEST(TweenCallbacks, KillingOthersBeforeAndAfterInTheSameFrame) {
    TweenClock clock;
    std::vector<char> log;
    TweenHandle before, after;
    before = clock.tweens.Loop(0.5f, [&] { log.push_back('b'); });
    clock.tweens.Delay(0.5f, [&] {
        log.push_back('k');
        // All three tweens are due at 0.5 and run in creation order: the loop has already logged
        // its pass, while the last delay is killed before its turn in the same frame.
        clock.tweens.Kill(before);
        clock.tweens.Kill(after);
    });
    after = clock.tweens.Delay(0.5f, [&] { log.push_back('a'); });
    clock.Frames(120);
    EXPECT_EQ(log, (std::vector<char>{'b', 'k'}));
}

TEST(TweenCallbacks, KillAllThenStartInOneCallback) {
    TweenClock clock;
    std::vector<double> fired;
    int others = 0;
    clock.tweens.Loop(0.25f, [&] { ++others; });
    clock.tweens.Delay(0.5f, [&] {
        // This also ends the delay whose callback is running, as well as the loop after it that
        // was still due in this frame.
        clock.tweens.KillAll();
        // Started after KillAll: survives it, counts from the next frame.
        clock.tweens.Delay(0.5f, [&] { fired.push_back(clock.time.Now()); });
    });
    clock.tweens.Loop(0.25f, [&] { ++others; });
    clock.Frames(120);
    EXPECT_EQ(others, 3); // passes at 0.25 by both, at 0.5 by the first only
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 1.0, 1e-4);
}

TEST(TweenCallbacks, CompletionSeesItsTweenEndedAndMayChainTheNext) {
    TweenClock clock;
    std::vector<double> ends;
    TweenHandle first;
    std::function<void()> chain = [&] {
        ends.push_back(clock.time.Now());
        // The handle still names the tween that has just completed, so these checks must come
        // before the line that overwrites it with the next delay. The chain stops after its third
        // end, at 1.5 s.
        EXPECT_FALSE(clock.tweens.IsActive(first));
        EXPECT_FALSE(clock.tweens.Kill(first));
        if (ends.size() < 3) first = clock.tweens.Delay(0.5f, [] {}).OnComplete(chain);
    };
    first = clock.tweens.Delay(0.5f, [] {}).OnComplete(chain);
    clock.Frames(120);
    ExpectTimes(ends, {0.5, 1.0, 1.5});
}

TEST(TweenObjects, LinkedTweenDiesSilentlyWithItsObject) {
    TweenClock clock;
    ObjectSource objects;
    Object& owner = objects.Make();
    bool fired = false, completed = false;
    TweenHandle h =
        clock.tweens.Delay(1, [&] { fired = true; }).OnComplete([&] { completed = true; }).LinkTo(owner);
    clock.Frames(30);
    objects.DestroyNow(owner);
    // Checked before another update runs: the handle must be dead as soon as the object is
    // destroyed.
    EXPECT_FALSE(clock.tweens.IsActive(h));
    clock.Frames(60);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(completed);
    EXPECT_EQ(clock.tweens.ActiveCount(), 0u);
}

TEST(TweenEngine, OwnsTheTweensAndStepsThemOnItsClock) {
    ObjectSource world;
    Engine& engine = world.GetEngine();
    int fired = 0;
    engine.Tweens().Delay(0.5f, [&] { ++fired; });
    engine.GetTime().SetScale(2);
    // Fifteen frames at scale 2 make 0.5 s of game time, just enough for the delay.
    for (int i = 0; i < 15; ++i)
        engine.Step(kFrame);
    EXPECT_EQ(fired, 1);
    engine.Tweens().Loop(1, [&] { ++fired; });
    engine.Shutdown();
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

} // namespace
} // namespace octo::test
