// RGB <-> HSV, used for the lines' colour variants.
#include <gtest/gtest.h>

#include "platform/math/Math.h"

namespace octo {
namespace {

TEST(Color, KnownColoursConvertToTheirHsv) {
    // Hue is a fraction of a full turn, so green is 1/3. Greys have no hue and expect 0.
    struct Case {
        Rgba rgb;
        Hsv hsv;
    };
    // For (0.5, 0.25, 0.25) the value is the largest part, 0.5, and the saturation is (0.5 - 0.25)
    // / 0.5 = 0.5. For (1, 0, 0.5) the hue comes to -1/12 before wrapping, hence 11/12.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},
        {{0, 1, 0, 1}, {1 / 3.f, 1, 1}},
        {{0, 0, 1, 1}, {2 / 3.f, 1, 1}},
        {{1, 1, 0, 1}, {1 / 6.f, 1, 1}},
        {{1, 0, 1, 1}, {5 / 6.f, 1, 1}},
        {{0, 0, 0, 1}, {0, 0, 0}},
        {{1, 1, 1, 1}, {0, 0, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
        {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f}},
        {{1, 0, 0.5f, 1}, {11 / 12.f, 1, 1}},
    };
    for (const Case& c : cases) {
        Hsv got = RgbToHsv(c.rgb);
        std::string what =
            std::to_string(c.rgb.r) + "," + std::to_string(c.rgb.g) + "," + std::to_string(c.rgb.b);
        EXPECT_NEAR(got.h, c.hsv.h, 1e-5f) << what;
        EXPECT_NEAR(got.s, c.hsv.s, 1e-5f) << what;
        EXPECT_NEAR(got.v, c.hsv.v, 1e-5f) << what;
        // Hsv carries no alpha, so it is passed in; 0.25 differs from the inputs' 1 and shows that
        // the argument is used.
        Rgba back = HsvToRgb(c.hsv, 0.25f);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5f) << what;
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5f) << what;
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5f) << what;
        EXPECT_EQ(back.a, 0.25f) << what;
    }
}

TEST(Color, RoundTripOverAGridOfColours) {
    for (int r = 0; r <= 10; ++r)
        for (int g = 0; g <= 10; ++g)
            for (int b = 0; b <= 10; ++b) {
                Rgba c{r / 10.f, g / 10.f, b / 10.f, 1};
                Hsv hsv = RgbToHsv(c);
                ASSERT_GE(hsv.h, 0.0f);
                // 1 is excluded because it would be a second name for red, which is 0.
                ASSERT_LT(hsv.h, 1.0f);
                Rgba back = HsvToRgb(hsv);
                ASSERT_NEAR(back.r, c.r, 1e-5f) << r << "," << g << "," << b;
                ASSERT_NEAR(back.g, c.g, 1e-5f) << r << "," << g << "," << b;
                ASSERT_NEAR(back.b, c.b, 1e-5f) << r << "," << g << "," << b;
            }
}

TEST(Color, HueWrapsAround) {
    // Each hue is paired with the same colour inside the first turn: 2.25 drops two turns and
    // -0.75 gains one. -1e-7 lands just short of a full turn, where the colour differs from red by
    // far less than the tolerance.
    const float hues[] = {1.0f, -1e-7f, 2.25f, -0.75f};
    const float same[] = {0.0f, 0.0f, 0.25f, 0.25f};
    for (int i = 0; i < 4; ++i) {
        Rgba a = HsvToRgb({hues[i], 1, 1});
        Rgba b = HsvToRgb({same[i], 1, 1});
        EXPECT_NEAR(a.r, b.r, 1e-4f) << hues[i];
        EXPECT_NEAR(a.g, b.g, 1e-4f) << hues[i];
        EXPECT_NEAR(a.b, b.b, 1e-4f) << hues[i];
    }
}

} // namespace
} // namespace octo
