// A seeded 60-second run of the game, headless. From the end of the intro on, a scripted finger
// keeps the airplane high in the sky, over the targets. Two paths:
//   headless     the headline: as `zandrel --headless` runs, the director drawing through the
//                host's frame-skipping renderer in front of the null renderer, so every frame
//                walks the scene (it moves the scenery layers) and draws none of it
//   no_renderer  the director without any renderer, which no run of the game does: the frame's
//                timers and actions without the scene walk, for comparison
// Reported, each of the run of median wall time:
//   x_realtime      60 s of game time / the wall time of the whole run, its opening included;
//                   goal 200 or more
//   frame_vs_box2d  time of the whole gameplay frame (the tick: course step, world steps, airplane,
//                   HUD; then the director's frame: timers, actions, scene walk) / time of the
//                   bare Box2D steps inside it (Box2D's own step timer, the same sub-steps of the
//                   same run); goal at most 2
//   tick_vs_box2d   the gameplay tick alone / the same Box2D steps; goal at most 1.25
//   frame_us, tick_us, box2d_us   the three, per frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/services/host_services.h"
#include "app/zd_shared.h"
#include "bench/bench_clock.h"
#include "engine/core/design_frame.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/touch.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/services/file_access.h"
#include "gameplay/game_play.h"
#include "gameplay/zd_frame_steps.h"
#include "host/shared/frame_skipping_renderer.h"
#include "levels/lh_settings.h"
#include "screens/zd_scene_setup.h"
#include "tests/model/memory_app_bridge.h"

