#include "platform/io/FloatChars.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace octo {

namespace {

// The decimal digits of a finite positive float with no trailing zeros, and
// the exponent of the first: value ~ d[0].d[1]... x 10^exponent.
struct Decimal {
    char digits[12];
    int count = 0;
    int exponent = 0;
};

// "%.*e" text of `digits` significant digits -> Decimal.
Decimal ReadScientific(const char* text) {
    Decimal d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

void WriteScientific(const Decimal& d, char* out) {
    char* p = out;
    *p++ = d.digits[0];
    if (d.count > 1) {
        *p++ = '.';
        std::memcpy(p, d.digits + 1, static_cast<size_t>(d.count - 1));
        p += d.count - 1;
    }
    std::snprintf(p, 8, "e%d", d.exponent);
}

bool ReadsBackAs(const Decimal& d, float value) {
    char text[32];
    WriteScientific(d, text);
    return std::strtof(text, nullptr) == value;
}

// The next decimal of the same length above (+1) or below (-1) `d`.
Decimal Step(Decimal d, int direction) {
    int i = d.count - 1;
    if (direction > 0) {
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i < 0) {
            d.digits[0] = '1';
            std::memset(d.digits + 1, '0', static_cast<size_t>(d.count - 1));
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    } else {
        while (i >= 0 && d.digits[i] == '0')
            d.digits[i--] = '9';
        --d.digits[i];
        if (d.digits[0] == '0') {
            // 1000 - 1 = 0999: one digit fewer, one power lower.
            std::memmove(d.digits, d.digits + 1, static_cast<size_t>(d.count - 1));
            d.digits[d.count - 1] = '9';
            --d.exponent;
        }
    }
    return d;
}

void TrimZeros(Decimal& d) {
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
}

// The shortest digits that read back as `value`, the nearest to it among
// those. The correctly rounded digits of each length are the nearest; when
// they miss, only their neighbour on the other side of `value` can still hit.
Decimal ShortestDigits(float value) {
    char text[48];
    for (int length = 1;; ++length) {
        std::snprintf(text, sizeof text, "%.*e", length - 1, static_cast<double>(value));
        Decimal d = ReadScientific(text);
        if (std::strtof(text, nullptr) == value) {
            TrimZeros(d);
            return d;
        }
        const int direction = std::strtod(text, nullptr) < static_cast<double>(value) ? 1 : -1;
        Decimal other = Step(d, direction);
        if (ReadsBackAs(other, value)) {
            TrimZeros(other);
            return other;
        }
    }
}

int DecimalLength(int n) {
    int length = 1;
    while (n >= 10) {
        n /= 10;
        ++length;
    }
    return length;
}

std::to_chars_result Put(char* first, char* last, const char* text, size_t length) {
    if (static_cast<size_t>(last - first) < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

std::from_chars_result FromChars(const char* first, const char* last, auto& value, auto convert) {
    // Only what the general format accepts; the C conversion would also take
    // spaces, '+', hexadecimal and a locale's own spelling.
    const char* p = first;
    if (p != last && *p == '-') ++p;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto word = [&](const char* w) {
        size_t n = std::strlen(w);
        if (static_cast<size_t>(last - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        p += n;
        return true;
    };
    if (word("infinity") || word("inf") || word("nan")) {
        // nan may carry "(chars)"; inf and nan need no range check.
    } else {
        const char* digitsStart = p;
        while (p != last && isDigit(*p))
            ++p;
        bool any = p != digitsStart;
        if (p != last && *p == '.') {
            const char* fraction = ++p;
            while (p != last && isDigit(*p))
                ++p;
            any = any || p != fraction;
        }
        if (!any) return {first, std::errc::invalid_argument};
        if (p != last && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q != last && (*q == '+' || *q == '-')) ++q;
            if (q != last && isDigit(*q)) {
                while (q != last && isDigit(*q))
                    ++q;
                p = q;
            }
        }
    }
    const std::string text(first, p);
    errno = 0;
    char* end = nullptr;
    const auto result = convert(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    // ERANGE below the range too, where the value is a denormal or zero: only
    // beyond the largest finite value is it out of range.
    if (errno == ERANGE && std::isinf(result)) return {p, std::errc::result_out_of_range};
    if (errno == ERANGE && result == 0 && !std::isinf(result)) {
        // Underflow to zero of a nonzero text: out of range as well.
        for (const char* c = first; c != p && *c != 'e' && *c != 'E'; ++c)
            if (*c >= '1' && *c <= '9') return {p, std::errc::result_out_of_range};
    }
    value = result;
    return {p, std::errc{}};
}

} // namespace

std::string MessageNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::to_chars_result ShortestFloatChars(char* first, char* last, float value) {
    if (std::isnan(value))
        return Put(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
    char text[64];
    char* p = text;
    if (std::signbit(value)) {
        *p++ = '-';
        value = -value;
    }
    if (value == 0) {
        *p++ = '0';
        return Put(first, last, text, static_cast<size_t>(p - text));
    }
    const Decimal d = ShortestDigits(value);
    const int e = d.exponent;
    const int n = d.count;
    const int scientific = n + (n > 1 ? 1 : 0) + 2 + std::max(2, DecimalLength(std::abs(e)));
    const int fixed = e >= 0 ? std::max(n, e + 1) + (n > e + 1 ? 1 : 0) : 2 + (-e - 1) + n;
    if (fixed > scientific) {
        WriteScientific(d, p);
        // The exponent has at least two digits: 1e+07, 1e-05.
        char* x = std::strchr(p, 'e') + 1;
        const bool negative = *x == '-';
        char exponentDigits[16];
        std::snprintf(exponentDigits, sizeof exponentDigits, "%c%02d", negative ? '-' : '+', std::abs(e));
        std::strcpy(x, exponentDigits);
        p += std::strlen(p);
    } else if (e >= n - 1) {
        // A whole number: printed exactly, as printf's %.0f would, not as
        // the shortest digits padded with zeros.
        p += std::snprintf(p, 48, "%.0f", static_cast<double>(value));
    } else if (e >= 0) {
        std::memcpy(p, d.digits, static_cast<size_t>(e + 1));
        p += e + 1;
        *p++ = '.';
        std::memcpy(p, d.digits + e + 1, static_cast<size_t>(n - e - 1));
        p += n - e - 1;
    } else {
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', static_cast<size_t>(-e - 1));
        p += -e - 1;
        std::memcpy(p, d.digits, static_cast<size_t>(n));
        p += n;
    }
    return Put(first, last, text, static_cast<size_t>(p - text));
}

std::from_chars_result ParseFloatChars(const char* first, const char* last, float& value) {
    return FromChars(first, last, value, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::from_chars_result ParseFloatChars(const char* first, const char* last, double& value) {
    return FromChars(first, last, value, [](const char* s, char** end) { return std::strtod(s, end); });
}

// The standard overloads where the library has them (glibc++ has; a
// browser's libc++ may not): the same text, and the faster path natively.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return ShortestFloatChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return ParseFloatChars(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return ParseFloatChars(first, last, value);
}
#endif

} // namespace octo
