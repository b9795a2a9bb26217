// A scripted player on twenty seeds: the whole game from its start, the run opened by name, and
// a finger that follows simple rules read from the run itself: press while the airplane is below
// row 2, let go above it, and go for the weathervane ahead (up to it or down to it) when there is
// one. Reported over the seeds:
//   median_s, min_s, max_s   flight time from the run's start to the crash; goal: median over 60 s
//   median_m                 distance flown (the HUD's counter)
//   ground, obstacle, other  how the runs ended: into the ground (fuel spent or glided down), into
//                            a fan, ball or fixed obstacle, or still flying at the limit
// Run: build/release/bench/zdbench --benchmark_filter=Bot

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/zd_shared.h"
#include "bench/game_session.h"
#include "gameplay/game_play.h"
#include "hud/zd_game_layer.h"
#include "levels/lh_sprite.h"
#include "model/zd_level_tags.h"

// The run's rows, as the course places things on them.
struct GamePlayFlightProbe {
    static float rowY(const GamePlay& run, int row) { return run.rowY(row); }
};

namespace {

constexpr int kSeeds = 20;
constexpr double kLongestFlightSeconds = 300;
constexpr double kHomeUpSeconds = 3.5;  // the splash and the home screen before the run opens
constexpr float kLookAhead = 480;      // points ahead of the airplane: one screen
const engine::Point kFinger{240, 160};

struct Flight {
    double seconds = 0;
    int distance = 0;
    std::string end;  // the crash's log line, or "" when still flying
};

// The height to keep: the weathervane ahead when there is one, else row 2.
float wantedHeight(GamePlay& run, engine::Point plane) {
    float wanted = GamePlayFlightProbe::rowY(run, 2);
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

Flight flyOnce(long seed, std::string& lastCrash) {
    benchgame::GameSession game(seed, "GamePlay");
    while (game.seconds() < kHomeUpSeconds || !GamePlay::getLayer()) game.frame();
    GamePlay* run = GamePlay::getLayer();
    levels::LHSprite* plane = run->getLoader()->spriteWithUniqueName("airplane");
    const double start = game.seconds();
    bool down = false;
    lastCrash.clear();
    while (run->isAirplaneAlive() && game.seconds() - start < kLongestFlightSeconds) {
        const bool climb = plane->getPosition().y < wantedHeight(*run, plane->getPosition());
        if (climb && !down) game.press(kFinger);
        if (!climb && down) game.lift(kFinger);
        down = climb;
        game.frame();
    }
    Flight flight;
    flight.seconds = game.seconds() - start;
    if (auto* hud = dynamic_cast<ZDGameLayer*>(ZDShared::gameButtonsLayer)) {
        flight.distance = hud->getDistanceScore()->getCurrentValue();
    }
    flight.end = run->isAirplaneAlive() ? "" : lastCrash;
    if (down) game.lift(kFinger);
    return flight;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

void BM_BotFlightTwentySeeds(benchmark::State& state) {
    std::string lastCrash;
    engine::setLogSink([&lastCrash](std::string_view line) {
        if (line.find("AIRPLANE->") != std::string_view::npos) lastCrash = std::string(line);
    });
    std::vector<double> seconds, metres;
    int ground = 0, obstacle = 0, other = 0;
    for (auto _ : state) {
        for (long seed = 1; seed <= kSeeds; ++seed) {
            const Flight f = flyOnce(seed, lastCrash);
            seconds.push_back(f.seconds);
            metres.push_back(f.distance);
            if (f.end.find("GROUND") != std::string::npos) ++ground;
            else if (!f.end.empty()) ++obstacle;
            else ++other;
        }
    }
    engine::setLogSink(nullptr);
    state.counters["median_s"] = median(seconds);
    state.counters["min_s"] = *std::min_element(seconds.begin(), seconds.end());
    state.counters["max_s"] = *std::max_element(seconds.begin(), seconds.end());
    state.counters["median_m"] = median(metres);
    state.counters["ground"] = ground;
    state.counters["obstacle"] = obstacle;
    state.counters["other"] = other;
}
BENCHMARK(BM_BotFlightTwentySeeds)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
