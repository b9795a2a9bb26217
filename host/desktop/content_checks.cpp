/*
 * Sets the resource folder as the search path before each check, since a check does not go through
 * runGame, which sets it for a game run.
 */
#include "host/desktop/content_checks.h"

#include "engine/services/file_access.h"
#include "levels/level_check.h"
#include "scenes/scene_file_check.h"

namespace host {

int runCheckLevel(const std::string& file, const std::string& resources) {
    engine::FileAccess::shared().setSearchPaths({resources});
    return levels::checkLevelFile(file);
}

int runCheckScene(const std::string& file, const std::string& resources) {
    engine::FileAccess::shared().setSearchPaths({resources});
    return runSceneFileCheck(file);
}

}  // namespace host
