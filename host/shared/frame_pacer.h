#pragma once
// The window's game clock. Real time accumulates and is spent in fixed game frames of
// kFrameSeconds, exactly the frames a headless run plays; one displayed frame runs at most
// kMaxFramesPerDisplay of them and drops the time beyond, so a stall (a breakpoint, a dragged
// window) never makes the game race to catch up.
//
// Times are seconds of any steady clock; the pacer never reads a clock itself.

namespace host {

class FramePacer {
public:
    static constexpr int kMaxFramesPerDisplay = 5;

    explicit FramePacer(double startSeconds) : last_(startSeconds) {}

    // The game frames to run for the display at `nowSeconds`. A clock that goes back counts as no
    // time passing.
    int framesDue(double nowSeconds);
    // From the last display until the next game frame is due.
    double secondsUntilNextFrame() const;

private:
    double last_;
    double owed_ = 0;  // real time not yet spent in game frames, below one frame after each call
};

}  // namespace host
