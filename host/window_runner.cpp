// The game in a window: the 480x320 frame scaled by a whole factor and letterboxed, a real-time
// frame clock, vsync and a sleep to hold 60 frames a second.

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "app/app_entry.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/sdl/sdl_mixer_audio.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/services/audio.h"
#include "host/game_run.h"
#include "host/window_input.h"

namespace host {
namespace {

constexpr int kDefaultWindowScale = 2;
constexpr double kTargetFrameSeconds = 1.0 / 60.0;
// A long stall (a breakpoint, a dragged window) must not throw the airplane across the course.
constexpr double kLongestFrameSeconds = 0.1;
// Longest wait of one background pass, so the loop still comes round about ten times a second when
// no event arrives.
constexpr Uint32 kBackgroundWaitMs = 100;

// Holds SDL's video and events for as long as it lives. runInWindow declares it first, so it is
// destroyed last, after the renderer and the window that need it. A failed start is not shut down.
struct SdlVideo {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// Called anew for every event, so the window size is current even when a resize sits in the same
// queue as a touch. The window size is in window units and the output size in pixels; the two can
// differ.
OutputMapping currentMapping(SDL_Window* window, const engine::SdlRenderer& renderer) {
    OutputMapping m;
    SDL_GetWindowSize(window, &m.windowWide, &m.windowHigh);
    m.outputWide = renderer.outputPixelsWide();
    m.outputHigh = renderer.outputPixelsHigh();
    m.designScale = renderer.designScale();
    m.originX = renderer.designOriginX();
    m.originY = renderer.designOriginY();
    return m;
}

// Reads the mode from the window itself and keeps no flag of its own, so there is no second state
// to fall out of step.
void toggleFullscreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log("WINDOW: full screen toggle failed: %s", SDL_GetError());
    }
}

double secondsSince(Uint64 start) {
    const auto ticks = static_cast<double>(SDL_GetPerformanceCounter() - start);
    return ticks / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int runInWindow(GameRun& run) {
    SdlVideo video;
    if (!video.ok) {
        engine::log("WINDOW: no display: %s (try --headless)", SDL_GetError());
        return 1;
    }
    const int scale = run.options.scale.value_or(kDefaultWindowScale);
    const int wide = static_cast<int>(kDesignWidth) * scale;
    const int high = static_cast<int>(kDesignHeight) * scale;
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
        "Zandrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, wide, high, SDL_WINDOW_RESIZABLE));
    if (!window) {
        engine::log("WINDOW: cannot open a window: %s", SDL_GetError());
        return 1;
    }
    // SDL reads this hint when a renderer is created, so it has to be set before createForWindow.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createForWindow(window.get(), false);
    // The second try flips the flag; the run gives up only when both tries bring no renderer.
    if (!renderer) renderer = engine::SdlRenderer::createForWindow(window.get(), true);
    if (!renderer) return 1;
    renderer->setCapturesFrames(run.screenshots.wanted());

    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    zd::onSurfaceReady(renderer->outputPixelsWide(), renderer->outputPixelsHigh());

    WindowInput input(run.touches, run.lifecycle, {kDesignWidth, kDesignHeight});
    const auto fullscreen = [&window] { toggleFullscreen(window.get()); };
    long frames = 0;
    double seconds = 0;
    Uint64 lastFrame = SDL_GetPerformanceCounter();
    for (;;) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.handle(event, currentMapping(window.get(), *renderer));
        // Quitting skips the rest of this frame but still goes through the teardown after the
        // loop.
        if (input.takeQuitRequest()) break;
        if (input.takeFullscreenToggle()) fullscreen();
        if (input.takeSurfaceLost()) zd::onSurfaceReady(renderer->outputPixelsWide(), renderer->outputPixelsHigh());

        // A stall of 2 s counts as 0.1 s. `seconds` adds up these cut steps, so the script and the
        // screenshots follow game time, which can lag behind the wall clock.
        const double dt = std::clamp(secondsSince(lastFrame), 0.0, kLongestFrameSeconds);
        // Restarted before the frame's work, so that the work and the sleep after it count in the
        // next step.
        lastFrame = SDL_GetPerformanceCounter();
        // Plays before dispatch() so that scripted touches can go out in the same frame.
        run.script.playDue(seconds, run.touches, run.lifecycle, fullscreen);
        run.touches.dispatch();
        zd::onFrame(dt);
        seconds += dt;
        ++frames;
        // Comes before the length check, so a screenshot due on the last frame is still taken.
        run.screenshots.takeDue(seconds, *renderer);
        if (run.length.reached(frames, seconds)) break;

        // Minimised or out of focus there is nothing to see: wait for events instead of spinning.
        if (run.lifecycle.inBackground()) {
            // With a null event SDL leaves what arrived in the queue, where the next pass polls
            // it.
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
            continue;
        }
        const double spent = secondsSince(frameStart);
        // The cast drops the fraction: after 10 ms of work 6.67 ms remain and the sleep asks for
        // 6.
        if (spent < kTargetFrameSeconds) SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - spent) * 1000));
    }
    const bool saved = run.screenshots.finish(seconds);

    director->reset();
    // The director must let go of the renderer before the unique_ptr destroys it on return.
    director->setRenderer(nullptr);
    engine::AudioEngine::shared().setBackend(nullptr);  // closes the sound device while SDL is up
    return saved ? 0 : 1;
}

}  // namespace host
