#pragma once
// The layout positions of a screen's nodes that slide in on every visit. Slide-ins run to where a
// node stands when they start, so a visit left in the middle of an entrance would move the next
// entrance's end point; putting every node back at its layout position first keeps it fixed.
//
// Threading: main thread only.

#include <utility>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}  // namespace engine

class LayoutPositions {
public:
    // Remembers where `node` stands now; nullptr is passed over.
    void keep(engine::Node* node);
    // Every kept node back where it was kept, its running actions stopped.
    void restore() const;

private:
    // Nodes of the screen's own tree, which outlives this record.
    std::vector<std::pair<engine::Node*, engine::Point>> positions_;
};
