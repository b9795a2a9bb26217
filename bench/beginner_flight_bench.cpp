// A model of a new player on twenty seeds, ten runs in a row on each with the coins carried over
// (one game per seed, each run started again from the game-over window, mystery boxes opened on
// their screen as they come). The finger presses while the airplane is below row 2 and lets go
// above row 3, reacting 0.3 s late (it acts on where the airplane was 18 frames before), and each
// of the two heights is drawn afresh, ±30 points, at a run's start and after every press and every lift. It never aims
// at a pickup and never touches a button of the flight's HUD.
//
// The jitter comes from a generator of the model's own, seeded with the seed: drawing it from the
// game's generator would shift every draw of the course after the first press, so the same seed
// would no longer mean the same course for the model and the other players.
//
// Reported:
//   median_s, median_m      flight time from a run's start to its crash, and the distance flown
//   median_coins            coins banked by a run (the balance's rise over its game over)
//   seeds_good_by_run5      seeds whose balance covers the cheapest good after at most five runs
//   seeds_upgrade_by_run10  the same for the cheapest upgrade level, after at most ten runs
//   end_*                   how the runs ended (see bench/flight_figures.h)
// and, printed per seed, the run after which the cheapest good and the cheapest upgrade became
// affordable ("-" for not within the ten runs) and the balance after each run.
// Run: build/release/bench/zdbench --benchmark_filter=Beginner

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/zd_shared.h"
#include "bench/flight_figures.h"
#include "bench/game_session.h"
#include "engine/scene/director.h"
#include "model/zd_goods.h"
#include "model/zd_progress.h"

namespace {

constexpr int kSeeds = 20;
constexpr int kRunsPerSeed = 10;
constexpr int kGoodByRun = 5;
constexpr int kUpgradeByRun = 10;
constexpr double kLongestFlightSeconds = 300;
constexpr double kLongestWaitSeconds = 60;  // for the next run to start, through any screen between
constexpr double kBoxTouchSeconds = 1;      // a touch this often opens the mystery boxes
constexpr double kLookSeconds = 0.25;       // a look for a button this often: the run's scene is large
constexpr int kReactionFrames = 18;         // 0.3 s at 60 frames a second
constexpr float kJitter = 30;               // points, either way
constexpr int kPressBelowRow = 2;
constexpr int kLiftAboveRow = 3;
const engine::Point kFinger{240, 160};
const char* const kPlayAgainButtons[] = {"PausedGameLayer::touchContinueButton:",
                                         "PausedGameLayer::touchRestartButton:"};
const char* const kNoticeButton = "DialogGameLayer::touchContinueButton:";
const char* const kExitButton = "PausedGameLayer::touchExitButton:";

// The finger of a new player: two heights, each jittered, seen late.
class BeginnerFinger {
public:
    explicit BeginnerFinger(long seed) : jitter_(static_cast<std::uint32_t>(seed)) {}

    void startRun(const GamePlay& run) {
        run_ = &run;
        seen_.clear();
        down_ = false;
        pressBelow_ = jittered(kPressBelowRow);
        liftAbove_ = jittered(kLiftAboveRow);
    }

    // Whether the finger is down for the coming frame, from the height seen 0.3 s ago.
    bool decide(float planeY) {
        seen_.push_back(planeY);
        if (seen_.size() > kReactionFrames) seen_.pop_front();
        const float seen = seen_.front();
        if (!down_ && seen < pressBelow_) {
            down_ = true;
            pressBelow_ = jittered(kPressBelowRow);
        } else if (down_ && seen > liftAbove_) {
            down_ = false;
            liftAbove_ = jittered(kLiftAboveRow);
        }
        return down_;
    }

private:
    // The row's height plus a uniform jitter in [-30, 30], computed from the generator's raw
    // 32 bits so that every standard library draws the same.
    float jittered(int row) {
        const double unit = static_cast<double>(jitter_()) / std::numeric_limits<std::uint32_t>::max();
        return run_->rowY(row) + static_cast<float>((unit * 2 - 1) * kJitter);
    }

