#pragma once
// Number spelling of the save text.
#include <cstddef>
#include <cstdint>
#include <string>

namespace octo {

// Room a number's spelling may need: the longest float or 64-bit integer.
constexpr size_t kJsonNumberRoom = 32;

// The shortest decimal that reads back to exactly `value`, always with a
// fraction or an exponent so that it reads as a float: 0.0, -0.0, 0.1, 2.5,
// 16.0, 1e-07, 3.4e+38. Infinities and NaN have no JSON form and are written
// as null, which a reader takes as "keep the default".
void AppendJsonFloat(std::string& out, float value);
void AppendJsonInt(std::string& out, int64_t value);
// The same spellings into `out`, which has kJsonNumberRoom characters free;
// return the end of what was written.
char* WriteJsonFloat(char* out, float value);
char* WriteJsonInt(char* out, int64_t value);
// A quoted JSON string with the characters JSON requires escaped.
void AppendJsonString(std::string& out, const std::string& value);

} // namespace octo
