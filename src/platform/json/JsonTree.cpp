/*
 * Turns JSON text into the flat node array in one left-to-right pass, with the parse methods
 * sharing one cursor `p` by reference. ParseValue runs the loop and hands strings and numbers to
 * ParseString and ParseNumber, which leave the cursor just past what they consumed. A node's text
 * points either into the caller's text or into `_unescaped`, so nodes are good only while both
 * live. The first error fills `_error`, empties the node array and travels up as a false return.
 */
#include "platform/json/JsonTree.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/io/FloatChars.h"

namespace octo {
namespace {

// Just the four characters JSON allows between tokens; std::isspace would also take vertical tab
// and form feed.
bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipSpace(const char*& p, const char* end) {
    while (p != end && IsSpace(*p))
        ++p;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at p (lead byte >= 0x80), or 0.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = *p;
    size_t length;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    // C0 and C1 are left out as lead bytes because they could only start overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // A second byte below A0 would spell a code under 0x800, which belongs in two bytes. F0
        // has the same kind of lower bound below, and the upper bound for F4 stops at 0x10FFFF.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before p[1] is read: the sequence may be cut off by the end of the text.
    if (static_cast<size_t>(end - p) < length) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return length;
}

} // namespace

JsonTree::JsonTree(std::string_view text) : _text(text) {
    // About one node per eight characters in a save: one allocation, mostly.
    _nodes.reserve(text.size() / 8 + 16);
    const char* p = text.data();
    const char* const end = p + text.size();
    // A byte order mark, as some editors write, is not part of the text.
    if (text.size() >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
    SkipSpace(p, end);
    if (!ParseValue(p)) return;
    SkipSpace(p, end);
    // The root value has parsed by now, but Fail still drops its nodes: `{} x` yields an error and
    // an empty tree.
    if (p != end) Fail(p, "unexpected characters after the value");
}

// Positions are counted from 1, so a fault in the first character is "at byte 1". Clearing the
// nodes leaves any reference into `_nodes` dangling, which is why callers return at once with the
// false given here.
bool JsonTree::Fail(const char* at, const char* what) {
    const size_t offset = static_cast<size_t>(at - _text.data());
    _error = std::string(what) + " at byte " + std::to_string(offset + 1);
    _nodes.clear();
    return false;
}

// One whole value, however deeply nested: the open containers are a stack of
// node indices rather than of calls.
bool JsonTree::ParseValue(const char*& p) {
    const char* const end = _text.data() + _text.size();
    std::vector<uint32_t> open;
    for (;;) {
        // A value.
        if (p == end) return Fail(p, "unexpected end of text, a value is missing");
        const char c = *p;
        _nodes.emplace_back();
        // Kept as an index because later emplace_back calls may move the nodes; the `open` stack
        // holds indices for the same reason.
        const auto index = static_cast<uint32_t>(_nodes.size() - 1);
        bool container = false;
        switch (c) {
        case '{':
        case '[': {
            _nodes[index].kind = c == '{' ? JsonNode::Kind::Object : JsonNode::Kind::Array;
            ++p;
            SkipSpace(p, end);
            const char close = c == '{' ? '}' : ']';
            if (p != end && *p == close) {
                ++p;
                // `container` stays false, so the node gets its end below and the loop after it
                // looks for a comma or a closing, as after a number.
                break; // an empty container is a whole value
            }
            open.push_back(index);
            container = true;
            break;
        }
        case '"':
            _nodes[index].kind = JsonNode::Kind::String;
            if (!ParseString(p, _nodes[index].text)) return false;
            break;
        case 't':
        case 'f':
        case 'n': {
            const char* word = c == 't' ? "true" : c == 'f' ? "false" : "null";
            const size_t length = std::strlen(word);
            // Compares the letters only; in `truex` the x is refused by whichever step comes next,
            // as neither a separator nor a closing.
            if (static_cast<size_t>(end - p) < length || std::memcmp(p, word, length) != 0)
                return Fail(p, "invalid literal");
            p += length;
            JsonNode& node = _nodes[index];
            node.kind = c == 'n' ? JsonNode::Kind::Null : JsonNode::Kind::Bool;
            node.boolean = c == 't';
            break;
        }
        default:
            if (c != '-' && !IsDigit(c)) return Fail(p, "invalid value");
            if (!ParseNumber(p, _nodes[index])) return false;
        }
        if (!container) _nodes[index].end = index + 1;

        // In an object a key comes first; after a value, commas and closings.
        for (bool after = !container;; after = true) {
            if (open.empty()) return true;
            JsonNode& parent = _nodes[open.back()];
            const bool object = parent.kind == JsonNode::Kind::Object;
            SkipSpace(p, end);
            if (after) {
                if (p == end) return Fail(p, "unexpected end of text, a container is not closed");
                if (*p == ',') {
                    ++p;
                    SkipSpace(p, end);
                } else if (*p == (object ? '}' : ']')) {
                    ++p;
                    // Everything appended since this container opened is its contents, so the
                    // present size is one past its last node.
                    parent.end = static_cast<uint32_t>(_nodes.size());
                    open.pop_back();
                    // The closed container is itself a value of its parent, so the next round
                    // again wants a comma or a closing.
                    continue;
                } else {
                    return Fail(p, object ? "expected ',' or '}'" : "expected ',' or ']'");
                }
            }
            // Counted before the key is pushed: that push may move the nodes and invalidate
            // `parent`. A trailing comma is counted too, but then fails, since neither a key nor a
            // value can start with a closing bracket.
            ++parent.count;
            if (object) {
                if (p == end || *p != '"') return Fail(p, "expected a member name in double quotes");
                JsonNode key;
                key.kind = JsonNode::Kind::String;
                if (!ParseString(p, key.text)) return false;
                // The key is not in the array yet: its index will be the present size, so its end
                // is one more.
                key.end = static_cast<uint32_t>(_nodes.size() + 1);
                _nodes.push_back(key);
                SkipSpace(p, end);
                if (p == end || *p != ':') return Fail(p, "expected ':' after a member name");
                ++p;
                SkipSpace(p, end);
            }
            break; // the next value
        }
    }
}

// Enters with the cursor on the opening quote and leaves it after the closing one. Text without
// escapes becomes a view with no copy; the first backslash switches to building a decoded copy.
bool JsonTree::ParseString(const char*& p, std::string_view& out) {
    const char* const end = _text.data() + _text.size();
    const char* const start = ++p; // after the opening quote
    // Fast path: no escapes.
    while (p != end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            out = std::string_view(start, static_cast<size_t>(p - start));
            ++p;
            return true;
        }
        if (c == '\\') break;
        if (c < 0x20) return Fail(p, "control character in a string");
        if (c < 0x80) {
            ++p;
        } else {
            const size_t length = Utf8Length(reinterpret_cast<const unsigned char*>(p),
                                             reinterpret_cast<const unsigned char*>(end));
            if (length == 0) return Fail(p, "invalid UTF-8 in a string");
            p += length;
        }
    }
    if (p == end) return Fail(p, "unexpected end of text in a string");

    // Starts with the plain characters already checked; the cursor still stands on the backslash,
    // which the loop below handles first.
    std::string& decoded = _unescaped.emplace_back(start, p);
    while (p != end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            // The view is taken only once the string is complete, since an append could move its
            // characters.
            out = decoded;
            ++p;
            return true;
        }
        if (c < 0x20) return Fail(p, "control character in a string");
        if (c >= 0x80) {
            const size_t length = Utf8Length(reinterpret_cast<const unsigned char*>(p),
                                             reinterpret_cast<const unsigned char*>(end));
            if (length == 0) return Fail(p, "invalid UTF-8 in a string");
            decoded.append(p, length);
            p += length;
            continue;
        }
        if (c != '\\') {
            decoded += static_cast<char>(c);
            ++p;
            continue;
        }
        if (++p == end) break;
        const char e = *p++;
        switch (e) {
        case '"':
            decoded += '"';
            break;
        case '\\':
            decoded += '\\';
            break;
        case '/':
            decoded += '/';
            break;
        case 'b':
            decoded += '\b';
            break;
        case 'f':
            decoded += '\f';
            break;
        case 'n':
            decoded += '\n';
            break;
        case 'r':
            decoded += '\r';
            break;
        case 't':
            decoded += '\t';
            break;
        case 'u': {
            // Moves the cursor only when all four digits are good, so an error is reported where
            // the digits should start.
            auto hex4 = [&](uint32_t& code) {
                if (end - p < 4) return false;
                code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int v = HexValue(p[i]);
                    if (v < 0) return false;
                    code = code * 16 + static_cast<uint32_t>(v);
                }
                p += 4;
                return true;
            };
            uint32_t code = 0;
            if (!hex4(code)) return Fail(p, "invalid \\u escape");
            if (code >= 0xD800 && code <= 0xDBFF) {
                uint32_t low = 0;
                if (end - p < 2 || p[0] != '\\' || p[1] != 'u')
                    return Fail(p, "unpaired surrogate in \\u escape");
                p += 2;
                if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                    return Fail(p, "unpaired surrogate in \\u escape");
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else if (code >= 0xDC00 && code <= 0xDFFF) {
                return Fail(p, "unpaired surrogate in \\u escape");
            }
            AppendUtf8(decoded, code);
            break;
        }
        default:
            // `e` has already been consumed, so one step back points at it.
            return Fail(p - 1, "invalid escape in a string");
        }
    }
    return Fail(p, "unexpected end of text in a string");
}

