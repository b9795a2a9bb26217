#pragma once
// Float to integer without undefined behaviour: values from data files can be NaN or huge.

#include <climits>
#include <cmath>

namespace engine {

// Truncates toward zero like a cast; NaN gives 0 and out-of-range values saturate.
inline int saturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace engine
