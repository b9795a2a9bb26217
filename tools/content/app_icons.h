#pragma once
// The game's icon: the home screen's yellow paper dart flying over a round sky-blue paper badge
// with the logo's rays. Written at the sizes of the desktop's icon themes and once into the
// resource folder for the window.

#include <string>

#include "tools/content/output.h"

namespace content {

// The window's picture (engine::kAppIconFile) into `resources`.
void makeWindowIcon(Output& resources);

// `themeFolder`/SIZExSIZE/apps/`name`.png for each size of the hicolor theme. False, with a
// message, when a file cannot be written.
bool writeThemeIcons(const std::string& themeFolder, const std::string& name);

}  // namespace content
