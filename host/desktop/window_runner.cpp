// The game in a window: the 480x320 frame scaled to the window (smoothly, or by whole steps with
// --scale-mode pixel) and letterboxed, drawn at the drawable's own pixels on a high-density
// screen. The game advances in the same fixed 1/60 s frames as headless, paced by real time
// (FramePacer); each display draws the last game frame it ran, with vsync, and sleeps while no
// frame is due.

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>

#include "app/app_entry.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_mixer_audio.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/services/audio.h"
#include "host/shared/frame_pacer.h"
#include "host/shared/game_run.h"
#include "host/shared/gamepad_input.h"
#include "host/desktop/window_icon.h"
#include "host/shared/window_input.h"

namespace host {
namespace {

constexpr int kDefaultWindowScale = 2;
constexpr Uint32 kBackgroundWaitMs = 100;

struct SdlVideo {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~SdlVideo() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

void toggleFullscreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::log("WINDOW: full screen toggle failed: %s", SDL_GetError());
    }
}

// SDL falls back to these when no display answers; a window there is seen by nobody while the
// game keeps a core busy. They are used only when SDL_VIDEODRIVER asks for them.
constexpr std::string_view kInvisibleVideoDrivers[] = {"offscreen", "dummy"};

bool showsNothingUnasked() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    return std::ranges::find(kInvisibleVideoDrivers, std::string_view(driver)) != std::end(kInvisibleVideoDrivers);
}

double steadySeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int runInWindow(GameRun& run) {
    SdlVideo video;
    if (!video.ok) {
        engine::log("WINDOW: no display: %s (try --headless)", SDL_GetError());
        return 1;
    }
    if (showsNothingUnasked()) {
        engine::logLine("WINDOW: no display (try --headless)");
        return 1;
    }
    const int scale = run.options.scale.value_or(kDefaultWindowScale);
    const int wide = static_cast<int>(kDesignWidth) * scale;
    const int high = static_cast<int>(kDesignHeight) * scale;
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
        "Zandrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, wide, high,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        engine::log("WINDOW: cannot open a window: %s", SDL_GetError());
        return 1;
    }
    setWindowIcon(window.get());
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createForWindow(window.get(), false);
    if (!renderer) renderer = engine::SdlRenderer::createForWindow(window.get(), true);
    if (!renderer) return 1;
    renderer->setScaleMode(run.options.scaleMode);
    renderer->setCapturesFrames(run.screenshots.wanted());

    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    startCore(run, *renderer);

    WindowInput input(run.touches, run.lifecycle, {kDesignWidth, kDesignHeight});
    GamepadInput gamepads(run.touches, run.lifecycle, {kDesignWidth, kDesignHeight});
    const auto recordKey = [&run](HostKey key) { run.recordKey(key); };
    input.setKeyObserver(recordKey);
    gamepads.setKeyObserver(recordKey);
    const auto fullscreen = [&window, &run] {
        run.recordFullscreenToggle();
        toggleFullscreen(window.get());
    };
    FramePacer pacer(steadySeconds());
    bool ended = false;
    while (!ended) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            input.handle(event, outputMapping(window.get(), *renderer));
            gamepads.handle(event);
        }
        if (input.takeQuitRequest()) break;
        if (input.takeFullscreenToggle()) fullscreen();
        if (input.takeSurfaceLost()) zd::onSurfaceReady(renderer->outputPixelsWide(), renderer->outputPixelsHigh());

        const int due = pacer.framesDue(steadySeconds());
        for (int frame = 1; frame <= due && !ended; ++frame) {
            playFrame(run, *renderer, frame == due, fullscreen);
            gamepads.advance(kFrameSeconds);
            ended = run.length.reached(run.frames, run.seconds());
        }

        // Minimised or out of focus there is nothing to see: wait for events instead of spinning.
        if (run.lifecycle.inBackground()) {
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
        } else if (due == 0) {
            SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>(pacer.secondsUntilNextFrame() * 1000)));
        }
    }
    const int status = endCore(run);
    engine::AudioEngine::shared().setBackend(nullptr);  // closes the sound device while SDL is up
    return status;
}

}  // namespace host
