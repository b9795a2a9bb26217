#pragma once
// When a run stops and which frames are saved as pictures or node-tree listings, all on the game
// clock: host frames of 1/60 s, counted also while the director is paused.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/design_frame.h"
#include "host/shared/command_line.h"

namespace engine {
class Renderer;
}

namespace host {

// Every host frame advances the game by one fixed frame, headless and in a window.
using engine::kFrameSeconds;
inline constexpr double kDefaultHeadlessSeconds = 10;

class RunLength {
public:
    // Headless runs without --seconds or --frames last 10 s; window runs last until closed.
    static RunLength from(const Options& options);
    bool reached(std::int64_t framesDone, double secondsDone) const;
    // Headless: the number of fixed frames the run lasts.
    std::int64_t headlessFrames() const;

private:
    std::optional<std::int64_t> frames_;
    std::optional<double> seconds_;
};

// Files due at moments of the run, in time order.
class TimedFiles {
public:
    // `what` names the files in the log ("SCREENSHOT", "TREE").
    TimedFiles(std::vector<TimedFile> requests, const char* what);
    bool wanted() const { return !requests_.empty(); }
    bool anyDue(double gameSeconds) const;
    // Writes every file due at this game time with `write`, which logs its own failures and
    // returns false on one.
    void writeDue(double gameSeconds, const std::function<bool(const TimedFile&)>& write);
    // Logs the files the run ended too early for. True when every file was written.
    bool finish(double gameSeconds);

private:
    std::vector<TimedFile> requests_;  // by time
    std::size_t next_ = 0;
    const char* what_;
    bool allWritten_ = true;
};

class ScreenshotTaker {
public:
    explicit ScreenshotTaker(std::vector<TimedFile> requests) : files_(std::move(requests), "SCREENSHOT") {}
    bool wanted() const { return files_.wanted(); }
    bool anyDue(double gameSeconds) const { return files_.anyDue(gameSeconds); }
    // Saves every picture due at this game time from the renderer's last frame.
    void takeDue(double gameSeconds, engine::Renderer& renderer);
    bool finish(double gameSeconds) { return files_.finish(gameSeconds); }

private:
    TimedFiles files_;
};

// Writes the running scene's node tree (engine/scene/node_description.h) to each file when due.
class TreeDumper {
public:
    explicit TreeDumper(std::vector<TimedFile> requests) : files_(std::move(requests), "TREE") {}
    void dumpDue(double gameSeconds);
    bool finish(double gameSeconds) { return files_.finish(gameSeconds); }

private:
    TimedFiles files_;
};

}  // namespace host
