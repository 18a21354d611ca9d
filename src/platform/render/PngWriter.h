#pragma once
// A minimal PNG encoder for screenshots: 8-bit RGBA, no filtering, zlib
// stored (uncompressed) blocks. Large files, but no compression library.
#include <cstdint>
#include <string>
#include <vector>

namespace octo {

// `rgba` holds width * height * 4 bytes, top row first.
std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba);
// False with a reason when the size is invalid or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

} // namespace octo
