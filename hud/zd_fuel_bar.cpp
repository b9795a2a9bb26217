#include "hud/zd_fuel_bar.h"

#include <algorithm>

#include "app/zd_shared.h"
#include "engine/nodes/progress_timer.h"

namespace {

constexpr int kBarZOrder = 1;
constexpr int kAccessoryZOrder = 2;
constexpr float kAccessoryGap = 18;  // between the background's left edge and the icon, 960-wide layout
constexpr float kAnimationSeconds = 0.1f;

}  // namespace

ZDFuelBar* ZDFuelBar::newProgressBar() { return engine::createAutoreleased<ZDFuelBar>(); }

bool ZDFuelBar::init() {
    if (!engine::Layer::init()) return false;
    // The bar has no size of its own: it scales about its position, where its picture is centred.
    setContentSize({});
    customScale_ = ZDShared::getScaleFactor();
    backgroundSprite_ = engine::Sprite::create(backgroundImage_);
    if (backgroundSprite_) {
        backgroundSprite_->setPosition(0, 0);
        addChild(backgroundSprite_);
    }
    updateBar();
    return true;
}

void ZDFuelBar::setMaxValue(float value) {
    maxValue_ = value;
    updateBar();
}

void ZDFuelBar::setCurrentValue(float value) {
    currentValue_ = value;
    updateBar();
}

void ZDFuelBar::increaseBar(float delta) {
    if (delta == 0) return;
    currentValue_ = std::min(currentValue_ + delta, maxValue_);
    updateBar();
}

void ZDFuelBar::setPartsVisible(bool visible) {
    if (engine::ProgressTimer* bar = getBar()) bar->setVisible(visible);
    if (backgroundSprite_) backgroundSprite_->setVisible(visible);
    if (engine::Sprite* icon = getAccessorySprite()) icon->setVisible(visible);
}

void ZDFuelBar::hide() { setPartsVisible(false); }
void ZDFuelBar::show() { setPartsVisible(true); }

void ZDFuelBar::decreaseBarToZeroOnTimeInterval(float seconds) {
    maxValue_ = currentValue_ = seconds;
    updateBar();
    show();
    // Dropped first so a restart drains on a fresh half-second beat.
    stopDraining();
    schedule(engine::scheduleSelector(&ZDFuelBar::drainStep), kDrainInterval);
    draining_ = true;
}

void ZDFuelBar::stopDraining() {
    unschedule(engine::scheduleSelector(&ZDFuelBar::drainStep));
    draining_ = false;
}

void ZDFuelBar::drainStep(float) {
    if (currentValue_ <= 0) {
        stopDraining();
        hide();
        return;
    }
    currentValue_ -= kDrainStep;
    updateBar();
}

void ZDFuelBar::updateBar() { updateBar(true, false); }

void ZDFuelBar::updateBar(bool, bool animated) {
    engine::ProgressTimer* oldBar = getBar();
    const float oldPercent = oldBar ? oldBar->getPercentage() : 0;
    // A rebuilt bar keeps the visibility hide() or show() gave the old one.
    const bool visible = oldBar ? oldBar->isVisible() : true;
    if (currentValue_ >= maxValue_) currentValue_ = maxValue_;
    float percent = currentValue_ / maxValue_ * 100;
    if (percent <= 0) percent = 0;
    const std::string& image = percent <= kLowLinePercent ? lowImage_ : highImage_;

    // The fuel bar updates every frame a finger is down: while the picture stays, the bar and
    // its icon stay too, left as new ones would be.
    engine::ProgressTimer* bar = oldBar && image == barImage_ ? renewed(oldBar) : rebuildBar(image);
    if (engine::Sprite* icon = accessoryFor(bar && bar == oldBar)) {
        const float backgroundWidth = backgroundSprite_ ? backgroundSprite_->boundingBox().size.width : 0;
        icon->setPosition(backgroundWidth * -0.5f - ZDShared::getScaleXFactor() * kAccessoryGap, 0);
        icon->setVisible(visible);
    }

    if (!bar) return;
    bar->setVisible(visible);
    if (animated) {
        bar->runAction(engine::ProgressFromTo::create(kAnimationSeconds, oldPercent, percent));
    } else {
        bar->setPercentage(percent);
    }
}

engine::ProgressTimer* ZDFuelBar::renewed(engine::ProgressTimer* bar) {
    // What removal with clean-up would have stopped stops here.
    bar->cleanup();
    bar->setPosition(0, 0);
    return bar;
}

engine::ProgressTimer* ZDFuelBar::rebuildBar(const std::string& image) {
    if (engine::ProgressTimer* oldBar = getBar()) removeChild(oldBar, true);
    removeAccessory();
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(image));
    barImage_ = bar ? image : std::string();
    if (!bar) return nullptr;
    // The engine's default bar fills from left to right.
    bar->setPosition(0, 0);
    addChild(bar, kBarZOrder, kBarTag);
    return bar;
}

engine::Sprite* ZDFuelBar::accessoryFor(bool barKept) {
    engine::Sprite* icon = getAccessorySprite();
    if (barKept && icon && accessoryImage_ == iconImage_) {
        icon->cleanup();
        return icon;
    }
    removeAccessory();
    icon = accessoryImage_.empty() ? nullptr : engine::Sprite::create(accessoryImage_);
    iconImage_ = icon ? accessoryImage_ : std::string();
    if (icon) addChild(icon, kAccessoryZOrder, kAccessoryTag);
    return icon;
}

void ZDFuelBar::removeAccessory() {
    if (engine::Sprite* icon = getAccessorySprite()) removeChild(icon, true);
}

engine::ProgressTimer* ZDFuelBar::getBar() const {
    return dynamic_cast<engine::ProgressTimer*>(getChildByTag(kBarTag));
}

engine::Sprite* ZDFuelBar::getAccessorySprite() const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(kAccessoryTag));
}

engine::Rect ZDFuelBar::worldBox() const {
    return backgroundSprite_ ? backgroundSprite_->worldBox() : engine::Layer::worldBox();
}
