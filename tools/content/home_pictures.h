#pragma once
// The pictures of the home screen and of the level selection.

#include "tools/content/output.h"

namespace content {

void makeHomePictures(Output& out);

}  // namespace content
