#pragma once
// Every engine test starts from a fresh director and leaves none of its objects behind.

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/ref.h"

namespace engine::testing {

class DirectorTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance()->reset(); }

    // Runs `frames` frames of the headless 1/60 s clock.
    static void runFrames(int frames) {
        FixedFrameClock clock;
        for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(clock);
    }
};

}  // namespace engine::testing
