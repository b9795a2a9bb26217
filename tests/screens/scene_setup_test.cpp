// The game as built wires every part into the shell: after ZDInstallSceneHooks each hook the shell
// calls is set, so no screen, HUD, run or dialog is silently missing from a build.

#include <gtest/gtest.h>

#include "app/zd_shared.h"
#include "screens/zd_scene_setup.h"

namespace {

class SceneSetup : public testing::Test {
protected:
    void SetUp() override { saved_ = ZDShared::sceneHooks(); }
    void TearDown() override { ZDShared::sceneHooks() = saved_; }

    ZDSceneHooks saved_;
};

TEST_F(SceneSetup, EveryHookTheShellCallsIsFilled) {
    ZDInstallSceneHooks();
    const ZDSceneHooks& hooks = ZDShared::sceneHooks();
    EXPECT_EQ(hooks.registerScreenClasses.size(), 12u) << "the twelve screen classes";
    for (const auto& registerScreenClass : hooks.registerScreenClasses) EXPECT_TRUE(registerScreenClass);
    EXPECT_TRUE(hooks.createGameButtonsLayer);
    EXPECT_TRUE(hooks.createGamePlayScene);
    EXPECT_TRUE(hooks.configureDialog);
    // Layouts are read with SceneFileReader; the replacement reader is for tests only.
    EXPECT_FALSE(hooks.readSceneFile);
}

TEST_F(SceneSetup, InstallingTwiceRegistersEachScreenOnce) {
    ZDInstallSceneHooks();
    ZDInstallSceneHooks();
    EXPECT_EQ(ZDShared::sceneHooks().registerScreenClasses.size(), 12u);
}

}  // namespace
