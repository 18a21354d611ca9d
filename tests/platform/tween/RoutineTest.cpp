// Routines: waits in game time and frames, and ownership of the coroutine
// frame by the tween system (destroyed when killed).
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/TweenClock.h"

namespace octo::test {
namespace {

// Sets its flag when destroyed: shows that a routine's frame was freed.
struct FrameGuard {
    bool* destroyed;
    // Runs when the body is left normally, or when a frame suspended at a co_await is destroyed,
    // which is the case the kill tests rely on.
    ~FrameGuard() { *destroyed = true; }
};

// The reference parameters live in the coroutine frame as references, so the caller's time, log
// and flag must outlive the routine. Its flag is written as late as the frame's destruction.
Routine Steps(Time& time, std::vector<double>& log, bool& destroyed) {
    FrameGuard guard{&destroyed};
    log.push_back(time.Now());
    co_await WaitSeconds{0.5f};
    log.push_back(time.Now());
    co_await NextFrame{};
    log.push_back(time.Now());
    co_await WaitSeconds{0.2f};
    log.push_back(time.Now());
}

Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame{};
    }
}

Routine Immediate(int& runs) {
    ++runs;
    co_return;
}

// Takes self by reference because the handle is assigned only once Start has returned. The first
// wait puts the Kill after that assignment.
Routine KillsItself(TweenSystem& tweens, TweenHandle& self, int& after) {
    co_await NextFrame{};
    tweens.Kill(self);
    co_await NextFrame{}; // never resumed
    ++after;
}

Routine KillsAtOnce(TweenSystem& tweens, TweenHandle victim) {
    tweens.Kill(victim);
    co_await NextFrame{};
}

// The callback refers to the caller's counter, not to this frame. The ten second wait keeps the
// routine active while the test counts.
Routine StartsADelay(TweenSystem& tweens, int& fired) {
    tweens.Delay(0.1f, [&fired] { ++fired; });
    co_await WaitSeconds{10};
}

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    // Stops the loop from indexing past a shorter log. It leaves only this helper; the calling
    // test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "step " << i;
}

TEST(TweenRoutine, RunsAtOnceToItsFirstWaitThenWaitsInGameTime) {
    TweenClock clock;
    std::vector<double> log;
    bool destroyed = false;
    bool completed = false;
    TweenHandle h =
        clock.tweens.Start(Steps(clock.time, log, destroyed)).OnComplete([&] { completed = true; });
    ExpectTimes(log, {0});
    clock.time.SetScale(2);
    // A frame is 1/60 s, doubled by the scale: 14 frames make 0.467 s, still short of 0.5, and the
    // 15th reaches it.
    clock.Frames(14);
    ExpectTimes(log, {0});
    clock.Frames(1);
    ExpectTimes(log, {0, 0.5});
    clock.time.SetScale(0);
    clock.Frames(100); // the next frame comes whatever the scale; the timed wait does not end
    ExpectTimes(log, {0, 0.5, 0.5});
    EXPECT_TRUE(clock.tweens.IsActive(h));
    clock.time.SetScale(1);
    // The frames at scale 0 added no game time, so 12 frames of 1/60 s lead from 0.5 to 0.7.
    clock.Frames(12);
    ExpectTimes(log, {0, 0.5, 0.5, 0.7});
    EXPECT_FALSE(clock.tweens.IsActive(h));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(destroyed);
}

TEST(TweenRoutine, NextFrameResumesOncePerFrame) {
    TweenClock clock;
    int frames = 0;
    clock.tweens.Start(CountFrames(frames));
    clock.Frames(10);
    // One count from the first run inside Start, then one for each of the 10 frames.
    EXPECT_EQ(frames, 11);
}

TEST(TweenRoutine, KillAndKillAllDestroyTheFrameMidWait) {
    TweenClock clock;
    std::vector<double> log1, log2;
    bool destroyed1 = false, destroyed2 = false;
    TweenHandle h1 = clock.tweens.Start(Steps(clock.time, log1, destroyed1));
    clock.tweens.Start(Steps(clock.time, log2, destroyed2));
    clock.Frames(10);
    EXPECT_TRUE(clock.tweens.Kill(h1));
    EXPECT_TRUE(destroyed1);
    EXPECT_FALSE(destroyed2);
    clock.tweens.KillAll();
    EXPECT_TRUE(destroyed2);
    // A full second, well past the 0.5 s wait, so a routine that survived its kill would have
    // logged a second time.
    clock.Frames(60);
    EXPECT_EQ(log1.size(), 1u);
    EXPECT_EQ(log2.size(), 1u);
}

TEST(TweenRoutine, EndingBeforeAnyWaitAndKillingItself) {
    TweenClock clock;
    int runs = 0;
    TweenHandle quick = clock.tweens.Start(Immediate(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(clock.tweens.IsActive(quick));

    TweenHandle self;
    int after = 0;
    self = clock.tweens.Start(KillsItself(clock.tweens, self, after));
    clock.Frames(5);
    EXPECT_FALSE(clock.tweens.IsActive(self));
    EXPECT_EQ(after, 0);
    EXPECT_EQ(clock.tweens.ActiveCount(), 0u);
}

// What a routine's first run ends or starts is settled before Start returns:
// a routine it killed is freed at once, one it started runs from the next frame.
TEST(TweenRoutine, WhatAFirstRunKillsOrStartsIsSettledAtOnce) {
    TweenClock clock;
    std::vector<double> log;
    bool destroyed = false;
    TweenHandle victim = clock.tweens.Start(Steps(clock.time, log, destroyed));
    clock.tweens.Start(KillsAtOnce(clock.tweens, victim));
    EXPECT_TRUE(destroyed) << "killed in another routine's first run";

    int fired = 0;
    clock.tweens.Start(StartsADelay(clock.tweens, fired));
    EXPECT_EQ(clock.tweens.ActiveCount(), 3u) << "the killer, the starter and its delay";
    // The delay is due after 6 frames; twice that would also show it firing again.
    clock.Frames(12);
    EXPECT_EQ(fired, 1);
}

TEST(TweenRoutine, LinkedRoutineEndsWithItsObject) {
    TweenClock clock;
    ObjectSource objects;
    Object& camera = objects.Make("camera");
    std::vector<double> log;
    bool destroyed = false;
    clock.tweens.Start(Steps(clock.time, log, destroyed)).LinkTo(camera);
    clock.Frames(5);
    objects.DestroyNow(camera);
    // The routine is 5 frames into its 0.5 s wait, so only the link can end it by this frame.
    clock.Frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log.size(), 1u);
}

} // namespace
} // namespace octo::test
