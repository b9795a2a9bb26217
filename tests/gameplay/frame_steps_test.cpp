#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "gameplay/zd_frame_steps.h"

namespace {

constexpr float kSub = ZDFrameSteps::kSubStep;

struct Split {
    float frame;
    std::vector<float> steps;
};

}  // namespace

TEST(FrameSteps, FramesAreCutIntoSixtiethsWithSmallRemaindersMerged) {
    const Split cases[] = {
        {kSub, {kSub}},
        // Three sixtieths: what float subtraction leaves over goes into the last step.
        {0.05f, {kSub, kSub, 0.05f - 2 * kSub}},
        // 0.02 leaves 1/300 s, enough for a step of its own.
        {0.02f, {kSub, 0.02f - kSub}},
        // 0.0175 leaves less than 1/600 s: one longer step.
        {0.0175f, {0.0175f}},
        {0.004f, {0.004f}},
        {0.0f, {}},
    };
    for (const Split& c : cases) {
        SCOPED_TRACE(c.frame);
        const ZDFrameSteps steps(c.frame);
        ASSERT_EQ(steps.count(), static_cast<int>(c.steps.size()));
        for (int i = 0; i < steps.count(); ++i) EXPECT_NEAR(steps[i], c.steps[static_cast<std::size_t>(i)], 1e-6f);
        EXPECT_NEAR(std::accumulate(steps.begin(), steps.end(), 0.0f), c.frame, 1e-6f);
    }
}

TEST(FrameSteps, ALongFrameStopsAtTwentyFiveSteps) {
    for (float frame : {0.5f, 5.0f}) {
        SCOPED_TRACE(frame);
        const ZDFrameSteps steps(frame);
        ASSERT_EQ(steps.count(), ZDFrameSteps::kMaxSubSteps);
        for (float step : steps) EXPECT_FLOAT_EQ(step, kSub);  // the rest of the frame is dropped
    }
}
