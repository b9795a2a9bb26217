#pragma once
// Floating-point numbers to and from decimal text, the same on every C++ library and whatever C
// locale the process runs in: the texts are those of std::from_chars and std::to_chars, which
// older C++ libraries lack for floating point, and of printf in the "C" locale.
//
// Threading: any thread. Failure: std::nullopt, never an exception.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The number the whole of `text` spells, read as std::from_chars reads it in its general format:
// an optional '-', digits with an optional point, an optional exponent, or "inf", "infinity",
// "nan" and "nan(...)" in any case; correctly rounded. std::nullopt for anything else (a '+',
// blanks, hexadecimal, trailing text) and for a value beyond double's range, as from_chars'
// result_out_of_range.
std::optional<double> parseDecimal(std::string_view text);
// parseDecimal for the numbers people type (times, points, counts): infinities and NaN refused too.
std::optional<double> parseFiniteDecimal(std::string_view text);

// The shortest text that reads back as exactly `value`, as std::to_chars(value) writes it: fixed
// or scientific notation, whichever is shorter ("1.5", "1200", "1e+05", "1.5e-07").
std::string shortestDecimal(float value);

// `value` with `significantDigits` significant digits, as printf's "%.*g" in the "C" locale
// ("3.14159", "1e+06").
std::string generalDecimal(double value, int significantDigits);

}  // namespace engine
