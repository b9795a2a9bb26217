#pragma once
// The airplane selection's own pictures: the open book the airplanes are leafed through in, the
// four colour swatches and their strip, the cost panel and the page-turn arrows.

#include "tools/content/output.h"

namespace content {

void makeSelectPlanePictures(Output& out);

}  // namespace content
