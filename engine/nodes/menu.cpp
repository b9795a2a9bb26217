/*
 * Builds a menu from its items, lays them out in a column or row, and turns one touch at a time
 * into a highlight and at most one activation. touchBegan claims a touch that hits an item,
 * touchMoved passes the highlight along, and touchEnded fires the item still selected. tracking_
 * marks the claimed touch, so the later handlers do nothing without a successful touchBegan.
 */
#include "engine/nodes/menu.h"

#include "engine/scene/director.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    touchEnabled_ = true;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

// Starting at -padding leaves one gap fewer than there are children. Heights 20 and 40 with
// padding 5 total 65, so the middles land at y 22.5 and -12.5.
void Menu::alignItemsVertically(float padding) {
    const auto& children = getChildren();
    float height = -padding;
    for (Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;
    float top = height / 2;
    for (Node* child : children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, top - h / 2);
        top -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    const auto& children = getChildren();
    float width = -padding;
    for (Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    float left = -width / 2;
    for (Node* child : children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(left + w / 2, 0);
        left += w + padding;
    }
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, TouchDispatcher::kMenuHandlerPriority,
                                                                       true);
}

bool Menu::isShownOnStage() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Disabled or hidden items are passed over, so an enabled item beneath one can still take the
// touch.
MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // Later children draw on top, so they are asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsTouch(touch)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Moves within one item stop here, so its selected() is not called again for each of them.
    if (selectedItem_.get() == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isShownOnStage()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

// Sliding off the items clears the highlight but keeps the touch, so sliding back on selects
// again.
void Menu::touchMoved(Touch* touch) {
    if (tracking_) select(itemForTouch(touch));
}

void Menu::touchEnded(Touch*) {
    if (!tracking_) return;
    // Cleared before the callback runs, so an onExit it causes finds no touch in progress.
    tracking_ = false;
    // The callback may remove the menu (and the item) from the scene: both stay alive until it returns.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    item->unselected();
    // An item taken out of the menu while the finger was on it does not fire.
    if (item->getParent() == this) item->activate();
}

void Menu::touchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    select(nullptr);
}

// If tracking_ stayed set after leaving mid-touch, touchBegan would refuse new touches until the
// old one ended or was cancelled.
void Menu::onExit() {
    // A touch in progress ends without activating anything.
    if (tracking_) {
        tracking_ = false;
        select(nullptr);
    }
    Layer::onExit();
}

}  // namespace engine
