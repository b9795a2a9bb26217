// The game's start as a player waits for it. Reported:
//   BM_ProcessToSplashFirstFrame  the game run as its own process with `--headless --frames 1`:
//                                 process start, the data folder, the first frame (the splash's)
//                                 and the exit; nothing is drawn, so no picture is decoded;
//                                 goal 150 ms
//   BM_SplashFirstFrameInProcess  the same from inside the process: services, start-up and the
//                                 first frame, drawn through SDL's software renderer off screen
//                                 (the splash's pictures decoded and uploaded)
//   BM_AfterSplashToHomeFirstFrame every frame after the splash's first up to the home screen's
//                                 first frame, the splash's idle frames included, drawn through
//                                 SDL's software renderer off screen, so the pictures drawn are
//                                 decoded and uploaded when first drawn as in a player's window;
//                                 goal 100 ms. home_ms is the mean over the iterations; each has
//                                 a new renderer, so it decodes and uploads what it draws again.
//                                 cold_home_ms is the first iteration in the process, as a
//                                 player's start is: on top of that, every picture file read and
//                                 checked for the first time and every process-wide cache filled
//                                 (unless a benchmark before it in the process filled them).
//                                 busiest_ms is the longest frame (the screens built), at
//                                 busiest_at_s of game time; home_at_s when the home shows.
//                                 after_splash_ms (mean) and cold_after_splash_ms (first
//                                 iteration) count only the frames from the splash's end on:
//                                 the screens built and the home screen's first frame drawn,
//                                 without the idle frames the splash is shown for
//   BM_EveryLayoutFileRead        every layout file of the game read into its screen, as the
//                                 start-up and the first opens do; goal under 10 ms together
// Run: build/release/bench/zdbench --benchmark_filter='Splash|Layout'

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>

#include "app/splash_layer.h"
#include "app/zd_shared.h"
#include "bench/bench_clock.h"
#include "bench/game_session.h"
#include "engine/core/ref.h"
#include "scenes/scene_file_reader.h"

extern char** environ;

namespace {

using benchgame::Clock;

double millisecondsSince(Clock::time_point start) { return 1e3 * benchgame::secondsSince(start); }

constexpr double kLongestStartSeconds = 6.0;

void BM_ProcessToSplashFirstFrame(benchmark::State& state) {
    const std::string game = (std::filesystem::path(ZD_RESOURCES_DIR).parent_path() / "zandrel").string();
    char pattern[] = "/tmp/zd-start-bench-XXXXXX";
    const std::string data = std::string(::mkdtemp(pattern)) + "/data";
    for (auto _ : state) {
        std::vector<std::string> args = {game, "--headless", "--frames", "1", "--seed", "1", "--data-dir", data};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("cannot run " + game).c_str());
            break;
        }
    }
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
}
BENCHMARK(BM_ProcessToSplashFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SplashFirstFrameInProcess(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    for (auto _ : state) {
        auto game = std::make_unique<benchgame::GameSession>(1, "", benchgame::Drawing::Software);
        if (!game->drawsPixels()) {
            state.SkipWithError("no SDL software renderer");
            break;
        }
        game->frame();
        state.PauseTiming();  // the session's end is not the start
        game.reset();
        state.ResumeTiming();
    }
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_SplashFirstFrameInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

bool homeShown() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->isTransition() && scene == ZDShared::HomeScene;
}

void BM_AfterSplashToHomeFirstFrame(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    double homeMs = 0, busiestMs = 0, busiestAt = 0, shownAt = 0, coldHomeMs = -1;
    double afterSplashMs = 0, coldAfterSplashMs = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<benchgame::GameSession>(1, "", benchgame::Drawing::Software);
        if (!game->drawsPixels()) {
            state.SkipWithError("no SDL software renderer");
            break;
        }
        game->frame();  // the splash's first frame; what follows it is measured
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        double splashEndedMs = 0;
        while (!homeShown() && game->seconds() < kLongestStartSeconds) {
            const Clock::time_point frameStart = Clock::now();
            game->frame();
            const double ms = millisecondsSince(frameStart);
            if (game->seconds() >= SplashLayer::kSplashSeconds) splashEndedMs += ms;
            if (ms > busiestMs) {
                busiestMs = ms;
                busiestAt = game->seconds();
            }
        }
        shownAt = game->seconds();
        const double tookMs = millisecondsSince(start);
        if (coldHomeMs < 0) coldHomeMs = tookMs;
        if (coldAfterSplashMs < 0) coldAfterSplashMs = splashEndedMs;
        homeMs += tookMs;
        afterSplashMs += splashEndedMs;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    engine::setLogSink(nullptr);
    state.counters["home_ms"] = homeMs / static_cast<double>(state.iterations());
    state.counters["cold_home_ms"] = coldHomeMs;
    state.counters["after_splash_ms"] = afterSplashMs / static_cast<double>(state.iterations());
    state.counters["cold_after_splash_ms"] = coldAfterSplashMs;
    state.counters["busiest_ms"] = busiestMs;
    state.counters["busiest_at_s"] = busiestAt;
    state.counters["home_at_s"] = shownAt;
}
BENCHMARK(BM_AfterSplashToHomeFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EveryLayoutFileRead(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    benchgame::GameSession game(1, "");  // the screen classes registered, the pictures cached
    while (game.seconds() < kLongestStartSeconds && !homeShown()) game.frame();
    const char* layouts[] = {"HomeLayer.ccb",      "SettingsLayer.ccb",  "StoreLayer.ccb",    "CreditsLayer.ccb",
                             "MissionsLayer.ccb",  "MysteryLayer.ccb",   "SelectPlaneLayer.ccb", "DialogGameLayer.ccb",
                             "PausedGameLayer.ccb", "SelectLevelLayer.ccb", "HelpLayer.ccb",   "ChallengeLayer.ccb"};
    int built = 0;
    for (auto _ : state) {
        for (const char* layout : layouts) {
            engine::Node* layer = SceneFileReader::nodeGraphFromFile(layout);
            built += layer ? 1 : 0;
        }
        state.PauseTiming();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    engine::setLogSink(nullptr);
    state.counters["layouts"] = static_cast<double>(built) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EveryLayoutFileRead)->Unit(benchmark::kMillisecond);

}  // namespace
