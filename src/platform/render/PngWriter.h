#pragma once
// Screenshots as PNG files, compressed by libpng: 8-bit RGBA.
#include <cstdint>
#include <string>
#include <vector>

namespace octo {

// `rgba` holds width * height * 4 bytes, top row first. Empty on failure
// (with a reason), for example a size of 0.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba, std::string& error);
// False with a reason when the size is invalid or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

} // namespace octo
