#pragma once
// The page curl: the picture of a grid effect curls up from its bottom-right corner around a
// rolling cylinder and turns over to the left, showing its darkened back, until it has left the
// frame. The page-turn transition and the page-turn action both shape their grid with it.

#include "engine/scene/grid_effect.h"

namespace engine {

// Sets the corners and shading of `grid` for turn progress t: 0 is flat, 1 is turned away
// completely (nothing of the picture is left inside the frame).
void applyPageTurn(GridEffect& grid, float t);

}  // namespace engine
