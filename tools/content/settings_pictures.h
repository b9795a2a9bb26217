#pragma once
// The pictures of the settings and credits screens: the button that steps a setting on and the
// link to the maker's other game.

#include "tools/content/output.h"

namespace content {

void makeSettingsPictures(Output& out);

}  // namespace content
