#pragma once
// Floating-point spelling and reading that do not depend on the standard
// library having the floating-point overloads of <charconv> (a browser's C++
// library may lack them). Where the standard ones exist they are used; the
// fallbacks give exactly the same text and the same values.
#include <charconv>
#include <string>

namespace octo {

// As std::to_chars(first, last, value): the shortest text that reads back to
// exactly `value`, fixed or scientific, whichever is shorter (fixed on a tie).
std::to_chars_result FloatToChars(char* first, char* last, float value);

// As std::from_chars(first, last, value) in the general format: an optional
// '-', digits with an optional fraction and exponent, or inf/infinity/nan;
// result_out_of_range when the value is beyond the type's range.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// A number as messages show it: six significant digits, fixed or scientific
// as printf's "%g" has it (0.5, 12.25, 1e+06, inf). Not for saved numbers,
// which must read back exactly: those take FloatToChars.
std::string MessageNumber(double value);

// The fallbacks themselves, whatever the library has (their tests compare them
// with the standard overloads where those exist).
std::to_chars_result ShortestFloatChars(char* first, char* last, float value);
std::from_chars_result ParseFloatChars(const char* first, const char* last, float& value);
std::from_chars_result ParseFloatChars(const char* first, const char* last, double& value);

} // namespace octo
