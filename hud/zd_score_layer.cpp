/*
 * Draws one number, right-aligned at the node's position, over a background with an icon to its
 * left. The value is kept as a float, and each change to it ends in showValue, which rewrites the
 * label. The icon is placed from the label and background, so init has to come before
 * setAcessoryImage.
 */
#include "hud/zd_score_layer.h"

#include "app/zd_shared.h"
#include "engine/core/decimal_text.h"

namespace {

constexpr engine::Color3B kNumberColor{41, 170, 226};
constexpr float kIconRaise = 7;  // above the background's middle, 960-wide layout

}  // namespace

ZDScoreLayer* ZDScoreLayer::create() { return engine::createAutoreleased<ZDScoreLayer>(); }

bool ZDScoreLayer::init() {
    if (!engine::Layer::init()) return false;
    // The counter has no size of its own: it scales about its position, its number's right edge.
    setContentSize({});
    const ZDShared* shared = ZDShared::getInstance();

    backgroundSprite_ = engine::Sprite::create(kBackgroundImage);
    if (backgroundSprite_) {
        backgroundSprite_->setAnchorPoint({1, 0});
        backgroundSprite_->setPosition(shared->ZDPointMake(10, 5));
        backgroundSprite_->setScale(kPartsScale);
        addChild(backgroundSprite_);
    }

    label_ = engine::BitmapFontLabel::create("0", kFont);
    if (label_) {
        // Anchored at the right, so longer numbers grow to the left.
        label_->setAnchorPoint({1, 0});
        label_->setColor(kNumberColor);
        label_->setPosition(shared->ZDPointMake(0, 5));
        label_->setScale(kPartsScale);
        addChild(label_);
    }
    return true;
}

void ZDScoreLayer::setAcessoryImage(const std::string& name) {
    engine::Sprite* icon = engine::Sprite::create(name);
    // An image that fails to load keeps the previous icon.
    if (!icon) return;
    if (accessorySprite_) removeChild(accessorySprite_, true);
    accessorySprite_ = icon;
    const engine::Point counter = label_ ? label_->getPosition() : engine::Point{};
    const engine::Size background = backgroundSprite_ ? backgroundSprite_->boundingBox().size : engine::Size{};
    icon->setAnchorPoint({0, 0.5f});
    // Half the icon overlaps the background's width: with widths of 100 and 20 it spans -110 to
    // -90.
    icon->setPosition(counter.x - background.width - icon->boundingBox().size.width * 0.5f,
                      counter.y + background.height * 0.5f + ZDShared::getScaleYFactor() * kIconRaise);
    addChild(icon);
}

void ZDScoreLayer::resetScore() {
    currentValue_ = 0;
    showValue();
}

void ZDScoreLayer::setScore(float value) {
    // Leaves the old number showing; only resetScore brings back 0.
    if (value == 0) return;
    currentValue_ = value;
    showValue();
}

void ZDScoreLayer::increaseScore(float delta) {
    if (delta == 0) return;
    currentValue_ += delta;
    showValue();
}

// So 12.5 gives "12.5", but 1234567 gives "1.23457e+06".
std::string ZDScoreLayer::formatValue(float value) {
    // As a stream writes a float by default: six significant digits, "%g".
    return engine::generalDecimal(static_cast<double>(value), 6);
}

void ZDScoreLayer::showValue() {
    if (label_) label_->setString(formatValue(currentValue_));
}

engine::Rect ZDScoreLayer::worldBox() const {
    // The layer's own size is empty, so the background stands in for it.
    return backgroundSprite_ ? backgroundSprite_->worldBox() : engine::Layer::worldBox();
}
