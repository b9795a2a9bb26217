// Reading and building a level of a few hundred sprites with bodies, shapes and joints.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/box2d_adapter.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/file_access.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_dictionary.h"

namespace {

const std::string kFolder = std::string(ZD_TEST_DATA_DIR) + "/levels/fixtures";
constexpr const char* kLevel = "many_sprites.plhs";

// The empty sink swallows log lines, so writing them out doesn't weigh on the timings;
// setLogSink(nullptr) ends the silence after the loop.
void quiet() { engine::setLogSink([](std::string_view) {}); }

void BM_ReadLevelFile(benchmark::State& state) {
    std::ifstream in(kFolder + "/" + kLevel, std::ios::binary);
    // The file is read once, before the loop, so disk access stays out of the timing. The extra
    // parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        // Reading consumes the stream, so each iteration needs a new one over the same text.
        std::istringstream stream(text);
        levels::LHDictionary root(stream);
        benchmark::DoNotOptimize(root.count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLevelFile)->Unit(benchmark::kMillisecond);

void BM_LoadAndBuildLevel(benchmark::State& state) {
    quiet();
    engine::FileAccess::shared().setSearchPaths({kFolder});
    for (auto _ : state) {
        engine::physics::World world({0.0f, -10.0f});
        engine::Layer* layer = engine::Layer::create();
        layer->retain();
        auto* loader = new levels::LandhavenLoader(kLevel);
        loader->addObjectsToWorld(world.get(), layer);
        benchmark::DoNotOptimize(world->GetBodyCount());
        // The loader goes first, then the layer, then whatever the pool still holds. The world is
        // destroyed last, at the closing brace, so the teardown is timed too.
        loader->release();
        layer->release();
        engine::AutoreleasePool::shared().drain();
    }
    engine::Director::getInstance()->reset();
    engine::setLogSink(nullptr);
}
BENCHMARK(BM_LoadAndBuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace
