#pragma once
// The mystery-box screen's pictures: the box in three parts that fly apart, and the cloud it sits on.

#include "tools/content/output.h"

namespace content {

void makeMysteryPictures(Output& out);

}  // namespace content
