/*
 * Records where each node rests when it is added, so nodes must be in their layout places by then,
 * and replays the slides from those records.
 */
#include "hud/dialog_entrance.h"

#include "app/zd_shared.h"
#include "engine/actions/actions.h"
#include "scenes/scene_layer.h"

void DialogEntrance::setPin(engine::Sprite* pin) {
    pin_ = pin;
    add(pin, kPinOffset);
}

void DialogEntrance::add(engine::Node* node, engine::Point offset) {
    if (node) slides_.push_back({node, node->getPosition(), offset});
}

void DialogEntrance::add(std::initializer_list<engine::Node*> nodes, engine::Point offset) {
    for (engine::Node* node : nodes) add(node, offset);
}

void DialogEntrance::play(SceneLayer& screen) const {
    if (pin_) {
        const float scale = ZDShared::getScaleFactor();
        pin_->stopAllActions();
        pin_->setScale(scale * kPinPopFactor);
        pin_->runAction(engine::ScaleTo::create(kSeconds, scale));
    }
    for (const Slide& slide : slides_) {
        // The pin was stopped before its pop began; stopping it again here would cancel the pop.
        if (slide.node != pin_) slide.node->stopAllActions();
        // An interrupted slide leaves the node off its place, so it is put back first.
        slide.node->setPosition(slide.home);
        screen.animateSprite(slide.node, kSeconds, slide.offset.x, slide.offset.y);
    }
}
