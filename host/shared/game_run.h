#pragma once
// What one run of the game carries between its set-up and its frame loop, and the steps both
// loops share: bringing the core up, one host frame, and the end.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/design_frame.h"
#include "host/shared/app_lifecycle.h"
#include "host/shared/command_line.h"
#include "host/shared/frame_skipping_renderer.h"
#include "host/shared/run_plan.h"
#include "host/shared/scripted_player.h"
#include "host/shared/session_recorder.h"
#include "host/shared/touch_router.h"

namespace engine {
class Renderer;
}

namespace host {

using engine::kDesignHeight;
using engine::kDesignWidth;

struct GameRun {
    explicit GameRun(const Options& o, std::vector<ScriptedEvent> events)
        : options(o),
          lifecycle(touches),
          script(std::move(events), kDesignWidth, kDesignHeight),
          screenshots(o.screenshots),
          trees(o.treeDumps),
          length(RunLength::from(o)) {}

    // Game time: every host frame counts, also while the director is paused.
    double seconds() const { return static_cast<double>(frames) * kFrameSeconds; }

    // From now on every touch and life-cycle change, each menu key of the script, and each
    // full-screen toggle and key reported with recordFullscreenToggle and recordKey, goes to
    // `recorder` at the game time it reaches the game.
    void startRecording(std::unique_ptr<SessionRecorder> recorder);
    void recordFullscreenToggle();
    void recordKey(HostKey key);

    const Options& options;
    TouchRouter touches;
    AppLifecycle lifecycle;
    ScriptedPlayer script;
    ScreenshotTaker screenshots;
    TreeDumper trees;
    RunLength length;
    std::int64_t frames = 0;  // host frames done
    // In front of the loop's renderer from startCore to endCore: the director draws through it.
    std::unique_ptr<FrameSkippingRenderer> drawing;
    std::unique_ptr<SessionRecorder> recorder;  // null when the session is not recorded
};

// Hands the director `renderer` (kept until endCore), puts level paths on the game clock, lets
// the engine take the language from the platform's preferred locales, brings the core up with
// zd::onSurfaceReady and asks for the --scene screen.
void startCore(GameRun& run, engine::Renderer& renderer);
// One host frame: the scripted input due, the touches, one game frame of kFrameSeconds, then the
// pictures and tree listings due. An undrawn frame walks the scene without drawing it, so the
// game goes the same either way (a window catching up after a stall draws the last of its frames;
// a headless run draws the frames it saves). `toggleFullscreen` may be empty (headless).
void playFrame(GameRun& run, engine::Renderer& renderer, bool drawn, const std::function<void()>& toggleFullscreen);
// Ends the scenes and lets go of the renderer; logs the files the run ended too early for and
// completes the recording.
// Returns the exit status: 1 when a picture, a listing or the recording was not written.
int endCore(GameRun& run);

// The frame loops. Each sets up its renderer and audio, runs startCore, its frames and endCore.
int runHeadless(GameRun& run);
int runInWindow(GameRun& run);

}  // namespace host
