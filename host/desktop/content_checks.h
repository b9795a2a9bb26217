#pragma once
// Content checks run from the command line: read one file, report what is wrong with it, exit.
// They return the process exit status: 0 clean, 1 built with warnings, 2 nothing read
// (engine/core/content_check.h).

#include <string>

namespace host {

// Pictures and fonts are looked for in the file's own folder first, then in `resources` (the
// game's resource folder), as the game would find them.
int runCheckLevel(const std::string& file, const std::string& resources);
int runCheckScene(const std::string& file, const std::string& resources);

}  // namespace host
