// The entrance animations screens share: pop-ins and slides, all at constant speed.

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "scenes/scene_layer.h"

namespace {

// Cuts towards zero, so (10.7, -3.2) becomes (10, -3).
engine::Point wholePoints(engine::Point p) { return {std::trunc(p.x), std::trunc(p.y)}; }

}  // namespace

// The scale the node has now is taken as the final one, so call this while the node is at rest and
// not in the middle of another pop-in.
void SceneLayer::scaleNode(engine::Node* node, float duration, float fromScale) {
    if (node == nullptr) return;
    // Read before setScale, which overwrites both axes; a node scaled unevenly, say 1 by 0.8, gets
    // its proportions back at the end.
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    node->setScale(fromScale);
    node->runAction(engine::ScaleTo::create(duration, scaleX, scaleY));
}

engine::Action* SceneLayer::scaleSprite(engine::Sprite* sprite, float duration, float fromScale) {
    if (sprite == nullptr) return nullptr;
    const float scaleX = sprite->getScaleX();
    const float scaleY = sprite->getScaleY();
    sprite->setScale(fromScale);
    return sprite->runAction(engine::ScaleTo::create(duration, scaleX, scaleY));
}

// The end point is cut but the offset is not: from (100.6, 50.2) with dx -300.5 the node starts at
// (-200.5, 50) and ends at (100, 50).
void SceneLayer::animateNode(engine::Node* node, float duration, float dx, float dy) {
    if (node == nullptr) return;
    const engine::Point target = wholePoints(node->getPosition());
    node->setPosition(target + engine::Point{dx, dy});
    node->runAction(engine::MoveTo::create(duration, target));
}

void SceneLayer::animateSprite(engine::Node* sprite, float duration, float dx, float dy, bool outwards) {
    animateSpriteAndGetAction(sprite, duration, dx, dy, outwards);
}

engine::Action* SceneLayer::animateSpriteAndGetAction(engine::Node* sprite, float duration, float dx, float dy,
                                                      bool outwards) {
    if (sprite == nullptr) return nullptr;
    const engine::Point home = wholePoints(sprite->getPosition());
    const engine::Point offset{dx, dy};
    // The node is not moved first, so the slide begins at its uncut position and ends at the cut
    // position plus the offset.
    if (outwards) return sprite->runAction(engine::MoveTo::create(duration, home + offset));
    sprite->setPosition(wholePoints(home + offset));
    return sprite->runAction(engine::MoveTo::create(duration, home));
}

void SceneLayer::animateMenuItem(engine::MenuItem* item, float duration, float dx, float dy) {
    animateSprite(item, duration, dx, dy);
}

void SceneLayer::animateMenuItemWithTitle(engine::MenuItem* item, engine::Node* label, float duration, float dx,
                                          float dy) {
    // Each call makes its own null test, so an item without a caption still slides in.
    animateSprite(item, duration, dx, dy);
    animateSprite(label, duration, dx, dy);
}
