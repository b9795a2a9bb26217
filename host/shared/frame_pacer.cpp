#include "host/shared/frame_pacer.h"

#include <algorithm>
#include <cmath>

#include "host/shared/run_plan.h"

namespace host {
namespace {

// Clock readings are sums of irregular steps; two displays of 1/120 s make one whole frame.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

int FramePacer::framesDue(double nowSeconds) {
    owed_ += std::max(0.0, nowSeconds - last_);
    last_ = std::max(last_, nowSeconds);
    const double whole = std::floor((owed_ + kTimeTolerance) / kFrameSeconds);
    if (whole > kMaxFramesPerDisplay) {
        owed_ = 0;
        return kMaxFramesPerDisplay;
    }
    owed_ = std::max(0.0, owed_ - whole * kFrameSeconds);
    return static_cast<int>(whole);
}

double FramePacer::secondsUntilNextFrame() const { return std::max(0.0, kFrameSeconds - owed_); }

}  // namespace host
