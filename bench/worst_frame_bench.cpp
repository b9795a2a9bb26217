// The frames a player can feel: a new player's whole loop drawn at 2x (960 x 640) by SDL's software
// renderer off screen, as a headless screenshot run draws, every frame timed on its own (the whole
// frame: the touches, the game's update, the drawing and the present). The loop: the splash, the
// home screen, the store with a purchase (the purse filled first, as a bought coin pack would), a
// run (the help a new player sees first, then a flight with short climbs) to its game-over window,
// home, the settings with a language switch, the airplane selection and home again. The game is a
// new one (a game root of its own), so the splash has every screen to build and every picture is
// decoded anew; run on its own, nothing of the process is warm either, as at a player's start.
//
// Reported per phase (`PHASE_median_ms`, `PHASE_p99_ms`, `PHASE_max_ms`, and `PHASE_max_at_s`, the
// game time at the end of the longest frame); a phase holds the frames from the touch that leads
// into it up to the touch that leads out, so a screen change belongs to the screen it leads to:
//   splash    every frame after the splash's first up to the home screen's first
//   home      the home screen, each time it is up
//   store     the store's entrance, a row's purchase and the way back
//   run       the help, the flight and the game-over window
//   settings  the settings' entrance and the language switch
//   planes    the airplane selection's entrance and a colour chosen
// and first_frame_ms, the splash's first frame (the start-up itself, in no phase).
// Goal: every phase's max_ms at most 8 ms, half the 16.7 ms frame.
// Run: build/release/bench/zdbench --benchmark_filter=WorstFrame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/zd_shared.h"
#include "bench/bench_clock.h"
#include "bench/game_session.h"
#include "model/zd_progress.h"

namespace {

constexpr int kScale = 2;
constexpr long kSeed = 1;
constexpr int kPurseFill = 1000;
constexpr double kLookAround = 1.0;         // seconds spent on a screen once it is up
constexpr double kLongestWait = 10.0;       // for a button to show
constexpr double kLongestRun = 120.0;       // a run left to glide ends well within this
constexpr double kClimbEvery = 0.7, kClimbHold = 0.3, kClimbingFor = 30.0;
const engine::Point kFinger{240, 160};

enum PhaseId { kSplash, kHome, kStore, kRun, kSettings, kPlanes, kPhaseCount };
const char* const kPhaseNames[kPhaseCount] = {"splash", "home", "store", "run", "settings", "planes"};

// The frames of one loop, timed one by one, in the phase they were played in.
class TimedLoop {
public:
    explicit TimedLoop(benchgame::GameSession& game) : game_(game) {}

    void enter(PhaseId phase) { phase_ = phase; }

    void frame() {
        const double ms = 1e3 * benchgame::secondsOf([this] { game_.frame(); });
        Phase& phase = phases_[phase_];
        phase.frameMs.push_back(ms);
        if (ms >= phase.longestMs) {
            phase.longestMs = ms;
            phase.longestAt = game_.seconds();
        }
    }
    void playFor(double seconds) {
        const double until = game_.seconds() + seconds;
        while (game_.seconds() < until) frame();
    }
    // Plays frames until the button whose callback is `selector` shows on a settled screen, then
    // taps it; false when it did not show within the wait.
    bool tapWhenShown(const std::string& selector) {
        const double until = game_.seconds() + kLongestWait;
        while (!game_.tap(selector)) {
            if (game_.seconds() > until) return false;
            frame();
        }
        return true;
    }
    bool shows(const std::string& selector) const {
        const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->isTransition() && benchgame::shownButton(*scene, selector).has_value();
    }

    benchgame::GameSession& game() { return game_; }
    struct Phase {
        std::vector<double> frameMs;
        double longestMs = 0, longestAt = 0;
    };
    const std::array<Phase, kPhaseCount>& phases() const { return phases_; }

private:
    benchgame::GameSession& game_;
    PhaseId phase_ = kSplash;
    std::array<Phase, kPhaseCount> phases_;
};

bool homeShown() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->isTransition() && scene == ZDShared::HomeScene;
}

bool playSplash(TimedLoop& loop) {
    loop.enter(kSplash);
    const double until = loop.game().seconds() + kLongestWait;
    while (!homeShown()) {
        if (loop.game().seconds() > until) return false;
        loop.frame();
    }
    loop.enter(kHome);
    loop.playFor(kLookAround);
    return true;
}

