#include <gtest/gtest.h>

#include "stations/CountdownLook.h"

namespace octo {
namespace {

TEST(CountdownLook, TurnsFromAmberToRedAndBeatsOnlyInItsLastSeconds) {
    struct Case {
        float fill, remaining;
        bool beats;
    } cases[] = {
        {0.1f, 36, false}, {0.5f, 20, false},
        {0.9f, 4, false},  {0.95f, 2.75f, true}, // half a beat in: at its widest
        {0.5f, -1, false},                       // restored, not running: no time known
        {0.0f, 1, false},                        // empty: nothing to beat
    };
    float lastGreen = 2;
    for (const Case& c : cases) {
        CountdownStyle look = CountdownLook(c.fill, c.remaining);
        EXPECT_EQ(look.scale > 1.01f, c.beats) << "fill " << c.fill << " remaining " << c.remaining;
        EXPECT_GE(look.scale, 1.0f);
        EXPECT_LE(look.scale, 1.2f);
        if (c.remaining > 3) {
            EXPECT_LT(look.color.g, lastGreen) << "fill " << c.fill << " must be redder than the one before";
            lastGreen = look.color.g;
        }
    }
    const CountdownStyle empty = CountdownLook(0, -1), full = CountdownLook(1, -1);
    EXPECT_GT(empty.color.g, 0.5f); // amber
    EXPECT_LT(full.color.g, 0.2f);  // red
    EXPECT_GT(full.color.r, 0.8f);
    // The beat starts from rest, so the ring does not jump when it begins.
    EXPECT_NEAR(CountdownLook(0.9f, 2.999f).scale, 1.0f, 1e-3f);
}

} // namespace
} // namespace octo
