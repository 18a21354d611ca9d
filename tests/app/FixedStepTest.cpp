#include <gtest/gtest.h>

#include "app/FixedStep.h"

namespace octo {
namespace {

// How many steps each frame runs when frames of `frame` real seconds follow
// one another at a constant rate.
std::vector<int> StepsPerFrame(double frame, double rate, int frames) {
    StepAccumulator accumulator;
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        accumulator.Add(frame);
        int n = 0;
        while (accumulator.Take(rate))
            ++n;
        steps.push_back(n);
    }
    return steps;
}

TEST(StepAccumulator, RealTimeBecomesStepsOfOneSixtiethAtTheGameSpeed) {
    struct Case {
        const char* what;
        double frame, rate;
        std::vector<int> steps;
    };
    const double tick = StepAccumulator::kStep;
    const Case cases[] = {
        {"a headless frame at normal speed", tick, 1, {1, 1, 1, 1}},
        {"a headless frame at double speed", tick, 2, {2, 2, 2, 2}},
        {"a fast display shows some frames twice", tick / 2, 1, {0, 1, 0, 1}},
        {"a slow display runs two steps a frame", tick * 2, 1, {2, 2, 2}},
        {"a stall runs at most 1/20 s of steps", 1.0, 1, {3, 3}},
        {"at double speed the cap holds more steps", 1.0, 2, {6, 6}},
        {"a replay paused by the viewer runs none", tick, 0, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepsPerFrame(c.frame, c.rate, static_cast<int>(c.steps.size())), c.steps) << c.what;
}

TEST(StepAccumulator, ManyHeadlessFramesNeverGainOrLoseAStep) {
    for (double rate : {1.0, 2.0}) {
        std::vector<int> steps = StepsPerFrame(StepAccumulator::kStep, rate, 200000);
        for (size_t i = 0; i < steps.size(); ++i)
            ASSERT_EQ(steps[i], static_cast<int>(rate)) << "frame " << i << " at rate " << rate;
    }
}

TEST(StepAccumulator, EveryRunningStepIsOneSixtiethOfGameTime) {
    // The engine multiplies the unscaled step by the scale: the product is
    // exactly the step, so double speed repeats normal speed's arithmetic.
    for (float scale : {1.0f, 2.0f, 4.0f})
        EXPECT_EQ(StepAccumulator::UnscaledStep(scale) * scale, StepAccumulator::kStep) << scale;
    EXPECT_EQ(StepAccumulator::UnscaledStep(0), StepAccumulator::kStep);
}

} // namespace
} // namespace octo
