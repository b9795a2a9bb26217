// zandrel: the desktop host of the game.

#include <cstdio>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/content_checks.h"
#include "host/game_host.h"

int main(int argc, char** argv) {
    // The program's own name in argv[0] is left out, so the parser sees only the arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const host::ParsedCommandLine parsed = host::parseCommandLine(args, ZD_DEFAULT_ASSETS);
    if (!parsed.ok()) {
        std::printf("zandrel: %s\n%s", parsed.error.c_str(), host::usageText().c_str());
        // A bad command line exits with 2, while asking for help exits with 0.
        return 2;
    }
    const host::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", host::usageText().c_str());
        return 0;
    }
    // Either check replaces the game run. If both files are given, only the level is checked.
    if (!options.checkLevelFile.empty()) return host::runCheckLevel(options.checkLevelFile, options.assetsDir);
    if (!options.checkSceneFile.empty()) return host::runCheckScene(options.checkSceneFile, options.assetsDir);
    return host::runGame(options);
}
