#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/io/FloatChars.h"

namespace octo {
namespace {

float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string Standard(float v) {
    char buffer[64];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr};
}

std::string Own(float v) {
    char buffer[64];
    return {buffer, ShortestFloatChars(buffer, buffer + sizeof buffer, v).ptr};
}

// Floats where shortest spelling goes wrong most easily: every power of two
// (the gap below is half the gap above), its neighbours, whole numbers past
// 2^24 that print exactly rather than padded, the range's ends and denormals.
std::vector<float> HardFloats() {
    std::vector<float> values;
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e38f), -p});
    }
    for (float v : {0.0f,         -0.0f,         123456792.0f,    1e10f,  16777216.0f, 16777218.0f,
                    1e7f,         0.001f,        1e-4f,           0.1f,   0.3f,        1.0f / 3.0f,
                    9.999999e-5f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 8.589973e9f, 2.0e-44f,
                    4.7e-38f,     9999999.0f,    99999.99f})
        values.push_back(v);
    return values;
}

// The fallback must spell every float exactly as the standard library does,
// and read the text back to the very same bits: a strided sweep over every
// bit pattern (all exponents, varied mantissas) and the hard cases.
TEST(FloatChars, SpellsAndReadsBackAsTheStandardLibrary) {
    std::vector<float> values = HardFloats();
    for (uint64_t bits = 0; bits < 0x100000000ull; bits += 20011)
        values.push_back(FromBits(static_cast<uint32_t>(bits)));
    int mismatches = 0;
    for (float v : values) {
        if (!std::isfinite(v)) continue;
        const std::string text = Own(v);
        if (text != Standard(v) && ++mismatches <= 10) ADD_FAILURE() << Standard(v) << " spelt " << text;
        float back = 12345.0f;
        const auto [ptr, ec] = ParseFloatChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(ec, std::errc{}) << text;
        ASSERT_EQ(ptr, text.data() + text.size()) << text;
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text << " read back as " << back;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatChars, NonFiniteAndShortBuffers) {
    EXPECT_EQ(Own(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(Own(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(Own(std::numeric_limits<float>::quiet_NaN()), "nan");
    char small[3];
    EXPECT_EQ(ShortestFloatChars(small, small + sizeof small, 0.125f).ec, std::errc::value_too_large);
}

// Messages show six significant digits, the spelling the level, script and
// save messages have always had: a value from a damaged file reads the same in
// every message that names it.
TEST(FloatChars, MessageNumbersHaveSixSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {0.5, "0.5"},
        {1, "1"},
        {12.25, "12.25"},
        {static_cast<double>(0.1f), "0.1"},
        {345.49554443359375, "345.496"},
        {123456, "123456"},
        {1234567, "1.23457e+06"},
        {1e-5, "1e-05"},
        {0.0001, "0.0001"},
        {-3.5e38, "-3.5e+38"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageNumber(c.value), c.text) << c.text;
}

// The reader takes what std::from_chars takes in the general format, stops
// where it stops, and says the same when a value is out of range.
TEST(FloatChars, ReadsWhatTheStandardReads) {
    const char* texts[] = {"0",
                           "-0",
                           "1.5",
                           "-2.25e3",
                           "1e",
                           "1e+",
                           "1.e5",
                           "5.",
                           ".5",
                           "-.5",
                           "",
                           "-",
                           "+1",
                           " 1",
                           "1x",
                           "0x10",
                           "inf",
                           "-inf",
                           "Infinity",
                           "nan",
                           "1e39",
                           "-1e39",
                           "1e-50",
                           "1e-40",
                           "3.4028235e38",
                           "340282356779733661637539395458142568448",
                           "1.0e-45",
                           "7e-46",
                           "00012",
                           "1E5",
                           "1e0005",
                           "123456789012345678901234567890"};
    for (const char* t : texts) {
        const char* end = t + std::strlen(t);
        float expected = 7.0f, actual = 7.0f;
        double expectedD = 7.0, actualD = 7.0;
        const auto s = std::from_chars(t, end, expected);
        const auto o = ParseFloatChars(t, end, actual);
        EXPECT_EQ(o.ec, s.ec) << '"' << t << '"';
        EXPECT_EQ(o.ptr - t, s.ptr - t) << '"' << t << '"';
        if (s.ec == std::errc{} && !std::isnan(expected)) {
            EXPECT_EQ(actual, expected) << t;
        }
        const auto sd = std::from_chars(t, end, expectedD);
        const auto od = ParseFloatChars(t, end, actualD);
        EXPECT_EQ(od.ec, sd.ec) << '"' << t << "\" as double";
        if (sd.ec == std::errc{} && !std::isnan(expectedD)) {
            EXPECT_EQ(actualD, expectedD) << t;
        }
    }
}

} // namespace
} // namespace octo
