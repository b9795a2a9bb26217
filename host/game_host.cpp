/*
 * Sets up one run of the game from its options and hands it to a frame loop. runGame points file
 * access at the assets, settles the random seed, starts either the SQLite or the Java services,
 * and installs the scene hooks. It then builds the GameRun with its script and optional recorder
 * and returns the loop's exit status; without services it returns 1 before any frame.
 */
#include "host/game_host.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/app_entry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/file_access.h"
#include "host/game_database.h"
#include "host/game_run.h"
#include "host/game_services.h"
#include "host/jni/java_services.h"
#include "host/web_link.h"
#include "screens/zd_scene_setup.h"

namespace host {
namespace {

void useAssets(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::log("ASSETS: %s not found; pictures, sounds and layouts will be missing",
                    engine::quotedPathForLog(folder).c_str());
    }
    // Set even when the folder is missing, so the run goes on without its assets.
    engine::FileAccess::shared().setSearchPaths({folder});
}

// A recorded session replays with its seed: without --seed it draws one from the clock and then
// keeps it fixed, as if it had been given. Returns the fixed seed, if any.
std::optional<long> seedRandomNumbers(const Options& options) {
    std::optional<long> seed = options.seed;
    if (!seed && !options.recordFile.empty()) seed = static_cast<long>(std::time(nullptr));
    if (seed) {
        engine::setFixedSeed(*seed);
    } else {
        // With no fixed seed, the C library's drand48 family starts from the current second.
        srand48(static_cast<long>(std::time(nullptr)));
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
    const std::optional<long> seed = seedRandomNumbers(options);

    const std::filesystem::path dataFolder =
        options.dataDir.empty() ? defaultDataFolder() : std::filesystem::path(options.dataDir);
    SqliteAppBridge::LinkOpener openLink = options.headless ? logLink : openWebLinkInBrowser;
    // Both are declared before the GameRun, so the services are destroyed after it.
    std::unique_ptr<GameServices> sqliteServices;
    std::unique_ptr<JavaServices> javaServices;
    if (options.javaHost) {
        javaServices = JavaServices::start(dataFolder);
    } else {
        sqliteServices = GameServices::start(dataFolder, std::move(openLink));
    }
    if (!sqliteServices && !javaServices) return 1;
    ZDInstallSceneHooks();

    std::vector<ScriptedEvent> script;
    if (!options.inputFile.empty()) script = loadScriptedInput(options.inputFile);
    GameRun run(options, std::move(script));
    if (!options.recordFile.empty()) {
        // The seed has a value here: seedRandomNumbers draws one whenever a record file is named.
        run.startRecording(
            std::make_unique<SessionRecorder>(options.recordFile, *seed, options.startScene, kDesignHeight));
    }
    return options.headless ? runHeadless(run) : runInWindow(run);
}

}  // namespace host
