/*
 * Hands a level or scene file to its checker and returns the checker's status unchanged.
 */
#include "host/content_checks.h"

#include "engine/core/log.h"
#include "levels/level_check.h"
#include "scenes/scene_file_check.h"

namespace host {

int runCheckLevel(const std::string& file) { return levels::checkLevelFile(file); }

int runCheckScene(const std::string& file) { return runSceneFileCheck(file); }

}  // namespace host
