/*
 * Fills the step list from one frame's seconds; zero or negative time leaves it empty, and a small
 * remainder ends the loop early.
 */
#include "gameplay/zd_frame_steps.h"

#include <algorithm>

ZDFrameSteps::ZDFrameSteps(float frameSeconds) {
    float left = frameSeconds;
    while (count_ < kMaxSubSteps && left > 0) {
        const float d = std::min(left, kSubStep);
        left -= d;
        if (left < kSmallestRemainder) {
            lengths_[static_cast<std::size_t>(count_++)] = d + left;
            break;
        }
        lengths_[static_cast<std::size_t>(count_++)] = d;
    }
}
