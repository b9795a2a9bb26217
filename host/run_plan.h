#pragma once
// When a run stops and which frames are saved as pictures, both on the game clock.

#include <optional>
#include <vector>

#include "host/command_line.h"

namespace engine {
class Renderer;
}

namespace host {

inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
inline constexpr double kDefaultHeadlessSeconds = 10;

class RunLength {
public:
    // Headless runs without --seconds or --frames last 10 s; window runs last until closed.
    static RunLength from(const Options& options);
    bool reached(long framesDone, double secondsDone) const;
    // Headless: the number of fixed frames the run lasts.
    long headlessFrames() const;

private:
    std::optional<long> frames_;
    std::optional<double> seconds_;
};

class ScreenshotTaker {
public:
    explicit ScreenshotTaker(std::vector<ScreenshotRequest> requests);
    bool wanted() const { return !requests_.empty(); }
    // Saves every picture due at this game time from the renderer's last frame.
    void takeDue(double gameSeconds, engine::Renderer& renderer);
    // Logs the pictures the run ended too early for. True when every picture was saved.
    bool finish(double gameSeconds);

private:
    std::vector<ScreenshotRequest> requests_;  // by time
    std::size_t next_ = 0;
    bool allSaved_ = true;
};

}  // namespace host
