#pragma once
// Reading a whole file the player names (a script, a value for the store, a
// level): refused when it is not a regular file or is larger than `limit`,
// so that a directory, /dev/zero or a huge file ends in a message, never in
// an empty value or an exhausted memory.
#include <cstddef>
#include <string>

namespace octo {

// Reads `path` into `text`. On failure returns false with `error` set to the
// reason, without the path ("not a regular file", "larger than 16 MiB", ...).
bool ReadBoundedFile(const std::string& path, size_t limit, std::string& text, std::string& error);

// "16 MiB", "512 KiB" or "300 bytes".
std::string DescribeSize(size_t bytes);

} // namespace octo
