#include <gtest/gtest.h>

#include <vector>

#include "RenderTestScene.h"
#include "platform/render/Animator.h"

namespace octo {
namespace {

struct AnimatorFixture : ::testing::Test {
    test::RenderScene rs;
    Object& obj = rs.scene().CreateObject("station");
    Animator& anim = obj.AddComponent<Animator>();
    void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i)
            rs.engine.Step(dt);
    }
};

TEST_F(AnimatorFixture, ClipRunsOnGameTimeAndStopsAtItsEnd) {
    std::vector<float> progress;
    AnimationClip clip;
    clip.duration = 0.5f;
    clip.ease = AnimationEase::Linear;
    clip.scaleKeys = {{0, {1, 1, 1}}, {0.5f, {2, 2, 1}}};
    clip.onUpdate = [&](float t) { progress.push_back(t); };
    anim.AddClip("Grow", clip);
    Step(1); // started
    anim.SetTrigger("Grow");
    EXPECT_EQ(anim.LastTrigger(), "Grow");
    Step(2, 0.125f);
    EXPECT_NEAR(obj.LocalScale().x, 1.5f, 1e-4);
    EXPECT_TRUE(anim.IsPlaying());
    Step(3, 0.125f);
    EXPECT_NEAR(obj.LocalScale().x, 2.0f, 1e-4);
    EXPECT_FALSE(anim.IsPlaying());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.front(), 0); // the first pose is shown at the trigger
    EXPECT_FLOAT_EQ(progress.back(), 1);
    EXPECT_EQ(progress.size(), 5u); // trigger + 4 frames until the end; none after
}

TEST_F(AnimatorFixture, TimeScaleZeroFreezesAndTwoDoubles) {
    anim.AddClip("Spawn", Animator::PopIn(0.5f));
    Step(1);
    anim.SetTrigger("Spawn");
    EXPECT_EQ(obj.LocalScale(), Vec3(0, 0, 0)); // no flash at full size
    rs.engine.GetTime().SetScale(0);
    Step(10);
    EXPECT_EQ(obj.LocalScale(), Vec3(0, 0, 0));
    EXPECT_TRUE(anim.IsPlaying());
    rs.engine.GetTime().SetScale(2);
    Step(1, 0.15f); // 0.3 s of game time: the overshoot peak
    EXPECT_NEAR(obj.LocalScale().x, 1.15f, 1e-4);
    Step(1, 0.15f);
    EXPECT_NEAR(obj.LocalScale().x, 1.0f, 1e-4);
    EXPECT_FALSE(anim.IsPlaying());
}

// Feedback to an edit made while paused plays out on real time, at its own
// pace (not doubled at double speed).
TEST_F(AnimatorFixture, FeedbackClipsPlayWhilePaused) {
    anim.RunsWhilePaused = true;
    anim.AddClip("Spawn", Animator::PopIn(0.5f));
    Step(1);
    rs.engine.GetTime().SetScale(0);
    anim.SetTrigger("Spawn");
    Step(3, 0.1f); // 0.3 s of real time: the overshoot peak
    EXPECT_NEAR(obj.LocalScale().x, 1.15f, 1e-4);
    Step(2, 0.1f);
    EXPECT_NEAR(obj.LocalScale().x, 1.0f, 1e-4);
    EXPECT_FALSE(anim.IsPlaying());
    rs.engine.GetTime().SetScale(2);
    anim.SetTrigger("Spawn");
    Step(1, 0.15f); // running again, it follows game time
    EXPECT_NEAR(obj.LocalScale().x, 1.15f, 1e-4);
}

TEST_F(AnimatorFixture, UnknownTriggerOnlyRecordsAndScaleToStays) {
    obj.SetLocalScale({1, 1, 1});
    anim.AddClip("Grow", Animator::ScaleTo({1.4f, 1.4f, 1}, 0.2f));
    anim.AddClip("Less", Animator::ScaleTo({1, 1, 1}, 0.2f));
    Step(1);
    anim.SetTrigger("Nothing");
    EXPECT_EQ(anim.LastTrigger(), "Nothing");
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(obj.LocalScale(), Vec3(1, 1, 1));

    anim.SetTrigger("Grow");
    Step(1); // half way, then interrupted: the next clip starts from there
    float mid = obj.LocalScale().x;
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 1.4f);
    anim.SetTrigger("Less");
    EXPECT_NEAR(obj.LocalScale().x, mid, 1e-5);
    Step(5);
    EXPECT_NEAR(obj.LocalScale().x, 1.0f, 1e-5);

    anim.SetTrigger("Grow");
    Step(5);
    EXPECT_NEAR(obj.LocalScale().x, 1.4f, 1e-5);
    Step(5);
    EXPECT_NEAR(obj.LocalScale().x, 1.4f, 1e-5);
}

} // namespace
} // namespace octo
