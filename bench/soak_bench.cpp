// A thousand runs in one process, as a player who never stops: each run flown to its game-over
// window and continued into the next (an opened mystery box leads home and into the next run).
// Reported at the game-over window of run 10 and of the last run:
//   rss_mb_10, rss_mb_last   resident memory of the process; goal: less than 2 MB apart
//   refs_10, refs_last       engine objects alive (nodes, actions, textures, ...); goal: equal
//   textures_*, bodies_*     pictures in the cache and bodies in the run's world
//   nodes_*                  nodes in the running scene's tree
// Run: build/release/bench/zdbench --benchmark_filter=Soak

#include <benchmark/benchmark.h>

#include "bench/game_session.h"
#include "engine/core/ref.h"
#include "engine/render/texture_cache.h"
#include "gameplay/game_play.h"

namespace {

constexpr int kRuns = 1000;
constexpr int kEarlyRun = 10;
// A run left alone glides down within half a minute; a minute more means it is stuck.
constexpr double kLongestRunSeconds = 90;
// After a tap the screen change and the next screen's entrance take about this many frames.
constexpr int kSettleFrames = 90;

struct Census {
    double rssMb = 0;
    double refs = 0, textures = 0, bodies = 0, nodes = 0;
};

int nodesBelow(const engine::Node& node) {
    int count = 1;
    for (const engine::Node* child : node.getChildren()) count += nodesBelow(*child);
    return count;
}

Census census() {
    Census c;
    c.rssMb = static_cast<double>(benchgame::residentBytes()) / (1024.0 * 1024.0);
    c.refs = static_cast<double>(engine::Ref::liveCount());
    c.textures = static_cast<double>(engine::TextureCache::getInstance()->textureCount());
    if (GamePlay* run = GamePlay::getLayer()) c.bodies = run->getWorld()->GetBodyCount();
    if (const engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) c.nodes = nodesBelow(*scene);
    return c;
}

void settle(benchgame::GameSession& game) {
    for (int i = 0; i < kSettleFrames; ++i) game.frame();
}

// Plays frames until the game-over window can be continued; false when it never comes.
bool flyToGameOver(benchgame::GameSession& game) {
    const double end = game.seconds() + kLongestRunSeconds;
    while (game.seconds() < end) {
        game.frame();
        if (benchgame::shownButton(*engine::Director::getInstance()->getRunningScene(),
                                   "PausedGameLayer::touchContinueButton:")) {
            return true;
        }
        // A box collected the run before opens first; its way back leads home, and home to a run.
        if (game.tap("MysteryLayer::touchBackButton:") || game.tap("HomeLayer::touchPlayButton:")) settle(game);
    }
    return false;
}

void BM_SoakThousandRuns(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    Census early, last;
    for (auto _ : state) {
        benchgame::GameSession game(1, "GamePlay");
        for (int run = 1; run <= kRuns; ++run) {
            if (!flyToGameOver(game)) {
                state.SkipWithError(("run " + std::to_string(run) + " never reached its game-over window").c_str());
                break;
            }
            if (run == kEarlyRun) early = census();
            if (run == kRuns) last = census();
            game.tap("PausedGameLayer::touchContinueButton:");
            settle(game);
        }
    }
    engine::setLogSink(nullptr);
    state.counters["rss_mb_10"] = early.rssMb;
    state.counters["rss_mb_last"] = last.rssMb;
    state.counters["refs_10"] = early.refs;
    state.counters["refs_last"] = last.refs;
    state.counters["textures_10"] = early.textures;
    state.counters["textures_last"] = last.textures;
    state.counters["bodies_10"] = early.bodies;
    state.counters["bodies_last"] = last.bodies;
    state.counters["nodes_10"] = early.nodes;
    state.counters["nodes_last"] = last.nodes;
}
BENCHMARK(BM_SoakThousandRuns)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
