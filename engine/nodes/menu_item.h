#pragma once
// Menu items: nodes a Menu selects while a touch is on them and activates when the touch lifts.
// An item calls (target->*selector)(item) on activation; it does not own its target. The keys'
// focus reaches an enabled item with a callback, and a key press activates it.

#include <string>
#include <utility>

#include "engine/core/selectors.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/node.h"

namespace engine {

class MenuItem : public Node, public Focusable {
public:
    static MenuItem* create(Ref* target, MenuSelector selector);
    bool init() override;
    virtual bool initWithTarget(Ref* target, MenuSelector selector);
    const char* kindName() const override { return "MenuItem"; }

    // `selectorName` is what tree listings show as the callback: the layout file's selector text,
    // or for a callback set in code the member function's name ("touchContinueButton").
    void setTarget(Ref* target, MenuSelector selector, std::string selectorName = {});
    Ref* getTarget() const { return target_; }
    MenuSelector getSelector() const { return selector_; }
    const std::string& getSelectorName() const { return selectorName_; }
    void setSelectorName(std::string name) { selectorName_ = std::move(name); }

    // The highlight while a touch rests on the item.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // Calls the callback when the item is enabled. Item and target stay alive during the call.
    virtual void activate();

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    virtual bool isEnabled() const { return enabled_; }

    // The item's bounding box in its parent's space.
    Rect rect() const { return boundingBox(); }
    // True when the touch lands inside the item's own rectangle (0, 0, width, height).
    bool containsTouch(const Touch* touch) const;

    // Adds the callback's name and whether the item is disabled.
    void describe(NodeDescription& description) const override;

    bool takesFocus() const override { return isEnabled() && target_ && selector_; }
    void pressFromKey() override { activate(); }

protected:
    Ref* target_ = nullptr;
    MenuSelector selector_ = nullptr;
    std::string selectorName_;
    bool selected_ = false;
    bool enabled_ = true;
};

// Up to three pictures (normal, selected, disabled) held as children; the one that matches the
// item's state is visible. An item without a picture for a state shows its normal picture.
class ImageMenuItem : public MenuItem {
public:
    // Sprites from image files; "" or a file that cannot be read gives no picture for that state.
    static ImageMenuItem* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Ref* target, MenuSelector selector);
    static ImageMenuItem* create(const std::string& normalFile, const std::string& selectedFile, Ref* target,
                                 MenuSelector selector);
    // Any nodes as pictures (nullptr for none).
    static ImageMenuItem* create(Node* normalImage, Node* selectedImage, Node* disabledImage, Ref* target,
                                 MenuSelector selector);
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage, Ref* target,
                        MenuSelector selector);
    const char* kindName() const override { return "ImageMenuItem"; }

    // The item's content size follows its normal picture. A new picture replaces the old child.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Colour and opacity reach the pictures, so tints and fades show.
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normalImage_ = nullptr;  // children of the item
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// A label (any node; text calls work when it also implements LabelProtocol) held as a child. It
// grows to 1.2 times its scale while selected and turns grey while disabled. The item's colour is
// the label's colour while enabled; a new label brings its own colour.
class LabelMenuItem : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x7A00;
    static constexpr float kZoomFactor = 1.2f;
    static constexpr float kZoomSeconds = 0.1f;

    static LabelMenuItem* create(Node* label, Ref* target, MenuSelector selector);
    bool initWithLabel(Node* label, Ref* target, MenuSelector selector);
    const char* kindName() const override { return "LabelMenuItem"; }

    // The item's content size follows the label.
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    // Text of a label that implements LabelProtocol; other labels ignore it and read as "".
    void setString(const std::string& text);
    const std::string& getString() const;

    void setDisabledColor(Color3B color);
    Color3B getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

private:
    Node* label_ = nullptr;  // child of the item
    Color3B disabledColor_{126, 126, 126};
    float restingScale_ = 1;
    bool hasRestingScale_ = false;
};

}  // namespace engine
