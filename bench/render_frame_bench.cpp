// One frame of a scene of 500 sprites, through the null renderer and SDL's software renderer
// off-screen, each drawn one by one and as one batch; and the same sprites upright and turned
// next to SDL's own copies of them on the same software renderer. Reported by the comparisons:
//   frame_ms   the scene's frame: the director's visit and the renderer's SDL calls
//   anchor_ms  a frame of SDL_RenderCopyF (upright) or SDL_RenderCopyExF (turned) of the same
//              picture to the same places, angles and opacities, one call a sprite
//   vs_anchor  frame_ms / anchor_ms, both timed in the same run, frame after frame; goals: at
//              most 1.5 upright, at most 1 turned
// With copies 0 the renderer draws every quad as triangles, for comparison.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "bench/bench_clock.h"
#include "engine/core/design_frame.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_batch.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

constexpr int kSprites = 500;
constexpr int kSide = 32;
constexpr std::uint8_t kTexel = 200;

engine::Texture2D* makeTexture() {
    engine::Image image{kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, kTexel)};
    return engine::Texture2D::createWithImage(std::move(image));
}

// Where sprite i goes: its middle in design points, its turn and its opacity.
struct Placement {
    float x, y, degrees;
    std::uint8_t opacity;
};

Placement placement(int i, bool turned) {
    return {static_cast<float>(i * 37 % 480), static_cast<float>(i * 53 % 320),
            turned ? static_cast<float>(i % 360) : 0.0f, static_cast<std::uint8_t>(128 + i % 128)};
}

engine::Scene* makeScene(bool batched, bool turned = true) {
    engine::Scene* scene = engine::Scene::create();
    engine::Texture2D* texture = makeTexture();
    engine::Node* parent = scene;
    if (batched) {
        parent = engine::SpriteBatch::createWithTexture(texture);
        scene->addChild(parent);
    }
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture, {{0, 0}, {kSide, kSide}});
        const Placement p = placement(i, turned);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.degrees);
        sprite->setOpacity(p.opacity);
        parent->addChild(sprite);
    }
    return scene;
}

void runFrames(benchmark::State& state, engine::Renderer& renderer, bool batched) {
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    director->runWithScene(makeScene(batched));
    director->drawScene(engine::kFrameSecondsFloat);  // scene switch and first texture upload
    for (auto _ : state) director->drawScene(engine::kFrameSecondsFloat);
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

// SDL's own calls for the same sprites: the picture in the software path's straight alpha, each
// sprite one copy with its opacity as the alpha mod.
class SdlCopyAnchor {
public:
    SdlCopyAnchor(SDL_Renderer* renderer, bool turned) : renderer_(renderer), turned_(turned) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        const Uint32 texel = Uint32{kTexel} << 24 | Uint32{kTexel} << 16 | Uint32{kTexel} << 8 | kTexel;
        const std::vector<Uint32> pixels(kSide * kSide, texel);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), kSide * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    ~SdlCopyAnchor() { SDL_DestroyTexture(texture_); }
    SdlCopyAnchor(const SdlCopyAnchor&) = delete;
    SdlCopyAnchor& operator=(const SdlCopyAnchor&) = delete;

    void drawFrame() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < kSprites; ++i) {
            const Placement p = placement(i, turned_);
            SDL_SetTextureAlphaMod(texture_, p.opacity);
            const SDL_FRect to{p.x - kSide / 2, engine::kDesignHeight - p.y - kSide / 2, kSide, kSide};
            if (turned_) {
                SDL_RenderCopyExF(renderer_, texture_, nullptr, &to, p.degrees, nullptr, SDL_FLIP_NONE);
            } else {
                SDL_RenderCopyF(renderer_, texture_, nullptr, &to);
            }
        }
        SDL_RenderPresent(renderer_);
    }

    bool valid() const { return texture_ != nullptr; }

private:
    SDL_Renderer* renderer_;  // the SdlRenderer's, which outlives the anchor
    SDL_Texture* texture_ = nullptr;
    bool turned_;
};

void BM_SpritesVersusSdlCopies(benchmark::State& state) {
    const bool turned = state.range(0) != 0;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(480, 320);
    if (!renderer) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    renderer->setCopiesQuads(state.range(1) != 0);
    SdlCopyAnchor anchor(renderer->sdlRenderer(), turned);
    if (!anchor.valid()) {
        state.SkipWithError("no SDL texture for the anchor");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    director->runWithScene(makeScene(false, turned));
    director->drawScene(engine::kFrameSecondsFloat);  // scene switch and first texture upload
    anchor.drawFrame();

    double frameSeconds = 0, anchorSeconds = 0;
    for (auto _ : state) {
        const double frame = benchgame::secondsOf([director] { director->drawScene(engine::kFrameSecondsFloat); });
        anchorSeconds += benchgame::secondsOf([&anchor] { anchor.drawFrame(); });
        frameSeconds += frame;
        state.SetIterationTime(frame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = 1e3 * frameSeconds / frames;
    state.counters["anchor_ms"] = 1e3 * anchorSeconds / frames;
    state.counters["vs_anchor"] = frameSeconds / anchorSeconds;
    director->reset();
}
BENCHMARK(BM_SpritesVersusSdlCopies)
    ->ArgNames({"turned", "copies"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
