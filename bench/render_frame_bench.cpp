// One frame of a scene of 500 sprites, through the null renderer and SDL's software renderer
// off-screen, each drawn one by one and as one batch.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_batch.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

constexpr int kSprites = 500;

engine::Texture2D* makeTexture() {
    engine::Image image{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 200)};
    return engine::Texture2D::createWithImage(std::move(image));
}

engine::Scene* makeScene(bool batched) {
    engine::Scene* scene = engine::Scene::create();
    engine::Texture2D* texture = makeTexture();
    engine::Node* parent = scene;
    if (batched) {
        parent = engine::SpriteBatch::createWithTexture(texture);
        scene->addChild(parent);
    }
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, {{0, 0}, {32, 32}});
        sprite->setPosition(static_cast<float>(i * 37 % 480), static_cast<float>(i * 53 % 320));
        sprite->setRotation(static_cast<float>(i % 360));
        sprite->setOpacity(static_cast<std::uint8_t>(128 + i % 128));
        parent->addChild(sprite);
    }
    return scene;
}

void runFrames(benchmark::State& state, engine::Renderer& renderer, bool batched) {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    director->runWithScene(makeScene(batched));
    director->drawScene(1.0f / 60.0f);  // scene switch and first texture upload
    for (auto _ : state) director->drawScene(1.0f / 60.0f);
    state.counters["triangles/frame"] =
        static_cast<double>(renderer.stats().triangles) / static_cast<double>(renderer.stats().frames);
    director->reset();
}

void BM_FrameNullRenderer(benchmark::State& state) {
    engine::NullRenderer renderer;
    runFrames(state, renderer, state.range(0) != 0);
}
BENCHMARK(BM_FrameNullRenderer)->ArgName("batched")->Arg(0)->Arg(1);

void BM_FrameSdlSoftwareOffscreen(benchmark::State& state) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(480, 320);
    if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    runFrames(state, *renderer, state.range(0) != 0);
}
BENCHMARK(BM_FrameSdlSoftwareOffscreen)->ArgName("batched")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
