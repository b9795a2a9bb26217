#pragma once
// Runs the game: sets up the services, the engine's backends and the core, then drives frames in a
// window or headless until the run ends. Returns the process exit status.

#include "host/shared/command_line.h"

namespace host {

int runGame(const Options& options);

}  // namespace host
