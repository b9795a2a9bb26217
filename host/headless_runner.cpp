// Headless: no window and no sound device, a fixed 1/60 s a frame. Pictures are drawn by SDL's
// software renderer off screen when screenshots are asked for, else nothing is drawn at all.

#include <memory>

#include "app/app_entry.h"
#include "engine/core/log.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/services/audio.h"
#include "host/game_run.h"
#include "levels/lh_path_node.h"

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

    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    // Level paths follow the clock; headless, that clock is game time so runs repeat exactly.
    levels::LHPathNode::setClock([director] { return director->getElapsedSeconds(); });
    zd::onSurfaceReady(renderer->outputPixelsWide(), renderer->outputPixelsHigh());

    const long frames = run.length.headlessFrames();
    double seconds = 0;
    for (long frame = 1; frame <= frames; ++frame) {
        run.script.playDue(seconds, run.touches, run.lifecycle, {});
        run.touches.dispatch();
        zd::onFrame(kHeadlessFrameSeconds);
        seconds = frame * kHeadlessFrameSeconds;
        run.screenshots.takeDue(seconds, *renderer);
    }
    engine::log("HEADLESS: ran %ld frames (%.3f s of game time)", frames, seconds);
    const bool saved = run.screenshots.finish(seconds);

    director->reset();
    director->setRenderer(nullptr);
    levels::LHPathNode::setClock(nullptr);
    return saved ? 0 : 1;
}

}  // namespace host
