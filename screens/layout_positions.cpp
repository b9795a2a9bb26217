/*
 * Keeps pairs of node and position, and puts each node back only after stopping its actions.
 */
#include "screens/layout_positions.h"

#include "engine/scene/node.h"

void LayoutPositions::keep(engine::Node* node) {
    if (node) positions_.emplace_back(node, node->getPosition());
}

void LayoutPositions::restore() const {
    for (const auto& [node, position] : positions_) {
        node->stopAllActions();
        node->setPosition(position);
    }
}
