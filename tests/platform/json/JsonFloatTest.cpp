#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonNumber.h"

namespace octo {
namespace {

struct FloatBox {
    float value = 12345.0f; // not a value under test: a missed read shows
};
void Describe(Archive& a, FloatBox& b) {
    a.Field("v", b.value);
}

// Every float written must read back bit for bit, and always read as a float
// (a fraction or an exponent), never as a bare integer.
TEST(JsonFloat, WrittenFloatsReadBackBitForBit) {
    const float cases[] = {0.0f,
                           -0.0f,
                           0.1f,
                           1.0f / 3.0f,
                           -2.0f / 3.0f,
                           1e-7f,
                           3.4e38f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::lowest(),
                           std::numeric_limits<float>::min(),        // smallest normal
                           std::numeric_limits<float>::denorm_min(), // smallest denormal
                           1e-40f,                                   // a denormal
                           1.0f,
                           -1.0f,
                           16.0f,
                           0.5f,
                           -7.5f,
                           16777216.0f,
                           16777218.0f,
                           1e10f,
                           123456.789f,
                           0.70710677f,
                           std::nextafter(1.0f, 2.0f),
                           std::nextafter(0.1f, 0.0f)};
    for (float f : cases) {
        std::string text;
        AppendJsonFloat(text, f);
        SCOPED_TRACE("value " + std::to_string(f) + " written as " + text);
        EXPECT_NE(text.find_first_of(".e"), std::string::npos);
        FloatBox box;
        ASSERT_TRUE(FromJson("{\"v\":" + text + "}", box));
        EXPECT_EQ(std::bit_cast<uint32_t>(box.value), std::bit_cast<uint32_t>(f));
    }
}

TEST(JsonFloat, Spelling) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.0"}, {-0.0f, "-0.0"}, {1.0f, "1.0"},    {16.0f, "16.0"},      {0.1f, "0.1"},
        {2.5f, "2.5"}, {-7.5f, "-7.5"}, {1e-7f, "1e-07"}, {3.4e38f, "3.4e+38"}, {0.3333333f, "0.3333333"}};
    for (const auto& c : cases) {
        std::string text;
        AppendJsonFloat(text, c.value);
        EXPECT_EQ(text, c.text) << "value " << c.value;
    }
}

// The map's half-unit grid is spelt by a short cut: it must give exactly the
// general shortest form, for every whole and half it takes and at its edges.
TEST(JsonFloat, GridValuesSpellAsTheGeneralForm) {
    auto general = [](float v) {
        char buffer[64];
        char* end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        std::string text(buffer, end);
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return text;
    };
    std::vector<float> values;
    for (int halves = -20002; halves <= 20002; ++halves)
        values.push_back(static_cast<float>(halves) / 2);
    for (float v : {-0.0f, 9999.75f, 10000.5f, 123456.0f, 1e7f, 16777216.0f})
        values.push_back(v);
    for (float v : values) {
        std::string text;
        AppendJsonFloat(text, v);
        ASSERT_EQ(text, general(v)) << "value " << v;
    }
}

TEST(JsonFloat, NonFiniteIsWrittenAsNullAndReadsAsTheDefault) {
    for (float f : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        FloatBox box{f};
        const std::string text = ToJson(box);
        EXPECT_EQ(text, "{\"v\":null}");
        FloatBox back;
        EXPECT_TRUE(FromJson(text, back));
        EXPECT_EQ(back.value, 12345.0f);
    }
}

TEST(JsonFloat, ReadersAcceptAnyNumberSpelling) {
    const struct {
        const char* text;
        float value;
    } cases[] = {{"{\"v\":3}", 3.0f},
                 {"{\"v\":-4}", -4.0f},
                 {"{\"v\":2.50}", 2.5f},
                 {"{\"v\":1E2}", 100.0f},
                 {"{\"v\":5e-1}", 0.5f},
                 {"{\"v\":18446744073709551615}", 1.8446744e19f},
                 {"{\"v\":0.1000000000000000055511151231257827}", 0.1f}};
    for (const auto& c : cases) {
        FloatBox box;
        ASSERT_TRUE(FromJson(c.text, box)) << c.text;
        EXPECT_EQ(box.value, c.value) << c.text;
    }
}

// Our writer never produces such a number; another one did, and the text is refused whole.
TEST(JsonFloat, NumberBeyondFloatRangeIsReported) {
    FloatBox box;
    JsonReadResult r = FromJson("{\"v\":1e39}", box);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("1e39"), std::string::npos) << r.error;
    EXPECT_EQ(box.value, 12345.0f);
}

} // namespace
} // namespace octo
