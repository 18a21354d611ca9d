// Value tweens through setters, rotations about z, and the easing curves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/TweenClock.h"

namespace octo::test {
namespace {

// Checks values that tweens and easing curves produce at chosen moments. Each tween test steps a
// clock to a point where the result can be worked out by hand, often halfway, and several go on to
// the end, where colour and float must equal their targets exactly. Rotation tests need this wrap
// because one orientation has many angles: if 300 is read where -60 is expected, the difference of
// 360 wraps to 0.
float Wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

TEST(TweenEase, CurvesStartAndEndExactlyAndShapeTheMiddle) {
    struct Case {
        Ease ease;
        float half; // value at t = 0.5
    };
    // InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it to 0.75. OutBack is already above 1
    // halfway, so a curve may overshoot between its exact ends.
    const Case cases[] = {
        {Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},   {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f}, {Ease::InOutSine, 0.5f}, {Ease::OutBack, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease));
        EXPECT_EQ(ApplyEase(c.ease, 0), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1), 1.0f);
        EXPECT_EQ(ApplyEase(c.ease, -3), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 7), 1.0f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-5);
    }
    // Slow start and end, fastest halfway.
    EXPECT_LT(ApplyEase(Ease::InOutSine, 0.1f), 0.1f);
    EXPECT_GT(ApplyEase(Ease::InOutSine, 0.9f), 0.9f);
}

TEST(TweenValue, FloatFillEndsExactlyOnTargetAndCompletesOnce) {
    TweenClock clock;
    float fill = 0.6f;
    int completions = 0;
    clock.tweens.TweenFloat(fill, 1, 10, [&](float v) { fill = v; }).OnComplete([&] { ++completions; });
    clock.Frames(300);
    // Five of ten seconds have passed: 0.6 + 0.4 * 0.5 = 0.8. The setter overwrites fill in each
    // step, so the blend must keep the original start of 0.6.
    EXPECT_NEAR(fill, 0.8f, 1e-4);
    clock.Frames(400);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenValue, ColourBlendsEveryChannel) {
    TweenClock clock;
    Rgba colour{};
    const Rgba from{0.2f, 0.4f, 0.6f, 1}, to{1, 0, 0.3f, 0.5f};
    clock.tweens.TweenColor(
        from, to, 0.5f, [&](Rgba c) { colour = c; }, Ease::InOutSine);
    // Half of the 0.5 s, where the sine curve is at 0.5, so each channel is the mean of its ends:
    // red is (0.2 + 1) / 2 = 0.6.
    clock.Frames(15);
    EXPECT_NEAR(colour.r, 0.6f, 1e-4);
    EXPECT_NEAR(colour.g, 0.2f, 1e-4);
    EXPECT_NEAR(colour.b, 0.45f, 1e-4);
    EXPECT_NEAR(colour.a, 0.75f, 1e-4);
    clock.Frames(15);
    EXPECT_EQ(colour, to);
}

TEST(TweenRotate, TurnsOnTopOfTheStartingRotation) {
    TweenClock clock;
    ObjectSource objects;
    Object& hand = objects.Make("hand");
    hand.SetLocalRotation(Quat::FromZ(30));
    bool done = false;
    // One full clockwise turn over 5 s, linear.
    clock.tweens.RotateZ(hand, -360, 5).OnComplete([&] { done = true; });
    struct Step {
        int frames;
        float degrees;
    };
    // 75 frames are 1.25 s, a quarter of the turn. From 30 the angle goes to -60, -150, -240 (the
    // same as 120) and -330 (the same as 30).
    const Step steps[] = {{75, -60}, {75, -150}, {75, 120}, {75, 30}};
    for (const Step& s : steps) {
        clock.Frames(s.frames);
        SCOPED_TRACE(testing::Message() << "at " << clock.time.Now() << " s");
        EXPECT_NEAR(Wrap(hand.LocalRotation().ZDegrees() - s.degrees), 0, 0.01);
    }
    EXPECT_TRUE(done);
}

TEST(TweenRotate, EasedHalfTurnAndFrozenClock) {
    TweenClock clock;
    ObjectSource objects;
    Object& dial = objects.Make("dial");
    clock.tweens.RotateZ(dial, 90, 1, Ease::InOutSine);
    clock.time.SetScale(0);
    clock.Frames(60);
    EXPECT_NEAR(Wrap(dial.LocalRotation().ZDegrees()), 0, 0.01);
    clock.time.SetScale(1);
    clock.Frames(30);
    EXPECT_NEAR(dial.LocalRotation().ZDegrees(), 45, 0.01);
}

} // namespace
} // namespace octo::test