namespace {

using benchgame::Clock;

constexpr float kFrame = engine::kFrameSecondsFloat;
constexpr int kRunFrames = 60 * 60;
constexpr int kFingerFromFrame = 11 * 60;
constexpr float kPressBelow = 300, kReleaseAbove = 420;  // points: above the targets, below the ceiling

struct RunTimes {
    double frameSeconds = 0;
    double tickSeconds = 0;
    double box2dSeconds = 0;
    double wallSeconds = 0;
    int aliveFrames = 0;
};

enum class RenderPath { Headless, NoRenderer };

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

// A new run of the game, ticked by hand by the caller, so the tick can be timed on its own.
GamePlay* openRun() {
    engine::Scene* scene = GamePlay::scene();
    ZDShared::GameScene = scene;
    engine::Director::getInstance()->runWithScene(scene);
    GamePlay* run = GamePlay::getLayer();
    run->stopTick();
    return run;
}

void closeRun() {
    ZDShared::GameScene = nullptr;
    levels::LHSettings::sharedInstance()->levelPaused = false;
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setRenderer(nullptr);
    engine::clearFixedSeed();
}

// From the end of the intro on, the finger keeps the airplane between two heights.
void steer(GamePlay* run, int frame, bool& fingerDown) {
    if (!run->isAirplaneAlive() || frame < kFingerFromFrame) return;
    const float y = run->getLoader()->spriteWithUniqueName("airplane")->getPosition().y;
    if (!fingerDown && y < kPressBelow) touch(fingerDown = true);
    if (fingerDown && y > kReleaseAbove) touch(fingerDown = false);
}

RunTimes flyOneRun(RenderPath path) {
    engine::Director* director = engine::Director::getInstance();
    engine::NullRenderer nothing;
    host::FrameSkippingRenderer headless(nothing);
    headless.setDrawing(false);
    director->setRenderer(path == RenderPath::Headless ? &headless : nullptr);
    engine::setFixedSeed(1);

    RunTimes times;
    const Clock::time_point start = Clock::now();
    GamePlay* run = openRun();
    engine::FixedFrameClock clock;
    bool fingerDown = false;

    for (int frame = 0; frame < kRunFrames; ++frame) {
        times.aliveFrames += run->isAirplaneAlive() ? 1 : 0;
        steer(run, frame, fingerDown);

        const Clock::time_point frameStart = Clock::now();
        run->tick(kFrame);
        times.tickSeconds += benchgame::secondsSince(frameStart);
        director->mainLoop(clock);
        times.frameSeconds += benchgame::secondsSince(frameStart);
        // One sub-step a frame at 60 frames a second, so Box2D's timer of its last step is all of it.
        if (!levels::LHSettings::sharedInstance()->levelPaused) times.box2dSeconds += run->getWorld()->GetProfile().step / 1000.0;
    }
    times.wallSeconds = benchgame::secondsSince(start);

    closeRun();
    return times;
}

void BM_FlightRunSixtySeconds(benchmark::State& state, RenderPath path) {
    static MemoryAppBridge settings;
    engine::setLogSink([](std::string_view) {});  // the run's log lines are not what is measured
    setUpGame(settings);
    if (ZDFrameSteps(kFrame).count() != 1) {
        state.SkipWithError("a frame is no longer one world step; the Box2D timer would miss steps");
        return;
    }
    std::vector<RunTimes> runs;
    for (auto _ : state) runs.push_back(flyOneRun(path));
    engine::setLogSink(nullptr);
    // The run of median wall time: the machine may be busy with other work during some runs.
    std::sort(runs.begin(), runs.end(), [](const RunTimes& a, const RunTimes& b) { return a.wallSeconds < b.wallSeconds; });
    const RunTimes& run = runs[runs.size() / 2];
    state.counters["x_realtime"] = kRunFrames * kFrame / run.wallSeconds;
    state.counters["frame_vs_box2d"] = run.frameSeconds / run.box2dSeconds;
    state.counters["tick_vs_box2d"] = run.tickSeconds / run.box2dSeconds;
    state.counters["frame_us"] = 1e6 * run.frameSeconds / kRunFrames;
    state.counters["tick_us"] = 1e6 * run.tickSeconds / kRunFrames;
    state.counters["box2d_us"] = 1e6 * run.box2dSeconds / kRunFrames;
    state.counters["alive_s"] = run.aliveFrames * kFrame;
}
// The headline first.
BENCHMARK_CAPTURE(BM_FlightRunSixtySeconds, headless, RenderPath::Headless)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK_CAPTURE(BM_FlightRunSixtySeconds, no_renderer, RenderPath::NoRenderer)->Unit(benchmark::kMillisecond)->Iterations(9);

// Frames of the same seeded run in flight — the tick, the HUD, the scenery layers and the course —
// drawn by SDL's software renderer off screen at 480 by 320, from second 15 on (the frames before
// walked undrawn, as a headless run does). One iteration is one frame. Reported:
//   Time      (ms a frame, the iteration's own time) the gameplay tick and the director's frame
//             with its drawing; goal under 4
//   draw_ms   the director's frame alone: actions, timers, the scene walk and the drawing
//   copies, rotated, fills, triangle_quads   quads a frame by the renderer's path
// With copies 0 the renderer draws every quad as triangles, for comparison.
void BM_FlightFrameDrawnBySoftware(benchmark::State& state) {
    static MemoryAppBridge settings;
    engine::setLogSink([](std::string_view) {});
    setUpGame(settings);
    std::unique_ptr<engine::SdlRenderer> software = engine::SdlRenderer::createOffscreen(480, 320);
    if (!software) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    software->setCopiesQuads(state.range(0) != 0);
    host::FrameSkippingRenderer renderer(*software);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    engine::setFixedSeed(1);
    GamePlay* run = openRun();
    engine::FixedFrameClock clock;
    bool fingerDown = false;
    int frame = 0;
    auto playFrame = [&] {
        steer(run, frame++, fingerDown);
        run->tick(kFrame);
        const Clock::time_point drawStart = Clock::now();
        director->mainLoop(clock);
        return benchgame::secondsSince(drawStart);
    };
    renderer.setDrawing(false);
    while (frame < 15 * 60) playFrame();
    renderer.setDrawing(true);
    playFrame();  // the pictures' first upload
    const engine::SdlRenderer::QuadCounts before = software->quadCounts();

    double drawSeconds = 0;
    int alive = 0;
    for (auto _ : state) {
        alive += run->isAirplaneAlive() ? 1 : 0;
        drawSeconds += playFrame();
    }
    const double frames = static_cast<double>(state.iterations());
    const engine::SdlRenderer::QuadCounts& after = software->quadCounts();
    state.counters["draw_ms"] = 1e3 * drawSeconds / frames;
    state.counters["alive"] = alive / frames;
    state.counters["copies"] = static_cast<double>(after.copies - before.copies) / frames;
    state.counters["rotated"] = static_cast<double>(after.rotatedCopies - before.rotatedCopies) / frames;
    state.counters["fills"] = static_cast<double>(after.fills - before.fills) / frames;
    state.counters["triangle_quads"] = static_cast<double>(after.triangles - before.triangles) / frames;

    closeRun();
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_FlightFrameDrawnBySoftware)->ArgName("copies")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
