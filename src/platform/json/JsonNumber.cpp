#include "platform/json/JsonNumber.h"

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

void AppendJsonString(std::string& out, const std::string& value) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xf];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

} // namespace octo