// Checks the JSON grammar by hand to find where the token ends, then converts exactly the
// characters from `start` to `p`. The kind depends on spelling as well as size: `1` is an Int,
// while `1.0` and `1e0` are Floats.
bool JsonTree::ParseNumber(const char*& p, JsonNode& node) {
    const char* const end = _text.data() + _text.size();
    const char* const start = p;
    if (*p == '-') ++p;
    if (p == end || !IsDigit(*p)) return Fail(p, "invalid number");
    if (*p == '0') {
        ++p;
        if (p != end && IsDigit(*p)) return Fail(p, "invalid number: leading zero");
    } else {
        while (p != end && IsDigit(*p))
            ++p;
    }
    bool integral = true;
    if (p != end && *p == '.') {
        integral = false;
        ++p;
        if (p == end || !IsDigit(*p)) return Fail(p, "invalid number: digits expected after '.'");
        while (p != end && IsDigit(*p))
            ++p;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        integral = false;
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !IsDigit(*p)) return Fail(p, "invalid number: digits expected in the exponent");
        while (p != end && IsDigit(*p))
            ++p;
    }
    if (integral) {
        int64_t value = 0;
        // Signed is tried first, so Unsigned is left for values above INT64_MAX:
        // 9223372036854775807 is an Int, 9223372036854775808 an Unsigned, 18446744073709551616 a
        // Float. A negative number below INT64_MIN goes straight to Float.
        if (std::from_chars(start, p, value).ec == std::errc{}) {
            node.kind = JsonNode::Kind::Int;
            node.integer = value;
            return true;
        }
        uint64_t large = 0;
        if (*start != '-' && std::from_chars(start, p, large).ec == std::errc{}) {
            node.kind = JsonNode::Kind::Unsigned;
            node.unsigned_ = large;
            return true;
        }
        // Beyond 64 bits: a float, as any other number.
    }
    node.kind = JsonNode::Kind::Float;
    // Straight to 32 bits, correctly rounded: a shortest round-trip text
    // comes back as the very same float; a detour through double could round twice.
    const auto [ptr, ec] = FloatFromChars(start, p, node.number);
    if (ec == std::errc::result_out_of_range) {
        // Below the smallest step reads as what strtof gives (zero or a
        // denormal); beyond the range no float can hold it.
        const std::string token(start, p);
        // strtof needs a terminated string, which a view into the text does not give, hence the
        // copy in `token`. 1e-50 becomes zero and is accepted; 1e39 becomes infinity and is an
        // error.
        node.number = std::strtof(token.c_str(), nullptr);
        if (!std::isfinite(node.number)) {
            _error = "number overflow parsing '" + token + "' at byte " +
                     std::to_string(static_cast<size_t>(start - _text.data()) + 1);
            // `node` lives in this array, so it must not be touched after the clear.
            _nodes.clear();
            return false;
        }
    } else if (ec != std::errc{} || ptr != p) {
        // Also taken when the conversion stops before the end of the token.
        return Fail(start, "invalid number");
    }
    return true;
}

} // namespace octo
