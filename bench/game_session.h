#pragma once
// The whole game in this process, as `zandrel --headless --scene GamePlay` runs it: the start-up,
// the splash, the home screen and the runs, on a fresh data folder and a fixed 1/60 s a frame,
// drawn with nothing (sizes only) or, when asked, through SDL's software renderer off screen, as a
// screenshot run draws: then the pictures are decoded and uploaded when first drawn, as a player's
// window does. Benchmarks play it through the host's own frame step and touches, and read the
// running flight directly.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/node_description.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/services/file_access.h"
#include "host/shared/game_run.h"
#include "host/shared/game_services.h"
#include "screens/zd_game_root.h"
#include "screens/zd_scene_setup.h"

namespace benchgame {

// Resident memory of this process, in bytes.
inline long residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// The centre (view points, origin top left) of the first shown, enabled node below `node` whose
// callback is `selector`.
inline std::optional<engine::Point> shownButton(const engine::Node& node, const std::string& selector) {
    if (!node.isVisible()) return std::nullopt;
    engine::NodeDescription d;
    node.describe(d);
    if (!d.disabled && d.selector == selector) {
        return engine::Point{d.box.origin.x + d.box.size.width / 2,
                             engine::kDesignHeight - (d.box.origin.y + d.box.size.height / 2)};
    }
    for (const engine::Node* child : node.getChildren()) {
        if (auto found = shownButton(*child, selector)) return found;
    }
    return std::nullopt;
}

enum class Drawing { Nothing, Software };

class GameSession {
public:
    // A new player (fresh data folder) whose game opens `startScene` once the home screen is up,
    // drawn (when drawing) at `scale` times 480 x 320 pixels.
    GameSession(long seed, const std::string& startScene, Drawing drawing = Drawing::Nothing, int scale = 1)
        : renderer_(makeRenderer(drawing, scale)) {
        char pattern[] = "/tmp/zd-bench-XXXXXX";
        folder_ = ::mkdtemp(pattern) ? pattern : "/tmp/zd-bench";
        options_.headless = true;
        options_.seed = seed;
        options_.startScene = startScene;
        options_.dataDir = (std::filesystem::path(folder_) / "data").string();
        engine::FileAccess::shared().setSearchPaths({ZD_RESOURCES_DIR});
        engine::setFixedSeed(seed);
        services_ = host::GameServices::start(options_.dataDir, [](const std::string&) { return true; });
        ZDInstallSceneHooks();
        run_ = std::make_unique<host::GameRun>(options_, std::vector<host::ScriptedEvent>{});
        host::startCore(*run_, *renderer_);
    }
    ~GameSession() {
        host::endCore(*run_);
        run_.reset();
        services_.reset();
        engine::clearFixedSeed();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Drawn through the renderer when drawing with pixels; walked only (as a headless run without
    // screenshots) otherwise.
    void frame() { host::playFrame(*run_, *renderer_, renderer_->takesPixels(), {}); }
    double seconds() const { return run_->seconds(); }
    // False when the software renderer asked for could not be made (the frames draw nothing).
    bool drawsPixels() const { return renderer_->takesPixels(); }

    // Taps the shown button whose callback is `selector`; false when none is shown.
    bool tap(const std::string& selector) {
        const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->isTransition()) return false;
        const std::optional<engine::Point> at = shownButton(*scene, selector);
        if (!at) return false;
        run_->touches.began(kBenchTouch, *at);
        run_->touches.ended(kBenchTouch, *at);
        return true;
    }
    void press(engine::Point viewPoint) { run_->touches.began(kBenchTouch, viewPoint); }
    void lift(engine::Point viewPoint) { run_->touches.ended(kBenchTouch, viewPoint); }

private:
    static constexpr int kBenchTouch = 1;

    static std::unique_ptr<engine::Renderer> makeRenderer(Drawing drawing, int scale) {
        const int wide = static_cast<int>(engine::kDesignWidth) * scale;
        const int high = static_cast<int>(engine::kDesignHeight) * scale;
        std::unique_ptr<engine::Renderer> renderer;
        if (drawing == Drawing::Software) renderer = engine::SdlRenderer::createOffscreen(wide, high);
        if (!renderer) renderer = std::make_unique<engine::NullRenderer>(wide, high);
        return renderer;
    }

    // First: every part of the game is this session's own, so nothing of an earlier session is left.
    ZDGameRoot root_;
    std::string folder_;
    host::Options options_;
    std::unique_ptr<engine::Renderer> renderer_;  // outlives the run drawn with it
    std::unique_ptr<host::GameServices> services_;
    std::unique_ptr<host::GameRun> run_;
};

}  // namespace benchgame
