// The window's fixed-step game clock, driven by a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "host/shared/frame_pacer.h"
#include "host/shared/run_plan.h"

namespace {

// Game frames run for displays at the given intervals after a start at 1000 s.
std::vector<int> framesFor(const std::vector<double>& intervals) {
    double now = 1000;
    host::FramePacer pacer(now);
    std::vector<int> frames;
    for (double interval : intervals) {
        now += interval;
        frames.push_back(pacer.framesDue(now));
    }
    return frames;
}

TEST(FramePacer, OneGameFrameForEachSixtiethOfASecond) {
    const std::vector<double> steady(120, host::kFrameSeconds);
    EXPECT_EQ(framesFor(steady), std::vector<int>(120, 1));

    // A display that runs fast gives a game frame every second display.
    EXPECT_EQ(framesFor(std::vector<double>(8, 1.0 / 120)), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    // Jitter around the display rate evens out: 3 frames in 3 displays.
    EXPECT_EQ(framesFor({0.0160, 0.0174, 0.0166}), (std::vector<int>{0, 2, 1}));
}

TEST(FramePacer, AStallRunsAtMostFiveFramesAndDropsTheRest) {
    // 100 ms owe six frames; five run and the game does not race to catch up.
    EXPECT_EQ(framesFor({0.1, host::kFrameSeconds, host::kFrameSeconds}), (std::vector<int>{5, 1, 1}));
    EXPECT_EQ(framesFor({10.0, host::kFrameSeconds}), (std::vector<int>{5, 1}));
    // Five frames' worth is not a stall.
    EXPECT_EQ(framesFor({5 * host::kFrameSeconds, host::kFrameSeconds}), (std::vector<int>{5, 1}));
}

TEST(FramePacer, AClockGoingBackPassesNoTime) {
    host::FramePacer pacer(50);
    EXPECT_EQ(pacer.framesDue(49), 0);
    EXPECT_EQ(pacer.framesDue(50 + host::kFrameSeconds), 1);
    EXPECT_NEAR(pacer.secondsUntilNextFrame(), host::kFrameSeconds, 1e-9);
    EXPECT_EQ(pacer.framesDue(50 + 1.5 * host::kFrameSeconds), 0);
    EXPECT_NEAR(pacer.secondsUntilNextFrame(), host::kFrameSeconds / 2, 1e-9);
}

}  // namespace
