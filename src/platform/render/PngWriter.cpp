/*
 * Encodes RGBA pixels in memory with libpng's simplified API and opens the file only afterwards,
 * so a failed encode leaves an existing file as it was.
 */
#include "platform/render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace octo {

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        error =
            "cannot encode an image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Counted in components, one byte each in this format: a width of 100 gives 400.
    const png_int_32 stride = width * 4;
    // First ask for the size, then encode into a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, stride, nullptr)) {
        error = std::string("cannot encode the image: ") + image.message;
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, stride, nullptr)) {
        error = std::string("cannot encode the image: ") + image.message;
        png_image_free(&image);
        return {};
    }
    // The second call stores the number of bytes really written in size, so spare room at the end
    // is cut off.
    out.resize(size);
    png_image_free(&image);
    return out;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    std::vector<uint8_t> png = EncodePng(width, height, rgba, error);
    if (png.empty()) {
        error = path + ": " + error;
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may fail to reach the disk only at this point.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) error = "cannot write " + path + ": " + std::strerror(errno);
    return ok;
}

} // namespace octo
