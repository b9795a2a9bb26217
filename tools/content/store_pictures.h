#pragma once
// The store's own pictures: the open goods row, tall enough for the description under the
// product, and the buy button with room for its caption.

#include "tools/content/output.h"

namespace content {

void makeStorePictures(Output& out);

}  // namespace content
