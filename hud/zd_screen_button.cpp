/*
 * Turns touches into callbacks and shows the button's state through two stacked sprites. init()
 * builds the sprites and labels, stores the target and position, then calls update(), which works
 * out scales and opacities from the state flags. touchesBegan() enlarges the sprites after a hit;
 * touchesEnded() shrinks them, tests the release point, flips the toggle and fires. The flag
 * setters in the header change nothing visible, so a caller follows them with update().
 */
#include "hud/zd_screen_button.h"

#include "app/zd_shared.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node_description.h"

namespace {

// From back to front: pressed picture, normal picture, shadow, label.
constexpr int kNormalSpriteZOrder = 1;
constexpr int kPressedSpriteZOrder = 0;
constexpr int kLabelZOrder = 3;
constexpr int kShadowZOrder = 2;
constexpr std::uint8_t kShadowOpacity = 180;

engine::Sprite* makeSprite(const std::string& image, bool fromFrameCache) {
    return fromFrameCache ? engine::Sprite::createWithSpriteFrameName(image) : engine::Sprite::create(image);
}

engine::BitmapFontLabel* makeLabel(const std::string& text, const std::string& font, std::uint8_t opacity,
                                   engine::Color3B color, float scale, engine::Node* parent, int zOrder) {
    engine::BitmapFontLabel* label = engine::BitmapFontLabel::create(text, font);
    if (!label) return nullptr;
    label->setOpacity(opacity);
    label->setPosition(0, 0);
    label->setColor(color);
    label->setScale(scale);
    parent->addChild(label, zOrder);
    return label;
}

}  // namespace

ZDScreenButton* ZDScreenButton::newButton(const std::string& image, engine::Point position, engine::Ref* target,
                                          engine::MenuSelector callback) {
    return newButton(image, "", position, target, callback);
}

ZDScreenButton* ZDScreenButton::newButton(const std::string& image, const std::string& text, engine::Point position,
                                          engine::Ref* target, engine::MenuSelector callback) {
    auto* button = new ZDScreenButton();
    // One image serves as both pictures, so a press shows only by the change of scale.
    if (!button->init(image, image, false, text, text, target, callback, kDefaultFont, position, 1.0f)) {
        // Not yet given to the autorelease pool, so the button still belongs to this function and
        // has to be deleted here.
        delete button;
        return nullptr;
    }
    return engine::autoreleased(button);
}

bool ZDScreenButton::init(const std::string& normalImage, const std::string& pressedImage, bool fromFrameCache,
                          const std::string& text, const std::string& shadowText, engine::Ref* target,
                          engine::MenuSelector callback, const std::string& font, engine::Point position,
                          float scale) {
    if (!engine::Layer::init()) return false;
    // The button has no size of its own: it scales about its position, where its picture is
    // centred and where its touch rectangle is.
    setContentSize({});
    setImage(normalImage, pressedImage, fromFrameCache);
    setTarget(target, callback);
    setText(text, shadowText, font, engine::Color3B{255, 255, 255}, 1.0f);
    setPosition(position);
    // Must be stored before update(), which applies it to the sprites; the labels keep the scale
    // given to setText().
    normalScale_ = scale;
    setTouchEnabled(true);
    update();
    return true;
}

engine::Rect ZDScreenButton::worldBox() const {
    return normalSprite_ ? normalSprite_->worldBox() : engine::Layer::worldBox();
}

void ZDScreenButton::describe(engine::NodeDescription& description) const {
    engine::Layer::describe(description);
    description.selector = callbackName_;
    description.disabled = !enabled_;
}

// Sets neither scale nor opacity on the new sprites, so an update() has to follow.
void ZDScreenButton::setImage(const std::string& normalImage, const std::string& pressedImage, bool fromFrameCache) {
    normalSprite_ = makeSprite(normalImage, fromFrameCache);
    pressedSprite_ = makeSprite(pressedImage, fromFrameCache);
    if (normalSprite_) {
        normalSprite_->setPosition(0, 0);
        addChild(normalSprite_, kNormalSpriteZOrder);
    }
    if (pressedSprite_) {
        pressedSprite_->setPosition(0, 0);
        addChild(pressedSprite_, kPressedSpriteZOrder);
    }
}

void ZDScreenButton::setText(const std::string& text, const std::string& shadowText, const std::string& font,
                             engine::Color3B color, float scale) {
    font_ = font;
    label_ = makeLabel(text, font, 255, color, scale, this, kLabelZOrder);
    // The shadow ignores `color`: it is black at 180 of 255, about 71 % opaque.
    shadowLabel_ = makeLabel(shadowText, font, kShadowOpacity, engine::Color3B{0, 0, 0}, scale, this, kShadowZOrder);
}

void ZDScreenButton::setTarget(engine::Ref* target, engine::MenuSelector callback) {
    target_ = target;
    callback_ = callback;
}

// Sets the scale outright instead of multiplying the current one, so repeated presses do not add
// up.
void ZDScreenButton::setSpritesScale(float scale) {
    if (normalSprite_) normalSprite_->setScale(scale);
    if (pressedSprite_) pressedSprite_->setScale(scale);
}