    std::mt19937 jitter_;
    const GamePlay* run_ = nullptr;  // the run in progress, kept alive by its scene; set before any draw
    std::deque<float> seen_;
    float pressBelow_ = 0;
    float liftAbove_ = 0;
    bool down_ = false;
};

GamePlay* liveRun() {
    GamePlay* run = GamePlay::getLayer();
    const engine::Scene* shown = engine::Director::getInstance()->getRunningScene();
    const bool onStage = shown && !shown->isTransition() && shown == ZDShared::GameScene;
    return onStage && run && run->isAirplaneAlive() ? run : nullptr;
}

// Plays frames until a run is on the stage with its airplane alive: taps the game-over window's
// play-again button, the mission notice's button, and touches the mystery boxes open. Null when
// none came within the wait.
GamePlay* waitForRun(benchgame::GameSession& game) {
    const double until = game.seconds() + kLongestWaitSeconds;
    double nextBoxTouch = 0, nextLook = 0;
    while (game.seconds() < until) {
        if (GamePlay* run = liveRun()) return run;
        const engine::Scene* shown = engine::Director::getInstance()->getRunningScene();
        if (shown && shown == ZDShared::MysteryScene) {
            if (game.seconds() >= nextBoxTouch) {
                game.press(kFinger);
                game.lift(kFinger);
                nextBoxTouch = game.seconds() + kBoxTouchSeconds;
            }
        } else if (game.seconds() >= nextLook) {
            nextLook = game.seconds() + kLookSeconds;
            if (!game.tap(kNoticeButton)) {
                for (const char* button : kPlayAgainButtons) {
                    if (game.tap(button)) break;
                }
            }
        }
        game.frame();
    }
    return nullptr;
}

benchflight::Flight fly(benchgame::GameSession& game, GamePlay& run, BeginnerFinger& finger,
                        benchflight::CrashLog& crashes) {
    finger.startRun(run);
    return benchflight::flyWhileAlive(game, run, crashes, kLongestFlightSeconds, kFinger,
                                      [&](engine::Point plane) { return finger.decide(plane.y); });
}

// Plays frames until the game over has banked the run (its window's buttons take touches).
void waitForGameOver(benchgame::GameSession& game) {
    const double until = game.seconds() + kLongestWaitSeconds;
    double nextLook = 0;
    while (game.seconds() < until) {
        if (game.seconds() >= nextLook) {
            nextLook = game.seconds() + kLookSeconds;
            const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            for (const char* button : kPlayAgainButtons) {
                if (scene && !scene->isTransition() && benchgame::shownButton(*scene, button)) return;
            }
        }
        game.frame();
    }
}

// Leaves the last game over by its exit button for the home screen, as the player closing the
// game would: the window freezes the run, and the next seed's game must not start frozen.
void leaveForHome(benchgame::GameSession& game) {
    const double until = game.seconds() + kLongestWaitSeconds;
    bool tapped = false;
    while (game.seconds() < until) {
        const engine::Scene* shown = engine::Director::getInstance()->getRunningScene();
        if (tapped && shown && !shown->isTransition() && shown == ZDShared::HomeScene) return;
        if (!tapped) tapped = game.tap(kExitButton);
        game.frame();
    }
}

int cheapestPrice(bool upgradesOnly) {
    int cheapest = std::numeric_limits<int>::max();
    for (const ZDGood& good : zd::allGoods()) {
        if (good.kind == ZDGoodKind::Bonus || (upgradesOnly && !good.isUpgrade())) continue;
        cheapest = std::min(cheapest, zd::priceForNextUnit(good, 0));
    }
    return cheapest;
}

struct SeedFigures {
    int goodAfterRun = 0;  // 0: not within the runs
    int upgradeAfterRun = 0;
    std::vector<int> balances;  // after each run
};

std::string runOrDash(int run) { return run ? std::to_string(run) : "-"; }

void BM_BeginnerTenRunsTwentySeeds(benchmark::State& state) {
    benchflight::CrashLog crashes;
    const int cheapestGood = cheapestPrice(false);
    const int cheapestUpgrade = cheapestPrice(true);
    std::vector<double> seconds, metres, coins;
    std::vector<SeedFigures> seeds;
    std::map<benchflight::EndCause, int> ends;
    for (auto _ : state) {
        for (long seed = 1; seed <= kSeeds; ++seed) {
            benchgame::GameSession game(seed, "GamePlay");
            BeginnerFinger finger(seed);
            SeedFigures figures;
            for (int runNumber = 1; runNumber <= kRunsPerSeed; ++runNumber) {
                GamePlay* run = waitForRun(game);
                if (!run) break;
                const int before = ZDProgress().coins().value;
                const benchflight::Flight flight = fly(game, *run, finger, crashes);
                waitForGameOver(game);
                const int balance = ZDProgress().coins().value;
                seconds.push_back(flight.seconds);
                metres.push_back(flight.distance);
                coins.push_back(balance - before);
                ++ends[flight.end];
                figures.balances.push_back(balance);
                if (!figures.goodAfterRun && balance >= cheapestGood) figures.goodAfterRun = runNumber;
                if (!figures.upgradeAfterRun && balance >= cheapestUpgrade) figures.upgradeAfterRun = runNumber;
            }
            leaveForHome(game);
            seeds.push_back(figures);
        }
    }
    std::printf("Beginner: cheapest good %d coins, cheapest upgrade %d coins\n", cheapestGood, cheapestUpgrade);
    std::printf("seed  good after run  upgrade after run  balance after each run\n");
    int goodInTime = 0, upgradeInTime = 0;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const SeedFigures& s = seeds[i];
        std::printf("%4zu  %14s  %17s ", i + 1, runOrDash(s.goodAfterRun).c_str(),
                    runOrDash(s.upgradeAfterRun).c_str());
        for (int balance : s.balances) std::printf(" %4d", balance);
        std::printf("\n");
        goodInTime += s.goodAfterRun && s.goodAfterRun <= kGoodByRun;
        upgradeInTime += s.upgradeAfterRun && s.upgradeAfterRun <= kUpgradeByRun;
    }
    state.counters["median_s"] = benchflight::median(seconds);
    state.counters["median_m"] = benchflight::median(metres);
    state.counters["median_coins"] = benchflight::median(coins);
    state.counters["seeds_good_by_run5"] = goodInTime;
    state.counters["seeds_upgrade_by_run10"] = upgradeInTime;
    state.counters["runs"] = static_cast<double>(seconds.size());
    benchflight::countEnds(state, ends);
}
BENCHMARK(BM_BeginnerTenRunsTwentySeeds)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
