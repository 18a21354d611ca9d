/*
 * Checks the PNG writer by decoding its output with libpng and comparing the pixels byte for byte.
 * The tests cover encoding in memory, the size of a mostly flat image, and writing to disk with
 * its failures. A failed encode gives an empty result and a failed write gives false, with the
 * reason in the error string.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/PngWriter.h"

namespace octo {
namespace {

// Reads a PNG back through libpng's own decoder, as RGBA.
bool DecodePng(const std::vector<uint8_t>& png, int& w, int& h, std::vector<uint8_t>& rgba) {
    png_image image;
    // libpng's simplified API expects a zeroed structure with its version set before reading
    // begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    // Reading the header fills in the file's own format. Overwriting it afterwards asks for
    // conversion to RGBA, and it must come before the buffer is sized, because the size macro uses
    // the format.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    // A row stride of 0 means rows packed without gaps, which matches the layout of the source
    // pixels.
    bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

TEST(PngWriter, ImagesDecodeBackToTheSamePixels) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 120}}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        // The i / 7 term stops the pattern repeating every 256 bytes: byte 256 holds 36 where byte
        // 0 holds 0. Shifted rows or swapped channels therefore show up, and alpha varies too.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 31 + i / 7);
        std::string error;
        std::vector<uint8_t> png = EncodePng(w, h, pixels.data(), error);
        ASSERT_FALSE(png.empty()) << error;
        int dw = 0, dh = 0;
        std::vector<uint8_t> back;
        ASSERT_TRUE(DecodePng(png, dw, dh, back)) << w << "x" << h;
        EXPECT_EQ(dw, w);
        EXPECT_EQ(dh, h);
        EXPECT_EQ(back, pixels) << w << "x" << h;
    }
}

TEST(PngWriter, AFlatScreenCompressesToAFractionOfItsPixels) {
    // A screenshot is mostly paper: it must not cost 4 bytes a pixel.
    const int w = 1280, h = 720;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 240);
    for (int x = 0; x < w; ++x)
        pixels[(static_cast<size_t>(h / 2) * w + x) * 4] = 20; // a line across
    std::string error;
    std::vector<uint8_t> png = EncodePng(w, h, pixels.data(), error);
    ASSERT_FALSE(png.empty()) << error;
    // The pixels take 3,686,400 bytes, so the limit is 73,728.
    EXPECT_LT(png.size(), pixels.size() / 50);
}

TEST(PngWriter, WritesAFileAndReportsBadTargets) {
    std::string path = ::testing::TempDir() + "octoline_png_test.png";
    // An opaque red pixel and a half-transparent blue one, so a lost alpha or swapped channels
    // would show.
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    std::string error;
    ASSERT_TRUE(WritePng(path, 2, 1, px, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    EXPECT_TRUE(DecodePng(file, w, h, back));
    EXPECT_EQ(back, std::vector<uint8_t>(px, px + 8));
    std::remove(path.c_str());

    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 2, 1, px, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
    // A width of zero must be refused even though the path is writable. The error string still
    // holds the previous message, but that names another path, so it can't satisfy the check that
    // follows.
    EXPECT_FALSE(WritePng(path, 0, 1, px, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

} // namespace
} // namespace octo
