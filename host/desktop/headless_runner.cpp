// Headless: no window and no sound device, a fixed 1/60 s a frame. Pictures are drawn by SDL's
// software renderer off screen when screenshots are asked for, in the frames they are saved from
// only; every other frame walks the scene without drawing it.

#include <cstdint>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/null_renderer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/services/audio.h"
#include "host/shared/game_run.h"

namespace host {

int runHeadless(GameRun& run) {
    const int scale = run.options.scale.value_or(1);
    const int wide = static_cast<int>(kDesignWidth) * scale;
    const int high = static_cast<int>(kDesignHeight) * scale;

    std::unique_ptr<engine::Renderer> renderer;
    if (run.screenshots.wanted()) {
        renderer = engine::SdlRenderer::createOffscreen(wide, high);
        if (!renderer) engine::logLine("HEADLESS: no software renderer; screenshots will be missing");
    }
    if (!renderer) renderer = std::make_unique<engine::NullRenderer>(wide, high);
    engine::AudioEngine::shared().setBackend(nullptr);  // records, plays nothing

    startCore(run, *renderer);
    const std::int64_t frames = run.length.headlessFrames();
    while (run.frames < frames) playFrame(run, *renderer, false, {});
    engine::log("HEADLESS: ran %lld frames (%.3f s of game time)", static_cast<long long>(run.frames), run.seconds());
    return endCore(run);
}

}  // namespace host
