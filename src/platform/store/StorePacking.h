#pragma once
// Large texts go to disk deflated: a late game's save is several hundred
// kilobytes of JSON and is committed about twice a second, so writing it
// plain would wear a phone's flash by some hundred megabytes a minute.
// Internal to the store.
#include <cstddef>
#include <string>
#include <string_view>

namespace octo {

// Texts at least this long are stored packed.
inline constexpr size_t kPackFrom = 8 * 1024;

// The text deflated (zlib, its fastest level).
std::string PackText(std::string_view text);
// Inflates a packed text into `out`; false when the bytes are not one.
bool UnpackText(std::string_view packed, std::string& out);

} // namespace octo
