/*
 * Implements the items a menu highlights and fires: a bare base, one showing a picture per state
 * and one wrapping a label. The base holds target, selector and the selected and enabled flags;
 * the derived classes override the state changes, call the base first to update the flags, then
 * bring their children in line. Factories run an init function on a fresh object and return it
 * autoreleased, or nullptr if init fails. Both derived kinds take their content size from a child,
 * and that size is also the touch area.
 */
#include "engine/nodes/menu_item.h"

#include "engine/actions/actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/label_protocol.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/node_description.h"

namespace engine {

namespace {

// Two-phase construction for the factories whose init takes arguments of several shapes.
template <class T, class Init>
T* build(Init init) {
    // The caller gets an autoreleased item and must retain it or add it to a parent to keep it.
    T* item = new T();
    if (!init(*item)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

Node* spriteOrNothing(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

// With its lower left corner at the item's origin, the child covers the rectangle (0, 0, width,
// height) that containsTouch() tests.
void placeAtItemOrigin(Node* child) {
    child->setAnchorPoint({0, 0});
    child->setPosition(0, 0);
}

}  // namespace

// --- MenuItem -----------------------------------------------------------------------------------

MenuItem* MenuItem::create(Ref* target, MenuSelector selector) {
    return build<MenuItem>([&](MenuItem& item) { return item.initWithTarget(target, selector); });
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool MenuItem::initWithTarget(Ref* target, MenuSelector selector) {
    if (!init()) return false;
    setTarget(target, selector);
    return true;
}

// The name is replaced along with the callback. A call without selectorName clears the old name,
// so setSelectorName() must come afterwards.
void MenuItem::setTarget(Ref* target, MenuSelector selector, std::string selectorName) {
    target_ = target;
    selector_ = selector;
    selectorName_ = std::move(selectorName);
}

void MenuItem::describe(NodeDescription& description) const {
    Node::describe(description);
    description.selector = selectorName_;
    description.disabled = !isEnabled();
}

void MenuItem::activate() {
    if (!enabled_ || !target_ || !selector_) return;
    // The callback may take the item (or its menu, or the target's scene) off the stage.
    RefPtr<MenuItem> keepItem(this);
    RefPtr<Ref> keepTarget(target_);
    // Copied first, because the callback may call setTarget() on this item.
    MenuSelector selector = selector_;
    (keepTarget.get()->*selector)(this);
}

// The touch is brought into the item's own space, so the item's scale and rotation count in the
// test.
bool MenuItem::containsTouch(const Touch* touch) const {
    const Rect own{{0, 0}, contentSize_};
    return own.containsPoint(convertTouchToNodeSpace(touch));
}

// --- ImageMenuItem ------------------------------------------------------------------------------

ImageMenuItem* ImageMenuItem::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target, MenuSelector selector) {
    return create(spriteOrNothing(normalFile), spriteOrNothing(selectedFile), spriteOrNothing(disabledFile), target,
                  selector);
}

ImageMenuItem* ImageMenuItem::create(const std::string& normalFile, const std::string& selectedFile, Ref* target,
                                     MenuSelector selector) {
    return create(normalFile, selectedFile, "", target, selector);
}

ImageMenuItem* ImageMenuItem::create(Node* normalImage, Node* selectedImage, Node* disabledImage, Ref* target,
                                     MenuSelector selector) {
    return build<ImageMenuItem>([&](ImageMenuItem& item) {
        return item.initWithImages(normalImage, selectedImage, disabledImage, target, selector);
    });
}

bool ImageMenuItem::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage, Ref* target,
                                   MenuSelector selector) {
    if (!initWithTarget(target, selector)) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

// The size is refreshed even when the same node is passed again. Without a normal picture the item
// shrinks to zero size.
void ImageMenuItem::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    setContentSize(image ? image->getContentSize() : Size{});
}

void ImageMenuItem::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }

void ImageMenuItem::setDisabledImage(Node* image) { replaceImage(disabledImage_, image); }

// The slot is a reference to one of the three members, so the old child is removed and the member
// updated in one place. The new picture takes on the item's present opacity and colour, which may
// have been set before it arrived.
void ImageMenuItem::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        placeAtItemOrigin(image);
        image->setOpacity(opacity_);
        image->setColor(color_);
        addChild(image);
    }
    updateImagesVisibility();
}

