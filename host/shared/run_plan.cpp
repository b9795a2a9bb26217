/*
 * Works out when a run is over and writes files at set game times. TimedFiles holds the requests
 * in time order with a cursor at the next one; the screenshot and tree classes supply the content
 * and the write step. Calls must come with game time that does not go back, and finish comes last
 * to account for what was never due.
 */
#include "host/shared/run_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/native_files.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/node_description.h"
#include "engine/scene/scene.h"

namespace host {
namespace {

// Game time is a sum of frame times; a moment written as 0.5 s must match frame 30 exactly.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

RunLength RunLength::from(const Options& options) {
    RunLength length;
    length.frames_ = options.frames;
    length.seconds_ = options.seconds;
    // Only a headless run gets a default; a windowed run with no limits is never reached().
    if (options.headless && !length.frames_ && !length.seconds_) length.seconds_ = kDefaultHeadlessSeconds;
    return length;
}

bool RunLength::reached(std::int64_t framesDone, double secondsDone) const {
    // With both limits set, whichever comes first ends the run.
    if (frames_ && framesDone >= *frames_) return true;
    return seconds_ && secondsDone + kTimeTolerance >= *seconds_;
}

std::int64_t RunLength::headlessFrames() const {
    if (frames_) return *frames_;
    const double seconds = seconds_ ? *seconds_ : kDefaultHeadlessSeconds;
    // The tolerance comes off before rounding up, so 0.5 s at 60 frames a second gives 30 even if
    // the division lands a hair above. 0.51 s is 30.6 frames and gives 31; 0 s still gives one.
    return std::max(std::int64_t{1}, static_cast<std::int64_t>(std::ceil(seconds / kFrameSeconds - kTimeTolerance)));
}

TimedFiles::TimedFiles(std::vector<TimedFile> requests, const char* what)
    : requests_(std::move(requests)), what_(what) {
    // Sorting lets anyDue look at the next request alone; a stable sort keeps requests for the
    // same moment in the order given.
    std::stable_sort(requests_.begin(), requests_.end(),
                     [](const TimedFile& a, const TimedFile& b) { return a.atSeconds < b.atSeconds; });
}

bool TimedFiles::anyDue(double gameSeconds) const {
    return next_ < requests_.size() && requests_[next_].atSeconds <= gameSeconds + kTimeTolerance;
}

void TimedFiles::writeDue(double gameSeconds, const std::function<bool(const TimedFile&)>& write) {
    // The cursor moves on after a failed write too, so a file is tried once and the failure is
    // remembered for finish.
    for (; anyDue(gameSeconds); ++next_) {
        if (!write(requests_[next_])) allWritten_ = false;
    }
}

bool TimedFiles::finish(double gameSeconds) {
    for (; next_ < requests_.size(); ++next_) {
        engine::log("%s: %s not saved: the run ended at %.3f s, before %.3f s", what_,
                    engine::quotedPathForLog(requests_[next_].file).c_str(),
                    gameSeconds, requests_[next_].atSeconds);
        allWritten_ = false;
    }
    return allWritten_;
}

void ScreenshotTaker::takeDue(double gameSeconds, engine::Renderer& renderer) {
    if (!files_.anyDue(gameSeconds)) return;
    // Read back once, and only when something is due; all requests due in this frame save the same
    // pixels.
    const engine::Image frame = renderer.readPixels();
    files_.writeDue(gameSeconds, [&](const TimedFile& request) {
        if (frame.rgba.empty()) {
            engine::log("SCREENSHOT: no pixels to save for %s", engine::quotedPathForLog(request.file).c_str());
            return false;
        }
        if (!engine::writePng(request.file, frame)) return false;  // writePng said why
        engine::log("SCREENSHOT: %s (%dx%d) at %.3f s", engine::quotedPathForLog(request.file).c_str(), frame.width,
                    frame.height, gameSeconds);
        return true;
    });
}

void TreeDumper::dumpDue(double gameSeconds) {
    if (!files_.anyDue(gameSeconds)) return;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    // Built once for all files due now; it stays empty without a scene, and each request then
    // fails below.
    const std::string listing = scene ? engine::listNodeTree(*scene, director->getKeyFocus()->focused()) : std::string();
    files_.writeDue(gameSeconds, [&](const TimedFile& request) {
        if (!scene) {
            engine::log("TREE: no scene is running for %s", engine::quotedPathForLog(request.file).c_str());
            return false;
        }
        std::ofstream out(engine::pathFromText(request.file), std::ios::binary | std::ios::trunc);
        out << listing;
        // Closed before the check, since buffered data may fail to reach the disk only at this
        // point.
        out.close();
        if (!out) {
            engine::log("TREE: cannot write %s", engine::quotedPathForLog(request.file).c_str());
            return false;
        }
        const auto lines = std::count(listing.begin(), listing.end(), '\n');
        engine::log("TREE: %s (%lld nodes) at %.3f s", engine::quotedPathForLog(request.file).c_str(),
                    static_cast<long long>(lines), gameSeconds);
        return true;
    });
}

}  // namespace host
