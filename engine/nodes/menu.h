#pragma once
// A menu: a layer that tracks one touch at a time over its menu items. It sits ahead of ordinary
// touch handlers (TouchDispatcher::kMenuHandlerPriority) and swallows the touches it claims.
// The keys' focus reaches its items only while it is enabled.

#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/menu_item.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/scene.h"

namespace engine {

class Menu : public Layer, public FocusContainer {
public:
    static constexpr float kDefaultPadding = 5;

    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    // Touch-enabled, the size of the window, placed at its centre; the items become children.
    bool initWithItems(const std::vector<MenuItem*>& items);
    const char* kindName() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool letsButtonsTakeFocus() const override { return enabled_; }
    // The item under the current touch, or nullptr.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // A column (top to bottom) or a row (left to right) centred on the menu's origin.
    void alignItemsVertically(float padding = kDefaultPadding);
    void alignItemsHorizontally(float padding = kDefaultPadding);

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    // The topmost enabled, visible item containing the touch.
    MenuItem* itemForTouch(const Touch* touch) const;
    bool isShownOnStage() const;
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
