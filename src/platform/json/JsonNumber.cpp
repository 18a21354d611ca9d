#include "platform/json/JsonNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/io/FloatChars.h"

namespace octo {

char* WriteJsonInt(char* out, int64_t value) {
    return std::to_chars(out, out + kJsonNumberRoom, value).ptr;
}

char* WriteJsonFloat(char* out, float value) {
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    // Most of a save sits on the map's half-unit grid: a whole or a half
    // below 10000 is spelt at once, exactly as the general form below would
    // (no exponent is shorter there).
    const float twice = value * 2;
    if (std::fabs(value) < 10000.0f && twice == std::trunc(twice)) {
        auto halves = static_cast<int32_t>(twice);
        if (std::signbit(value)) {
            *out++ = '-';
            halves = -halves;
        }
        out = std::to_chars(out, out + kJsonNumberRoom, halves >> 1).ptr;
        *out++ = '.';
        *out++ = (halves & 1) != 0 ? '5' : '0';
        return out;
    }
    // Shortest round-trip form: any correctly rounding reader gets the same float back.
    char* const start = out;
    out = FloatToChars(out, out + kJsonNumberRoom, value).ptr;
    for (const char* c = start; c != out; ++c)
        if (*c == '.' || *c == 'e') return out;
    *out++ = '.';
    *out++ = '0';
    return out;
}

void AppendJsonFloat(std::string& out, float value) {
    char buffer[kJsonNumberRoom];
    out.append(buffer, WriteJsonFloat(buffer, value));
}

void AppendJsonInt(std::string& out, int64_t value) {
    char buffer[kJsonNumberRoom];
    out.append(buffer, WriteJsonInt(buffer, value));
}

namespace {

// The bytes each byte adds when it is escaped: the quote, the backslash and
// the control characters, as two bytes (\n) or as six (\u001f).
constexpr std::array<uint8_t, 256> kEscapeExtra = [] {
    std::array<uint8_t, 256> extra{};
    for (int c = 0; c < 0x20; ++c)
        extra[static_cast<size_t>(c)] = 5;
    for (char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'})
        extra[static_cast<unsigned char>(c)] = 1;
    return extra;
}();

} // namespace

// Sized first, then written in one pass: a recording holds two stored games
// of a hundred kilobytes each, and growing the string a byte at a time showed.
void AppendJsonString(std::string& out, const std::string& value) {
    size_t extra = 0;
    for (char ch : value)
        extra += kEscapeExtra[static_cast<unsigned char>(ch)];
    static constexpr char hex[] = "0123456789abcdef";
    const size_t at = out.size();
    out.resize(at + value.size() + extra + 2);
    char* o = out.data() + at;
    *o++ = '"';
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (kEscapeExtra[c] == 0) {
            *o++ = ch;
            continue;
        }
        *o++ = '\\';
        switch (c) {
        case '"':
            *o++ = '"';
            break;
        case '\\':
            *o++ = '\\';
            break;
        case '\b':
            *o++ = 'b';
            break;
        case '\f':
            *o++ = 'f';
            break;
        case '\n':
            *o++ = 'n';
            break;
        case '\r':
            *o++ = 'r';
            break;
        case '\t':
            *o++ = 't';
            break;
        default:
            *o++ = 'u';
            *o++ = '0';
            *o++ = '0';
            *o++ = hex[c >> 4];
            *o++ = hex[c & 0xf];
        }
    }
    *o = '"';
}

} // namespace octo
