/*
 * Maps text byte by byte to a spelling without control characters; Quoted only adds the outer
 * quotes.
 */
#include "platform/io/Quoted.h"

namespace octo {

std::string Escaped(std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed. As unsigned, UTF-8 bytes from 0x80 up are not taken for
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                // ESC, 0x1b, has high half 1 and low half 11, giving \x1b.
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string Quoted(std::string_view text) {
    return '"' + Escaped(text) + '"';
}

} // namespace octo