void ImageMenuItem::updateImagesVisibility() {
    auto show = [](Node* image, bool visible) {
        if (image) image->setVisible(visible);
    };
    // A disabled item without a disabled picture falls through to the code below, where enabled_
    // being false forces the normal picture even if selected_ is still set.
    if (!enabled_ && disabledImage_) {
        show(normalImage_, false);
        show(selectedImage_, false);
        show(disabledImage_, true);
        return;
    }
    // Without a selected picture the normal one stays up during a touch.
    const bool showSelected = enabled_ && selected_ && selectedImage_;
    show(normalImage_, !showSelected);
    show(selectedImage_, showSelected);
    show(disabledImage_, false);
}

void ImageMenuItem::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void ImageMenuItem::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void ImageMenuItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void ImageMenuItem::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setOpacity(opacity);
}

void ImageMenuItem::setColor(Color3B color) {
    MenuItem::setColor(color);
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setColor(color);
}

// --- LabelMenuItem ------------------------------------------------------------------------------

LabelMenuItem* LabelMenuItem::create(Node* label, Ref* target, MenuSelector selector) {
    return build<LabelMenuItem>([&](LabelMenuItem& item) { return item.initWithLabel(label, target, selector); });
}

bool LabelMenuItem::initWithLabel(Node* label, Ref* target, MenuSelector selector) {
    if (!initWithTarget(target, selector)) return false;
    setLabel(label);
    return true;
}

// The label's colour is read before the disabled colour covers it, so color_ still has the colour
// that setEnabled(true) puts back.
void LabelMenuItem::setLabel(Node* label) {
    if (label_ == label) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) {
        setContentSize({});
        return;
    }
    placeAtItemOrigin(label);
    color_ = label->getColor();
    if (!enabled_) label->setColor(disabledColor_);
    addChild(label);
    setContentSize(label->getContentSize());
}

// The cast goes sideways from Node to LabelProtocol and gives null for a missing label or one
// without text. The size is read again because new text can change it, and the touch area must
// follow.
void LabelMenuItem::setString(const std::string& text) {
    auto* textLabel = dynamic_cast<LabelProtocol*>(label_);
    if (!textLabel) return;
    textLabel->setString(text);
    setContentSize(label_->getContentSize());
}

const std::string& LabelMenuItem::getString() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string noText;
    const auto* textLabel = dynamic_cast<const LabelProtocol*>(label_);
    return textLabel ? textLabel->getString() : noText;
}

void LabelMenuItem::setDisabledColor(Color3B color) {
    disabledColor_ = color;
    if (!enabled_ && label_) label_->setColor(color);
}

// Grows the label item from its resting scale: a rest of 1 leads to 1.2. If it is selected again
// while shrinking through 1.1, the target is still 1.2 and not 1.32, so repeated touches do not
// make the item creep larger.
void LabelMenuItem::selected() {
    if (!enabled_) return;
    MenuItem::selected();
    // A zoom still running started from the resting scale; otherwise the current scale is the rest.
    if (Action* zoom = getActionByTag(kZoomActionTag)) stopAction(zoom);
    else restingScale_ = getScale();
    hasRestingScale_ = true;
    Action* grow = ScaleTo::create(kZoomSeconds, restingScale_ * kZoomFactor);
    grow->setTag(kZoomActionTag);
    runAction(grow);
}

// There is no enabled_ check, so an item disabled while highlighted still shrinks back.
void LabelMenuItem::unselected() {
    MenuItem::unselected();
    // Without an earlier selected() there is no zoom to undo.
    if (!hasRestingScale_) return;
    stopActionByTag(kZoomActionTag);
    Action* shrink = ScaleTo::create(kZoomSeconds, restingScale_);
    // The shrink carries the same tag as the growth, so a new selected() finds it and keeps
    // restingScale_ as it is.
    shrink->setTag(kZoomActionTag);
    runAction(shrink);
}

// A menu calls unselected() just before this, which starts a shrink. Stopping it and setting the
// scale at once lets the callback find the item at its resting size.
void LabelMenuItem::activate() {
    if (!enabled_) return;
    if (hasRestingScale_) {
        stopActionByTag(kZoomActionTag);
        setScale(restingScale_);
    }
    MenuItem::activate();
}

void LabelMenuItem::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    MenuItem::setEnabled(enabled);
    if (label_) label_->setColor(enabled ? color_ : disabledColor_);
}

void LabelMenuItem::setOpacity(std::uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    if (label_) label_->setOpacity(opacity);
}

// While the item is disabled the label keeps disabledColor_; the new colour reaches it when
// setEnabled(true) applies color_.
void LabelMenuItem::setColor(Color3B color) {
    MenuItem::setColor(color);
    if (enabled_ && label_) label_->setColor(color);
}

}  // namespace engine
