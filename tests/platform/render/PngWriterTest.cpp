#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/PngWriter.h"

namespace octo {
namespace {

uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Reads back what EncodePng writes: checks every chunk's CRC, inflates the
// stored zlib blocks, checks the Adler-32 and removes the filter bytes.
bool DecodeStoredPng(const std::vector<uint8_t>& png, int& w, int& h, std::vector<uint8_t>& rgba,
                     std::string& why) {
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(sig, sig + 8, png.begin())) return why = "signature", false;
    std::vector<uint8_t> z;
    bool ended = false;
    for (size_t pos = 8; pos + 12 <= png.size() && !ended;) {
        uint32_t len = U32(&png[pos]);
        std::string type(png.begin() + pos + 4, png.begin() + pos + 8);
        if (pos + 12 + len > png.size()) return why = "truncated " + type, false;
        if (Crc32(&png[pos + 4], len + 4) != U32(&png[pos + 8 + len])) return why = "crc of " + type, false;
        const uint8_t* data = &png[pos + 8];
        if (type == "IHDR") {
            w = static_cast<int>(U32(data));
            h = static_cast<int>(U32(data + 4));
            if (data[8] != 8 || data[9] != 6) return why = "not 8-bit RGBA", false;
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + len;
    }
    if (!ended) return why = "no IEND", false;
    if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0) return why = "zlib header", false;
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) return why = "block header", false;
        last = z[p] & 1;
        if ((z[p] >> 1) != 0) return why = "not a stored block", false;
        uint16_t n = z[p + 1] | z[p + 2] << 8, nn = z[p + 3] | z[p + 4] << 8;
        if (static_cast<uint16_t>(~n) != nn) return why = "block length check", false;
        p += 5;
        raw.insert(raw.end(), z.begin() + p, z.begin() + p + n);
        p += n;
    }
    if (Adler32(raw.data(), raw.size()) != U32(&z[p])) return why = "adler", false;
    size_t row = static_cast<size_t>(w) * 4;
    if (raw.size() != (row + 1) * h) return why = "data size", false;
    rgba.clear();
    for (int y = 0; y < h; ++y) {
        if (raw[y * (row + 1)] != 0) return why = "filter", false;
        rgba.insert(rgba.end(), raw.begin() + y * (row + 1) + 1, raw.begin() + (y + 1) * (row + 1));
    }
    return true;
}

TEST(PngWriter, ChecksumsMatchKnownValues) {
    const std::string text = "123456789";
    auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(Crc32(bytes, text.size()), 0xCBF43926u);
    EXPECT_EQ(Adler32(bytes, text.size()), 0x091E01DEu);
}

TEST(PngWriter, ImagesDecodeBackToTheSamePixels) {
    // Small, and large enough to need several stored blocks (> 65535 bytes).
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 120}}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 31 + i / 7);
        int dw = 0, dh = 0;
        std::vector<uint8_t> back;
        std::string why;
        ASSERT_TRUE(DecodeStoredPng(EncodePng(w, h, pixels.data()), dw, dh, back, why))
            << w << "x" << h << ": " << why;
        EXPECT_EQ(dw, w);
        EXPECT_EQ(dh, h);
        EXPECT_EQ(back, pixels) << w << "x" << h;
    }
}

TEST(PngWriter, WritesAFileAndReportsBadTargets) {
    std::string path = ::testing::TempDir() + "octoline_png_test.png";
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::string error;
    ASSERT_TRUE(WritePng(path, 2, 1, px, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w, h;
    std::vector<uint8_t> back;
    std::string why;
    EXPECT_TRUE(DecodeStoredPng(file, w, h, back, why)) << why;
    std::remove(path.c_str());

    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 2, 1, px, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
    EXPECT_FALSE(WritePng(path, 0, 1, px, error));
}

} // namespace
} // namespace octo
