#include "hud/dialog_entrance.h"

#include "app/zd_shared.h"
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
    // A pin blown up to many times its size would cover the screen in one red disc on its way in.
    if (pin_) pin_->setScale(ZDShared::getScaleFactor());
    for (const Slide& slide : slides_) {
        slide.node->stopAllActions();
        slide.node->setPosition(slide.home);
        screen.animateSprite(slide.node, kSeconds, slide.offset.x, slide.offset.y);
    }
}
