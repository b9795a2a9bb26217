#pragma once
// Where a scrolling list on a screen is wholly seen: between the see-through bars its layout puts
// along the bottom and the top edge (colour layers as wide as the screen). A row the player
// opens is scrolled into this band.
//
// Threading: main thread only. Failure: a screen without a bar at an edge gives that edge itself.

namespace engine {
class Node;
}  // namespace engine

struct ListBand {
    float bottom = 0;
    float top = 0;

    // In `screen`'s own space, from its direct children.
    static ListBand of(const engine::Node& screen);
};