// Shows at most one picture. Enabled: the normal one, or the pressed one when toggle mode and
// toggle state are both on. Disabled: the pressed one, or neither if showPressedWhenDisabled_ is
// off. toggleState_ starts true, so a button switched to toggle mode first appears pressed.
void ZDScreenButton::update() {
    setSpritesScale(normalScale_);
    std::uint8_t normalOpacity = 0;
    std::uint8_t pressedOpacity = 255;
    if (enabled_ && (!toggleMode_ || !toggleState_)) {
        normalOpacity = 255;
        pressedOpacity = 0;
    } else if (!enabled_ && !showPressedWhenDisabled_) {
        pressedOpacity = 0;
    }
    if (normalSprite_) normalSprite_->setOpacity(normalOpacity);
    if (pressedSprite_) pressedSprite_->setOpacity(pressedOpacity);
}

// For a 100 x 40 box, button scale 0.5, anchor (0.5, 0.5) and point (10, 10) the result is (35,
// 20).
engine::Point ZDScreenButton::getNewPointWithAnchorPoint(engine::Point point, engine::Point anchor) const {
    const engine::Size box = normalSprite_ ? normalSprite_->boundingBox().size : engine::Size{};
    const float s = getScale();
    return {box.width * s * (1 - anchor.x) + point.x, box.height * s * (1 - anchor.y) + point.y};
}

// With parent scale 0.5, position (200, 100) and an 80 x 40 box, the centre is (100, 50) and the
// rectangle runs from (80, 40) with size 40 x 20. The parent's position is not added.
engine::Rect ZDScreenButton::getSpriteRect() const {
    const engine::Size box = normalSprite_ ? normalSprite_->boundingBox().size : engine::Size{};
    const float s = getParent() ? getParent()->getScale() : 1.0f;
    const engine::Point p = getPosition();
    return {{s * p.x - box.width / 4, s * p.y - box.height / 4}, {box.width / 2, box.height / 2}};
}

bool ZDScreenButton::checkTouch(const std::vector<engine::Touch*>& touches) const {
    if (!getParent() || touches.empty()) return false;
    // Touches come in view coordinates (origin top left); the rectangle is in GL coordinates.
    const float c = engine::Director::getInstance()->getContentScaleFactor();
    const float screenHeight = ZDShared::getDefaultResHeight() * ZDShared::getScaleYFactor();
    const engine::Point view = touches.front()->getLocationInView();
    // Flips y and scales by c: with c = 2 and height 320, a touch at (100, 300) becomes (200, 40).
    // Only the first touch of the set is looked at.
    const engine::Rect touchRect{{c * view.x, c * screenHeight - c * view.y}, {1, 1}};
    logRect(touchRect, "TOUCHPOINT");
    const engine::Rect spriteRect = getSpriteRect();
    if (!touchRect.intersects(spriteRect)) return false;
    logRect(spriteRect, "SPRITE-RECT");
    return true;
}

void ZDScreenButton::logRect(const engine::Rect& rect, const char* name) {
    engine::log("RECT - %s: (%f,%f,%f,%f)", name, rect.origin.x, rect.origin.y, rect.size.width,
                rect.size.height);
}

void ZDScreenButton::fire() {
    if (target_ && callback_) (target_->*callback_)(this);
}

void ZDScreenButton::touchesBegan(const std::vector<engine::Touch*>& touches) {
    touchedAtEnd_ = false;
    touchedAtBegin_ = checkTouch(touches);
    // A disabled button still records the hit in touchedAtBegin_, but neither fires nor grows.
    if (!enabled_ || !touchedAtBegin_) return;
    // The callback may take the button off the screen; keep it until this touch is handled.
    engine::RefPtr<ZDScreenButton> keepAlive(this);
    if (fireOnTouchBegin_) fire();
    setSpritesScale(normalScale_ * pressedFactor_);
}

void ZDScreenButton::touchesEnded(const std::vector<engine::Touch*>& touches) {
    engine::RefPtr<ZDScreenButton> keepAlive(this);
    // Goes back before checkTouch() reads the bounding box, so the release is measured against the
    // picture at its normal scale.
    setSpritesScale(normalScale_);
    touchedAtEnd_ = checkTouch(touches);
    if (enabled_ && touchedAtEnd_) {
        // Flipped before firing, so the callback reads the new state; with fireOnTouchBegin_ it
        // has already run and saw the old one.
        if (toggleMode_) toggleState_ = !toggleState_;
        if (!fireOnTouchBegin_) fire();
    }
    // Runs after a miss too, and picks up flags the callback has changed.
    update();
}

// Makes no check of its own: takesFocus() admits only an enabled button with target and callback.
// It fires whatever fireOnTouchBegin_ says, and leaves the two touched flags as they were.
void ZDScreenButton::pressFromKey() {
    engine::RefPtr<ZDScreenButton> keepAlive(this);
    if (toggleMode_) toggleState_ = !toggleState_;
    fire();
    update();
}
