/*
 * Returns the seconds between successive calls, or nominal_ when last_ is negative, time ran
 * backwards or more than 0.25 s passed.
 */
#include <chrono>

#include "engine/scene/director.h"

namespace engine {

double SteadyFrameClock::nextFrameSeconds() {
    constexpr double kLongestFrame = 0.25;
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double dt = last_ < 0 ? nominal_ : now - last_;
    // Stored even when the gap is rejected, so one long stall costs a single nominal frame.
    last_ = now;
    return dt > kLongestFrame || dt < 0 ? nominal_ : dt;
}

}  // namespace engine
