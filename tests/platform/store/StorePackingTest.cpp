// A packed text inflates to exactly what was packed; bytes that are not a
// whole packed text are refused, never half read.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/StorePacking.h"

namespace octo {
namespace {

TEST(StorePacking, RoundTripsAndRefusesDamagedBytes) {
    std::string text;
    for (int i = 0; text.size() < 300 * 1024; ++i)
        text += "{\"id\":" + std::to_string(i) + ",\"at\":[" + std::to_string(i * 0.37) + ",1]},";
    text += std::string("\0\xff", 2); // any bytes
    const std::string packed = PackText(text);
    ASSERT_FALSE(packed.empty());
    EXPECT_LT(packed.size(), text.size() / 3);
    std::string out;
    ASSERT_TRUE(UnpackText(packed, out));
    EXPECT_TRUE(out == text);

    EXPECT_FALSE(UnpackText(packed.substr(0, packed.size() / 2), out)) << "cut short";
    EXPECT_FALSE(UnpackText(packed + "tail", out)) << "bytes after the end";
    std::string flipped = packed;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    EXPECT_FALSE(UnpackText(flipped, out)) << "a damaged byte";
    EXPECT_FALSE(UnpackText("{\"plain\":true}", out)) << "a text that was never packed";
}

} // namespace
} // namespace octo
