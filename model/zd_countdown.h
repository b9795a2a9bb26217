#pragma once
// The time a power-up has left: started with a length in seconds and counted down by the frame
// times the gameplay hands it, it is over on the frame they add up to the length. Frame times add
// up in double precision and a countdown due within engine::kTimerDueMarginSeconds is over, as the
// engine's timers count, so a countdown ends on the frame an engine timer of its length would.
//
// Plain value; main thread. Failure: none; a length of 0 or less is over at the next frame.

class ZDCountdown {
public:
    // From the full length, whether it was running or not.
    void start(float seconds);
    void stop();
    bool isRunning() const { return running_; }
    // Counts one frame off; true on the frame the time runs out, after which it has stopped.
    // A stopped countdown counts nothing and stays stopped.
    bool advance(float frameSeconds);

private:
    double length_ = 0;
    double elapsed_ = 0;
    bool running_ = false;
};
