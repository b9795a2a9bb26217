#pragma once
// What one run of the game carries between its set-up and its frame loop.

#include "host/app_lifecycle.h"
#include "host/command_line.h"
#include "host/run_plan.h"
#include "host/scripted_player.h"
#include "host/touch_router.h"

namespace host {

inline constexpr float kDesignWidth = 480;
inline constexpr float kDesignHeight = 320;

struct GameRun {
    explicit GameRun(const Options& o, std::vector<ScriptedEvent> script)
        : options(o),
          lifecycle(touches),
          script(std::move(script), kDesignWidth, kDesignHeight),
          screenshots(o.screenshots),
          length(RunLength::from(o)) {}

    const Options& options;
    TouchRouter touches;
    AppLifecycle lifecycle;
    ScriptedPlayer script;
    ScreenshotTaker screenshots;
    RunLength length;
};

// The frame loops. Each sets up its renderer and audio, brings the core up with zd::onSurfaceReady
// and returns the exit status.
int runHeadless(GameRun& run);
int runInWindow(GameRun& run);

}  // namespace host
