/*
 * Turns the options into a stop condition and works through a time-sorted list of screenshot
 * requests. takeDue moves one cursor along the list as game time grows and finish walks the same
 * cursor over what is left, so a request is either tried once or reported as missed. A failure on
 * either path clears one shared flag, which finish returns.
 */
#include "host/run_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"

namespace host {
namespace {

// Game time is a sum of frame times; a moment written as 0.5 s must match frame 30 exactly.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

RunLength RunLength::from(const Options& options) {
    RunLength length;
    length.frames_ = options.frames;
    length.seconds_ = options.seconds;
    // A window run with neither limit keeps both empty, so reached() never returns true for it.
    if (options.headless && !length.frames_ && !length.seconds_) length.seconds_ = kDefaultHeadlessSeconds;
    return length;
}

bool RunLength::reached(long framesDone, double secondsDone) const {
    if (frames_ && framesDone >= *frames_) return true;
    return seconds_ && secondsDone + kTimeTolerance >= *seconds_;
}

long RunLength::headlessFrames() const {
    if (frames_) return *frames_;
    const double seconds = seconds_ ? *seconds_ : kDefaultHeadlessSeconds;
    // The division can land just above a whole number, and ceil would then add a frame: 0.5 s must
    // give 30, not 31. A real remainder still rounds up, so 0.51 s (30.6 frames) gives 31.
    return std::max(1L, static_cast<long>(std::ceil(seconds / kHeadlessFrameSeconds - kTimeTolerance)));
}

ScreenshotTaker::ScreenshotTaker(std::vector<ScreenshotRequest> requests) : requests_(std::move(requests)) {
    // Stable, so requests for the same moment are saved in the order they were given.
    std::stable_sort(requests_.begin(), requests_.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.atSeconds < b.atSeconds; });
}

void ScreenshotTaker::takeDue(double gameSeconds, engine::Renderer& renderer) {
    // Leaves before readPixels when nothing is due; otherwise one read serves all requests due
    // now.
    if (next_ >= requests_.size() || requests_[next_].atSeconds > gameSeconds + kTimeTolerance) return;
    const engine::Image frame = renderer.readPixels();
    for (; next_ < requests_.size() && requests_[next_].atSeconds <= gameSeconds + kTimeTolerance; ++next_) {
        const ScreenshotRequest& request = requests_[next_];
        if (frame.rgba.empty()) {
            engine::log("SCREENSHOT: no pixels to save for %s", request.file.c_str());
            allSaved_ = false;
        } else if (engine::writePng(request.file, frame)) {
            engine::log("SCREENSHOT: %s (%dx%d) at %.3f s", request.file.c_str(), frame.width, frame.height,
                        gameSeconds);
        } else {
            allSaved_ = false;  // writePng said why
        }
    }
}

bool ScreenshotTaker::finish(double gameSeconds) {
    // Moves the cursor to the end, so a second call logs nothing more and returns the same answer.
    for (; next_ < requests_.size(); ++next_) {
        engine::log("SCREENSHOT: %s not saved: the run ended at %.3f s, before %.3f s", requests_[next_].file.c_str(),
                    gameSeconds, requests_[next_].atSeconds);
        allSaved_ = false;
    }
    return allSaved_;
}

}  // namespace host
