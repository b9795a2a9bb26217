// Whole game sessions played one after another in one process, as the benchmarks play them: each
// in a game root of its own, so a session plays the same whatever ran before it in the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node_description.h"
#include "engine/scene/scene.h"
#include "engine/services/file_access.h"
#include "host/shared/game_run.h"
#include "host/shared/game_services.h"
#include "screens/zd_game_root.h"
#include "screens/zd_scene_setup.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

// A new player's session in this process, left alone from the start into a run for `frames`
// frames; the listing of the scene then on the stage.
std::string playSession(std::int64_t seed, int frames) {
    const zdtest::ScratchDir data;
    const zdtest::LogCapture quiet;
    const ZDGameRoot root;
    engine::FileAccess::shared().setSearchPaths({ZD_RESOURCES_DIR});
    engine::setFixedSeed(seed);
    std::unique_ptr<host::GameServices> services =
        host::GameServices::start(data.path(), [](const std::string&) { return true; });
    ZDInstallSceneHooks();
    host::Options options;
    options.headless = true;
    options.seed = seed;
    options.startScene = "GamePlay";
    options.dataDir = data.path().string();
    host::GameRun run(options, {});
    engine::NullRenderer renderer;
    host::startCore(run, renderer);
    for (int frame = 0; frame < frames; ++frame) host::playFrame(run, renderer, false, {});
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::string listing = scene ? engine::listNodeTree(*scene) : std::string();
    host::endCore(run);
    services.reset();
    engine::clearFixedSeed();
    return listing;
}

constexpr int kIntoTheRun = 12 * 60;  // the start-up, the home screen and a few seconds of flight

TEST(SessionsInOneProcess, ASessionPlaysTheSameAfterAnotherOne) {
    const std::string alone = playSession(3, kIntoTheRun);
    ASSERT_NE(alone.find("GamePlay"), std::string::npos) << alone;
    playSession(5, 2 * kIntoTheRun);  // another player's longer session first
    EXPECT_EQ(playSession(3, kIntoTheRun), alone);
}

}  // namespace
