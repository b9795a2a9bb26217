// A run that starts on another screen: it passes through the splash and the home screen first, as
// a player does.
#include <gtest/gtest.h>

#include "app/splash_layer.h"
#include "app/start_scene.h"
#include "app/zd_scene_names.h"
#include "app/zd_shared.h"
#include "engine/core/design_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transitions.h"
#include "tests/support/log_capture.h"

namespace {

// The splash's length in frames at 60 a second: two seconds make 120.
constexpr int kSplashFrames = static_cast<int>(SplashLayer::kSplashSeconds * 60);

class StartScene : public testing::Test {
protected:
    void SetUp() override {
        // The hooks replace the scene files, the HUD and the gameplay with empty nodes, so the
        // tests exercise only the order in which screens open. They are set before setupScenes so
        // that it already finds them.
        ZDSceneHooks& hooks = ZDShared::sceneHooks();
        hooks.readSceneFile = [](const std::string&, const std::string&) { return engine::Layer::create(); };
        // This hook captures the fixture, while the hook table outlives the test; TearDown has to
        // clear it before the fixture is gone.
        hooks.createGameButtonsLayer = [this] {
            ++hudsCreated_;
            return engine::Layer::create();
        };
        hooks.createGamePlayScene = [] { return engine::Scene::create(); };
        // The message dialog opened by name is filled with a message before it shows.
        hooks.configureDialog = [](engine::Node*, const ZDDialogRequest&) {};
        shared_->setupScenes();
    }
    void TearDown() override {
        ZDShared::sceneHooks() = {};
        director_->reset();
    }

    // Runs the splash until the start-up has put the home screen on the stage.
    void startUp() {
        engine::Scene* splash = SplashLayer::scene();
        director_->runWithScene(splash);
        step();
        // Counts the frames drawn, including the one above. The bound of twice the splash keeps a
        // splash that never ends from looping forever. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        int frames = 1;
        for (; frames < 2 * kSplashFrames && director_->getRunningScene() == splash; ++frames) step();
        ASSERT_GE(frames, kSplashFrames) << "the splash lasts two seconds";
        ASSERT_EQ(director_->getRunningScene(), ZDShared::HomeScene);
    }
    void step() { director_->drawScene(engine::kFrameSecondsFloat); }
    engine::Scene* sceneAfter(int frames) {
        for (int i = 0; i < frames; ++i) step();
        return director_->getRunningScene();
    }

    ZDShared* shared_ = ZDShared::getInstance();
    engine::Director* director_ = engine::Director::getInstance();
    int hudsCreated_ = 0;
    zdtest::LogCapture log_;
};

TEST_F(StartScene, OpensTheNamedSceneOnTheFrameAfterTheHomeScreen) {
    zd::openSceneAfterStart("Store");
    startUp();

    // One frame after home the running scene is the transition itself; the cast gives null if the
    // store were swapped in directly.
    auto* fade = dynamic_cast<engine::TransitionScene*>(sceneAfter(1));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getOutScene(), ZDShared::HomeScene);
    EXPECT_EQ(fade->getInScene(), ZDShared::StoreScene);
    // Forty frames, two thirds of a second, are enough for the fade to finish.
    EXPECT_EQ(sceneAfter(40), ZDShared::StoreScene);
    EXPECT_EQ(hudsCreated_, 1);
    EXPECT_FALSE(log_.contains("--scene"));
}

TEST_F(StartScene, TheRequestWaitsForTheHomeScreen) {
    zd::openSceneAfterStart("Store");
    engine::Scene* splash = SplashLayer::scene();
    director_->runWithScene(splash);
    // One frame short of the splash's full length, so the request must not have cut it short.
    EXPECT_EQ(sceneAfter(kSplashFrames - 1), splash);
    EXPECT_FALSE(log_.contains("--scene"));
}

TEST_F(StartScene, TheGameplayIsBuiltLikeAnyRun) {
    zd::openSceneAfterStart("GamePlay");
    startUp();
    EXPECT_EQ(sceneAfter(1), ZDShared::GameScene);
    // Rules out a match above between two null pointers. The gameplay is on the stage after one
    // frame, with no transition scene in between.
    EXPECT_NE(ZDShared::GameScene, nullptr);
}

TEST_F(StartScene, WithoutARequestTheRunStaysHome) {
    startUp();
    EXPECT_EQ(sceneAfter(60), ZDShared::HomeScene);
}

// All names run in one fixture, so the director is reset after each to give the next splash an
// empty stage. Even "Home" opens through a transition, which is why the running scene differs from
// HomeScene for each name. Names are case-sensitive: "store" is refused.
TEST_F(StartScene, EveryNamedScreenCanBeTheStart) {
    for (const char* name : {"Home", "Settings", "SelectPlane", "Store", "Missions", "Credits", "MysteryBox", "Dialog"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(zd::isSceneName(name));
        zd::openSceneAfterStart(name);
        startUp();
        EXPECT_NE(sceneAfter(1), ZDShared::HomeScene) << "a transition towards the screen";
        EXPECT_FALSE(log_.contains("--scene"));
        director_->reset();
    }
    EXPECT_FALSE(zd::isSceneName("store"));
    EXPECT_FALSE(zd::isSceneName(""));
}

TEST_F(StartScene, AnUnknownNameStaysOnTheHomeScreenWithOneLine) {
    for (const char* name : {"Nowhere", "StartWithHome", "store"}) {
        SCOPED_TRACE(name);
        hudsCreated_ = 0;
        zd::openSceneAfterStart(name);
        startUp();
        // Drops what the start-up printed, so the comparison below sees only the following 40
        // frames and also fails if the message is repeated.
        log_.lines.clear();
        EXPECT_EQ(sceneAfter(40), ZDShared::HomeScene);
        EXPECT_EQ(log_.lines, (std::vector<std::string>{"--scene: no scene named \"" + std::string(name) +
                                                        "\" to open; staying on the home screen"}));
        EXPECT_EQ(hudsCreated_, 1);
        director_->reset();
    }
}

}  // namespace
