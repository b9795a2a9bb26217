/*
 * Prepares a run from the parsed options and hands it to the headless or the window loop. Assets
 * and seed come first, then one of two service sets, the scene hooks, the script and the recorder.
 * The services are locals of runGame declared before the GameRun, so they outlive it and stay up
 * for the whole loop.
 */
#include "host/desktop/game_host.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/app_entry.h"
#include "engine/core/log.h"
#include "engine/core/native_files.h"
#include "engine/core/random.h"
#include "engine/services/file_access.h"
#include "host/shared/game_database.h"
#include "host/shared/game_run.h"
#include "host/shared/game_services.h"
#include "host/desktop/java_host.h"
#include "host/shared/web_link.h"
#include "screens/zd_scene_setup.h"

namespace host {
namespace {

void useAssets(const std::string& folder) {
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined counts as missing, and
    // the run goes on after the log line.
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::log("ASSETS: %s not found; pictures, sounds and layouts will be missing",
                    engine::quotedPathForLog(folder).c_str());
    }
    engine::FileAccess::shared().setSearchPaths({folder});
}

// A recorded session replays with its seed: without --seed it draws one from the clock and then
// keeps it fixed, as if it had been given. Returns the fixed seed, if any.
std::optional<std::int64_t> seedRandomNumbers(const Options& options) {
    std::optional<std::int64_t> seed = options.seed;
    // The clock counts whole seconds, so two recordings begun in the same second share a seed.
    if (!seed && !options.recordFile.empty()) seed = static_cast<std::int64_t>(std::time(nullptr));
    if (seed) {
        engine::setFixedSeed(*seed);
    } else {
        engine::seedRandom(static_cast<std::int64_t>(std::time(nullptr)));
    }
    return seed;
}

// Headless runs never start a browser; the link is logged instead.
bool logLink(const std::string& url) {
    engine::log("OPEN-URL: %s", printableLink(url).c_str());
    return true;
}

}  // namespace

int runGame(const Options& options) {
    useAssets(options.assetsDir);
    const std::optional<std::int64_t> seed = seedRandomNumbers(options);

    const std::filesystem::path dataFolder =
        options.dataDir.empty() ? defaultDataFolder() : engine::pathFromText(options.dataDir);
    SqliteAppBridge::LinkOpener openLink = options.headless ? logLink : openWebLinkInBrowser;
    std::unique_ptr<GameServices> sqliteServices;
    std::unique_ptr<JavaHost> javaServices;
    // Just one of the two pointers is filled. The link opener goes to the SQLite services alone.
    if (options.javaHost) {
        javaServices = startJavaHost(dataFolder);
    } else {
        sqliteServices = GameServices::start(dataFolder, std::move(openLink));
    }
    // Without services the run ends here with status 1, before hooks are installed or input is
    // read.
    if (!sqliteServices && !javaServices) return 1;
    ZDInstallSceneHooks();

    std::vector<ScriptedEvent> script;
    if (!options.inputFile.empty()) script = loadScriptedInput(options.inputFile);
    GameRun run(options, std::move(script));
    // The seed has a value here, because seedRandomNumbers draws one whenever a record file is
    // named. The recorder thus stores the seed the run really uses.
    if (!options.recordFile.empty()) {
        run.startRecording(
            std::make_unique<SessionRecorder>(options.recordFile, *seed, options.startScene, kDesignHeight));
    }
    return options.headless ? runHeadless(run) : runInWindow(run);
}

}  // namespace host