// As a bought coin pack would, once the first start has seeded the player's data; false when the
// inventory refuses.
bool fillPurse() { return !ZDProgress().creditCoins(kPurseFill).has_value(); }

// A screen opened from home, one thing done there, and back home.
struct ScreenVisit {
    const char* openButton;
    PhaseId phase;
    const char* actionButton;
    const char* backButton;
};

const ScreenVisit kStoreVisit{"HomeLayer::touchStoreButton:", kStore, "buyMenuItem", "StoreLayer::touchBackButton:"};
const ScreenVisit kSettingsVisit{"HomeLayer::touchSettingsButton:", kSettings, "SettingsLayer::touchSetting2Button:",
                                 "SettingsLayer::touchBackButton:"};
const ScreenVisit kPlanesVisit{"HomeLayer::touchPlanesButton:", kPlanes, "SelectPlaneLayer::touchColor2Button:",
                               "SelectPlaneLayer::touchBackButton:"};

bool visit(TimedLoop& loop, const ScreenVisit& screen) {
    if (!loop.tapWhenShown(screen.openButton)) return false;
    loop.enter(screen.phase);
    if (!loop.tapWhenShown(screen.actionButton)) return false;
    loop.playFor(kLookAround);
    if (!loop.tapWhenShown(screen.backButton)) return false;
    loop.enter(kHome);
    loop.playFor(kLookAround);
    return true;
}

// From the home screen: the help a new player is shown first, the run with short climbs, and the
// game-over window's way home.
bool runToGameOver(TimedLoop& loop) {
    if (!loop.tapWhenShown("HomeLayer::touchPlayButton:")) return false;
    loop.enter(kRun);
    if (!loop.tapWhenShown("HelpLayer::touchNextButton:")) return false;
    benchgame::GameSession& game = loop.game();
    const double start = game.seconds();
    const double end = start + kLongestRun;
    bool down = false;
    while (!loop.shows("PausedGameLayer::touchExitButton:")) {
        if (game.seconds() > end) return false;
        const double flying = game.seconds() - start;
        const bool climb = flying < kClimbingFor && std::fmod(flying, kClimbEvery) < kClimbHold;
        if (climb && !down) game.press(kFinger);
        if (!climb && down) game.lift(kFinger);
        down = climb;
        loop.frame();
    }
    if (down) game.lift(kFinger);
    loop.playFor(kLookAround);
    if (!loop.tapWhenShown("PausedGameLayer::touchExitButton:")) return false;
    loop.enter(kHome);
    const double until = game.seconds() + kLongestWait;
    while (!homeShown()) {
        if (game.seconds() > until) return false;
        loop.frame();
    }
    loop.playFor(kLookAround);
    return true;
}

// The frame at fraction `q` of the sorted frames (nearest rank).
double quantile(std::vector<double> sorted, double q) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void BM_WorstFrame(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    std::array<TimedLoop::Phase, kPhaseCount> phases;
    double firstFrameMs = 0;
    for (auto _ : state) {
        benchgame::GameSession game(kSeed, "", benchgame::Drawing::Software, kScale);
        if (!game.drawsPixels()) {
            state.SkipWithError("no SDL software renderer");
            break;
        }
        firstFrameMs = 1e3 * benchgame::secondsOf([&game] { game.frame(); });
        TimedLoop loop(game);
        const bool played = playSplash(loop) && fillPurse() && visit(loop, kStoreVisit) && runToGameOver(loop) &&
                            visit(loop, kSettingsVisit) && visit(loop, kPlanesVisit);
        if (!played) {
            state.SkipWithError("the loop lost its way: a button did not show");
            break;
        }
        phases = loop.phases();
    }
    engine::setLogSink(nullptr);
    for (int id = 0; id < kPhaseCount; ++id) {
        const TimedLoop::Phase& phase = phases[id];
        const std::string prefix = kPhaseNames[id];
        state.counters[prefix + "_median_ms"] = quantile(phase.frameMs, 0.5);
        state.counters[prefix + "_p99_ms"] = quantile(phase.frameMs, 0.99);
        state.counters[prefix + "_max_ms"] = phase.longestMs;
        state.counters[prefix + "_max_at_s"] = phase.longestAt;
    }
    state.counters["first_frame_ms"] = firstFrameMs;
}
BENCHMARK(BM_WorstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
