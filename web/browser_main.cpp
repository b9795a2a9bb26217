// zandrel in a browser page: the game as the desktop plays it, with the host's shared parts (the
// services over SQLite, the run plan, the touches and the fixed-step frame pacer), driven by the
// page's frame callback instead of a loop of its own. Drawing goes through SDL's accelerated
// renderer (WebGL); the mouse, every finger and the keys come through SDL as on the desktop.
//
// The page (page/index.html) sizes the canvas on the screen, at the picture's shape; the canvas's
// pixels are a whole multiple of the design frame, so the picture fills it, and the page scales it
// to its size. The resources are preloaded into the page's file system with the page, the data
// folder is kept in the browser's storage (browser_page.h). The page passes its `seed` and `scene`
// parameters on as the options of the same names.

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_entry.h"
#include "engine/core/design_frame.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/director.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/node_description.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_mixer_audio.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/services/audio.h"
#include "engine/services/file_access.h"
#include "host/shared/command_line.h"
#include "host/shared/frame_pacer.h"
#include "host/shared/game_run.h"
#include "host/shared/game_services.h"
#include "host/shared/web_link.h"
#include "host/shared/window_input.h"
#include "screens/zd_game_root.h"
#include "screens/zd_scene_setup.h"
#include "web/browser_page.h"

namespace web {
namespace {

// The player's data folder in the page's file system, kept in the browser's storage.
constexpr const char* kDataFolder = "/zandrel";
constexpr const char* kCanvas = "#canvas";
// The canvas never has more pixels than this many times the design frame's, whatever the screen.
constexpr int kMaxCanvasScale = 4;

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

double nowSeconds() { return emscripten_get_now() / 1000.0; }

// The smallest whole multiple of the design frame that covers the canvas as the screen shows it.
int wantedCanvasScale() {
    double cssWide = 0;
    double cssHigh = 0;
    emscripten_get_element_css_size(kCanvas, &cssWide, &cssHigh);
    const double pixelsHigh = cssHigh * emscripten_get_device_pixel_ratio();
    // A hair below a whole multiple is that multiple, not the next one up.
    const int scale = static_cast<int>(std::ceil(pixelsHigh / engine::kDesignHeight - 0.01));
    return std::clamp(scale, 1, kMaxCanvasScale);
}

class BrowserGame {
public:
    explicit BrowserGame(host::Options options) : options_(std::move(options)), run_(options_, {}) {}

    // Services, window, renderer, sound and the core, once the data folder is read back.
    bool start();
    // One call of the page's frame callback: the input, the game frames due, the storage.
    void frame();

private:
    void fitCanvas();

    const host::Options options_;
    std::unique_ptr<host::GameServices> services_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    host::GameRun run_;  // keeps a reference to options_
    std::optional<host::WindowInput> input_;
    std::optional<host::FramePacer> pacer_;
};

bool BrowserGame::start() {
    // The data folder has no shared memory for a write-ahead log; a rollback journal leaves the
    // database whole in its one file after every commit, which is what the storage copies.
    services_ = host::GameServices::start(kDataFolder, host::openWebLinkInBrowser,
                                          host::DatabaseJournal::RollbackJournal);
    if (!services_) return false;
    ZDInstallSceneHooks();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log("PAGE: no video: %s", SDL_GetError());
        return false;
    }
    const int scale = wantedCanvasScale();
    window_.reset(SDL_CreateWindow("Zandrel", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   static_cast<int>(engine::kDesignWidth) * scale,
                                   static_cast<int>(engine::kDesignHeight) * scale, 0));
    if (!window_) {
        engine::log("PAGE: no canvas to draw on: %s", SDL_GetError());
        return false;
    }
    renderer_ = engine::SdlRenderer::createForWindow(window_.get(), false);
    // A browser without WebGL still has the canvas's 2-D drawing, which SDL's software renderer uses.
    if (!renderer_) renderer_ = engine::SdlRenderer::createForWindow(window_.get(), true);
    if (!renderer_) return false;
    // The browser lets sound out only after the player's first touch; the page resumes it then.
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
    host::startCore(run_, *renderer_);
    input_.emplace(run_.touches, run_.lifecycle, engine::kDesignSize);
    pacer_.emplace(nowSeconds());
    zd_page_started();
    return true;
}

void BrowserGame::fitCanvas() {
    const int scale = wantedCanvasScale();
    const int wide = static_cast<int>(engine::kDesignWidth) * scale;
    const int high = static_cast<int>(engine::kDesignHeight) * scale;
    int nowWide = 0;
    int nowHigh = 0;
    SDL_GetWindowSize(window_.get(), &nowWide, &nowHigh);
    if (nowWide != wide || nowHigh != high) SDL_SetWindowSize(window_.get(), wide, high);
}

void BrowserGame::frame() {
    fitCanvas();
    SDL_Event event;
    while (SDL_PollEvent(&event)) input_->handle(event, host::outputMapping(window_.get(), *renderer_));
    // Full screen and closing are the browser's own (F11, the tab); a lost WebGL context is not.
    if (input_->takeSurfaceLost()) zd::onSurfaceReady(renderer_->outputPixelsWide(), renderer_->outputPixelsHigh());

    const int due = pacer_->framesDue(nowSeconds());
    for (int frame = 1; frame <= due; ++frame) host::playFrame(run_, *renderer_, frame == due, {});
    zd_storage_write_back();
}

// Both live as long as the page; the root, holding every part of the game, is made first and goes last.
std::unique_ptr<ZDGameRoot> theRoot;
std::unique_ptr<BrowserGame> theGame;

void runFrame(void* game) { static_cast<BrowserGame*>(game)->frame(); }

void storageReady(void* game) {
    if (!static_cast<BrowserGame*>(game)->start()) {
        engine::logLine("PAGE: the game could not start");
        return;
    }
    // 0: at the browser's own frame rate, each call spending the time since the last in frames.
    emscripten_set_main_loop_arg(runFrame, game, 0, false);
}

host::Options optionsFromPage(const std::vector<std::string>& args) {
    const host::ParsedCommandLine parsed = host::parseCommandLine(args, ZD_WEB_ASSETS_FOLDER);
    if (parsed.ok()) return parsed.options;
    engine::log("PAGE: %s; playing without the page's options", parsed.error.c_str());
    return host::parseCommandLine({}, ZD_WEB_ASSETS_FOLDER).options;
}

}  // namespace
}  // namespace web

// The running scene's node tree (engine/scene/node_description.h), for whoever drives the page: a
// test finds its buttons there. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zd_web_node_tree() {
    static std::string listing;
    const engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    listing = scene ? engine::listNodeTree(*scene, director->getKeyFocus()->focused()) : std::string();
    return listing.c_str();
}

int main(int argc, char** argv) {
    web::theRoot = std::make_unique<ZDGameRoot>();
    const host::Options options = web::optionsFromPage(std::vector<std::string>(argv + 1, argv + argc));
    engine::FileAccess::shared().setSearchPaths({options.assetsDir});
    if (options.seed) {
        engine::setFixedSeed(*options.seed);
    } else {
        engine::reseedFromClockUnlessFixed();
    }
    web::theGame = std::make_unique<web::BrowserGame>(options);
    zd_storage_open(web::kDataFolder, web::storageReady, web::theGame.get());
    return 0;  // the page stays: the frame callback goes on once the storage is read back
}
