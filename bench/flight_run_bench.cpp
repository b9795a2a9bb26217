// A seeded 60-second run of the game, headless and without drawing: with no renderer at all, as
// `zandrel --headless` runs when no screenshot is asked for (walk_scene 0), or with the scene
// walked by the null renderer, so the scenery layers scroll as on screen (walk_scene 1). From
// the end of the intro on, a scripted finger keeps the airplane high in the sky, over the targets.
// Reported:
//   tick_vs_box2d  time of the gameplay tick / time of the bare Box2D steps inside it (Box2D's own
//                  step timer, the same sub-steps of the same run); goal at most 1.25
//   x_realtime     60 s of game time / the wall time of the whole run, frames and timers included;
//                  goal 200 or more

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/services/host_services.h"
#include "app/zd_shared.h"
#include "engine/core/design_frame.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/touch.h"
#include "engine/services/file_access.h"
#include "gameplay/game_play.h"
#include "gameplay/zd_frame_steps.h"
#include "levels/lh_settings.h"
#include "screens/zd_scene_setup.h"
#include "tests/model/memory_app_bridge.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = engine::kFrameSecondsFloat;
constexpr int kRunFrames = 60 * 60;
constexpr int kFingerFromFrame = 11 * 60;
constexpr float kPressBelow = 300, kReleaseAbove = 420;  // points: above the targets, below the ceiling

struct RunTimes {
    double tickSeconds = 0;
    double box2dSeconds = 0;
    double wallSeconds = 0;
    int aliveFrames = 0;
};

void setUpGame(MemoryAppBridge& settings) {
    engine::FileAccess::shared().addSearchPath(ZD_RESOURCES_DIR);
    zd::installHostServices({&settings, nullptr});
    ZDInstallSceneHooks();
    ZDShared::getInstance();
    if (!ZDShared::gameButtonsLayer) {
        engine::Layer* hud = ZDShared::sceneHooks().createGameButtonsLayer();
        hud->retain();  // the game keeps its one HUD for the whole process
        ZDShared::gameButtonsLayer = hud;
    }
}

void touch(bool down) {
    engine::RefPtr<engine::Touch> finger = engine::Touch::create(1, {240, 160});
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (down) {
        dispatcher->touchesBegan({finger.get()});
    } else {
        dispatcher->touchesEnded({finger.get()});
    }
}

RunTimes flyOneRun(bool walkScene) {
    engine::Director* director = engine::Director::getInstance();
    engine::NullRenderer renderer;
    director->setRenderer(walkScene ? &renderer : nullptr);
    engine::setFixedSeed(1);

    RunTimes times;
    const Clock::time_point start = Clock::now();
    engine::Scene* scene = GamePlay::scene();
    ZDShared::GameScene = scene;
    director->runWithScene(scene);
    GamePlay* run = GamePlay::getLayer();
    run->stopTick();  // ticked by hand below, so it can be timed on its own
    engine::FixedFrameClock clock;
    bool fingerDown = false;

    for (int frame = 0; frame < kRunFrames; ++frame) {
        const bool alive = run->isAirplaneAlive();
        times.aliveFrames += alive ? 1 : 0;
        if (alive && frame >= kFingerFromFrame) {
            const float y = run->getLoader()->spriteWithUniqueName("airplane")->getPosition().y;
            if (!fingerDown && y < kPressBelow) touch(fingerDown = true);
            if (fingerDown && y > kReleaseAbove) touch(fingerDown = false);
        }

        const Clock::time_point tickStart = Clock::now();
        run->tick(kFrame);
        times.tickSeconds += std::chrono::duration<double>(Clock::now() - tickStart).count();
        // One sub-step a frame at 60 frames a second, so Box2D's timer of its last step is all of it.
        if (!levels::LHSettings::sharedInstance()->levelPaused) times.box2dSeconds += run->getWorld()->GetProfile().step / 1000.0;

        director->mainLoop(clock);
    }
    times.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    ZDShared::GameScene = nullptr;
    levels::LHSettings::sharedInstance()->levelPaused = false;
    director->reset();
    director->setRenderer(nullptr);
    engine::clearFixedSeed();
    return times;
}

void BM_FlightRunSixtySeconds(benchmark::State& state) {
    static MemoryAppBridge settings;
    engine::setLogSink([](std::string_view) {});  // the run's log lines are not what is measured
    setUpGame(settings);
    if (ZDFrameSteps(kFrame).count() != 1) {
        state.SkipWithError("a frame is no longer one world step; the Box2D timer would miss steps");
        return;
    }
    RunTimes total;
    for (auto _ : state) {
        const RunTimes times = flyOneRun(state.range(0) != 0);
        total.tickSeconds += times.tickSeconds;
        total.box2dSeconds += times.box2dSeconds;
        total.wallSeconds += times.wallSeconds;
        total.aliveFrames += times.aliveFrames;
    }
    engine::setLogSink(nullptr);
    const double runs = static_cast<double>(state.iterations());
    state.counters["tick_vs_box2d"] = total.tickSeconds / total.box2dSeconds;
    state.counters["x_realtime"] = runs * kRunFrames * kFrame / total.wallSeconds;
    state.counters["tick_us"] = 1e6 * total.tickSeconds / (runs * kRunFrames);
    state.counters["box2d_us"] = 1e6 * total.box2dSeconds / (runs * kRunFrames);
    state.counters["alive_s"] = total.aliveFrames * kFrame / runs;
}
BENCHMARK(BM_FlightRunSixtySeconds)->ArgName("walk_scene")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
