/*
 * Adds up frame times from start until they reach the length, then stops itself, so advance
 * reports the end once per start.
 */
#include "model/zd_countdown.h"

#include "engine/core/design_frame.h"

void ZDCountdown::start(float seconds) {
    length_ = seconds;
    elapsed_ = 0;
    running_ = true;
}

void ZDCountdown::stop() {
    running_ = false;
    elapsed_ = 0;
}

bool ZDCountdown::advance(float frameSeconds) {
    if (!running_) return false;
    elapsed_ += frameSeconds;
    if (elapsed_ + engine::kTimerDueMarginSeconds < length_) return false;
    stop();
    return true;
}
