#pragma once
// Every engine test starts from a fresh director and leaves none of its objects behind.

#include <gtest/gtest.h>

#include "engine/core/design_frame.h"
#include "engine/core/ref.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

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

// A scene already running after one frame, so nodes added to it enter the stage at once.
class RunningSceneTest : public DirectorTest {
protected:
    void SetUp() override {
        scene = Scene::create();
        director->runWithScene(scene);
        director->drawScene(engine::kFrameSecondsFloat);
        ASSERT_TRUE(scene->isRunning());
    }

    Director* director = Director::getInstance();
    Scene* scene = nullptr;
};

}  // namespace engine::testing
