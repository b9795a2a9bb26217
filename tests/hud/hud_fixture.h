#pragma once
// HUD tests run in a fresh running scene over the generated resources, with the game's singleton
// built against an in-memory settings store (so the control layout can be chosen per test).

#include <gtest/gtest.h>

#include <string>

#include "app/zd_shared.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch.h"
#include "levels/lh_settings.h"
#include "tests/model/memory_app_bridge.h"

namespace hudtest {

// A 100 by 60 picture written for the tests, beside the generated resources.
inline constexpr const char* kButtonPicture = "hud_test_button_100x60.png";

MemoryAppBridge& settingsStore();

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZDShared::setSettingsControlsID(1);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->drawScene(1.0f / 60.0f);
        ASSERT_TRUE(scene->isRunning());
    }

    void TearDown() override {
        ZDShared::GameScene = nullptr;
        levels::LHSettings::sharedInstance()->levelPaused = false;
        director()->reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Frames of the headless 1/60 s clock.
    static void runFrames(int frames) {
        engine::FixedFrameClock clock;
        for (int i = 0; i < frames; ++i) director()->mainLoop(clock);
    }

    // One touch at a point in view coordinates (origin top left), as the host sends it.
    static void touchDown(engine::Point view) { dispatch(view, &engine::TouchDispatcher::touchesBegan); }
    static void touchUp(engine::Point view) { dispatch(view, &engine::TouchDispatcher::touchesEnded); }
    static void tap(engine::Point view) {
        touchDown(view);
        touchUp(view);
    }

    engine::Scene* scene = nullptr;

private:
    static void dispatch(engine::Point view, void (engine::TouchDispatcher::*phase)(const std::vector<engine::Touch*>&)) {
        engine::RefPtr<engine::Touch> touch = engine::Touch::create(1, view);
        (director()->getTouchDispatcher()->*phase)({touch.get()});
    }
};

}  // namespace hudtest
