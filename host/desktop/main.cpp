// zandrel: the desktop host of the game.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/native_files.h"
#include "host/shared/command_line.h"
#include "host/desktop/content_checks.h"
#include "host/desktop/game_host.h"
#include "host/desktop/installed_files.h"
#include "screens/zd_game_root.h"

namespace {

int run(const std::vector<std::string>& args) {
    const host::ParsedCommandLine parsed = host::parseCommandLine(args, engine::pathText(host::resourceFolder()));
    if (!parsed.ok()) {
        std::fprintf(stderr, "zandrel: %s\n%s", parsed.error.c_str(), host::usageText().c_str());
        return 2;
    }
    const host::Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", host::usageText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("zandrel %s\n", ZD_VERSION);
        return 0;
    }
    // Before anything else: every part of the game lives in it, and goes with it after the run.
    const ZDGameRoot root;
    if (!options.checkLevelFile.empty()) return host::runCheckLevel(options.checkLevelFile, options.assetsDir);
    if (!options.checkSceneFile.empty()) return host::runCheckScene(options.checkSceneFile, options.assetsDir);
    return host::runGame(options);
}

}  // namespace

int main(int argc, char** argv) {
    host::writeStandardStreamsAsBytes();
    const int status = run(host::programArguments(argc, argv));
    engine::flushLog();  // a line repeated up to the end still gets its count
    return status;
}
