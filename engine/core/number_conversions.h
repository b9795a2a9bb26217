#pragma once
// Numbers into int without undefined behaviour: values from data files and saves can be NaN or
// huge, and sums and products of such values must not overflow.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace engine {

// Truncates toward zero like a cast; NaN gives 0 and out-of-range values saturate.
inline int saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// The nearest int: values past the int range saturate.
inline int clampedToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

// Sums and products that saturate at the int range instead of overflowing; both fit in 64 bits.
inline int saturatingAdd(int a, int b) { return clampedToInt(std::int64_t{a} + b); }
inline int saturatingSubtract(int a, int b) { return clampedToInt(std::int64_t{a} - b); }
inline int saturatingMultiply(int a, int b) { return clampedToInt(std::int64_t{a} * b); }

}  // namespace engine
