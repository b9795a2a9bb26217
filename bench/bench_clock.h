#pragma once
// Wall time for the benchmarks that time parts of an iteration themselves: a piece next to its
// anchor, or the tick or the drawing inside a longer run.

#include <chrono>
#include <functional>

namespace benchgame {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Wall time of one call of `work`.
inline double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return secondsSince(start);
}

}  // namespace benchgame
