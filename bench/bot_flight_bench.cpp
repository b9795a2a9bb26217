// A scripted player on twenty seeds: the whole game from its start, the run opened by name, and
// a finger that follows simple rules read from the run itself: press while the airplane is below
// row 2, let go above it, and go for the weathervane ahead (up to it or down to it) when there is
// one. Reported over the seeds:
//   median_s, min_s, max_s   flight time from the run's start to the crash; goal: median over 60 s
//   median_m                 distance flown (the run's count the HUD shows)
//   median_coins             coins collected in the run
//   end_*                    how the runs ended (see bench/flight_figures.h), end_flying for a
//                            run still flying at the limit
// Run: build/release/bench/zdbench --benchmark_filter=Bot

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

#include "bench/flight_figures.h"
#include "bench/game_session.h"
#include "gameplay/game_play.h"
#include "levels/lh_sprite.h"
#include "model/zd_level_tags.h"

namespace {

constexpr int kSeeds = 20;
constexpr double kLongestFlightSeconds = 300;
constexpr double kHomeUpSeconds = 3.5;  // the splash and the home screen before the run opens
constexpr float kLookAhead = 480;      // points ahead of the airplane: one screen
const engine::Point kFinger{240, 160};

// The height to keep: the weathervane ahead when there is one, else row 2.
float wantedHeight(GamePlay& run, engine::Point plane) {
    float wanted = run.rowY(2);
    float nearest = kLookAhead;
    for (levels::LHSprite* vane : run.getLoader()->spritesWithTag(WHEATERVANE)) {
        const float ahead = vane->getPosition().x - plane.x;
        if (ahead > 0 && ahead < nearest) {
            nearest = ahead;
            wanted = vane->getPosition().y;
        }
    }
    return wanted;
}

benchflight::Flight flyOnce(long seed, benchflight::CrashLog& crashes) {
    benchgame::GameSession game(seed, "GamePlay");
    while (game.seconds() < kHomeUpSeconds || !GamePlay::getLayer()) game.frame();
    GamePlay* run = GamePlay::getLayer();
    return benchflight::flyWhileAlive(game, *run, crashes, kLongestFlightSeconds, kFinger,
                                      [&](engine::Point plane) { return plane.y < wantedHeight(*run, plane); });
}

void BM_BotFlightTwentySeeds(benchmark::State& state) {
    benchflight::CrashLog crashes;
    std::vector<double> seconds, metres, coins;
    std::map<benchflight::EndCause, int> ends;
    for (auto _ : state) {
        for (long seed = 1; seed <= kSeeds; ++seed) {
            const benchflight::Flight f = flyOnce(seed, crashes);
            seconds.push_back(f.seconds);
            metres.push_back(f.distance);
            coins.push_back(f.coins);
            ++ends[f.end];
        }
    }
    state.counters["median_s"] = benchflight::median(seconds);
    state.counters["min_s"] = *std::min_element(seconds.begin(), seconds.end());
    state.counters["max_s"] = *std::max_element(seconds.begin(), seconds.end());
    state.counters["median_m"] = benchflight::median(metres);
    state.counters["median_coins"] = benchflight::median(coins);
    benchflight::countEnds(state, ends);
}
BENCHMARK(BM_BotFlightTwentySeeds)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
