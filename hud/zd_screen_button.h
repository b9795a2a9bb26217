#pragma once
// The game's own touch button for the in-flight HUD and its dialogs: a picture (with an optional
// text and shadow) that tests every touch against its own rectangle, grows by 10 % while pressed
// and calls its callback when the touch begins or, by default, when it ends over the button.
// It can be disabled and can act as a toggle. The keys' focus reaches an enabled button with a
// callback; a key press does what a lifted finger does.
//
// The touch rectangle is half the picture, centred on the button's position scaled by its
// parent: the HUD shows its buttons at half size, so only what is drawn reacts.
//
// Threading: main thread only; touches arrive between frames. Failure: a picture or font that
// cannot be loaded leaves that sprite or label out (logged by the engine); such a button has no
// area and is never hit.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/ref_ptr.h"
#include "engine/core/selectors.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/scene.h"

class ZDScreenButton : public engine::Layer, public engine::Focusable {
public:
    static constexpr const char* kClassName = "ZDScreenButton";
    static constexpr const char* kDefaultFont = "markerfelt24shadow.fnt";
    static constexpr int kDefaultKind = 2;
    static constexpr float kPressedFactor = 1.1f;

    // A button showing `image` released and pressed, with no text.
    static ZDScreenButton* newButton(const std::string& image, engine::Point position, engine::Ref* target,
                                     engine::MenuSelector callback);
    // The same with `text` as label and shadow.
    static ZDScreenButton* newButton(const std::string& image, const std::string& text, engine::Point position,
                                     engine::Ref* target, engine::MenuSelector callback);

    using engine::Layer::init;
    bool init(const std::string& normalImage, const std::string& pressedImage, bool fromFrameCache,
              const std::string& text, const std::string& shadowText, engine::Ref* target,
              engine::MenuSelector callback, const std::string& font, engine::Point position, float scale);
    const char* kindName() const override { return kClassName; }
    // Listings show the picture's box, the callback's name and whether presses are accepted.
    engine::Rect worldBox() const override;
    void describe(engine::NodeDescription& description) const override;

    // Sprites from sprite-frame names (true) or picture files (false).
    void setImage(const std::string& normalImage, const std::string& pressedImage, bool fromFrameCache);
    void setText(const std::string& text, const std::string& shadowText, const std::string& font,
                 engine::Color3B color, float scale);
    // The target is not retained: it is the screen that owns the button.
    void setTarget(engine::Ref* target, engine::MenuSelector callback);
    engine::Ref* getTarget() const { return target_; }
    // The callback's name as layout files write it ("Class::method:"), for tree dumps and logs.
    void setCallbackName(const std::string& name) { callbackName_ = name; }
    const std::string& getCallbackName() const { return callbackName_; }

    // The look follows at the next update().
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setToggleMode(bool on) { toggleMode_ = on; }
    bool isToggleMode() const { return toggleMode_; }
    void setToggleState(bool on) { toggleState_ = on; }
    bool getToggleState() const { return toggleState_; }
    void setShowPressedWhenDisabled(bool on) { showPressedWhenDisabled_ = on; }
    bool isShowPressedWhenDisabled() const { return showPressedWhenDisabled_; }
    void setFireOnTouchBegin(bool on) { fireOnTouchBegin_ = on; }
    bool isFireOnTouchBegin() const { return fireOnTouchBegin_; }
    // Set by the pause dialog; the button behaves the same either way.
    void setKind(int kind) { kind_ = kind; }
    int getKind() const { return kind_; }
    void setNormalScale(float scale) { normalScale_ = scale; }
    float getNormalScale() const { return normalScale_; }
    void setPressedFactor(float factor) { pressedFactor_ = factor; }
    float getPressedFactor() const { return pressedFactor_; }
    bool isTouchedAtBegin() const { return touchedAtBegin_; }
    bool isTouchedAtEnd() const { return touchedAtEnd_; }

    engine::Sprite* getNormalSprite() const { return normalSprite_.get(); }
    engine::Sprite* getPressedSprite() const { return pressedSprite_.get(); }
    engine::BitmapFontLabel* getLabel() const { return label_.get(); }
    engine::BitmapFontLabel* getShadowLabel() const { return shadowLabel_.get(); }

    // Scales and opacities of the two sprites for the current state.
    using engine::Layer::update;
    void update();

    // `point` moved by the part of the scaled picture that lies beyond `anchor`.
    engine::Point getNewPointWithAnchorPoint(engine::Point point, engine::Point anchor) const;
    // The touch rectangle in the parent's parent frame (see the header comment).
    engine::Rect getSpriteRect() const;
    // Whether one touch of the set (view coordinates) lands in the touch rectangle.
    bool checkTouch(const std::vector<engine::Touch*>& touches) const;
    static void logRect(const engine::Rect& rect, const char* name);

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;

    bool takesFocus() const override { return enabled_ && target_ && callback_; }
    void pressFromKey() override;

private:
    void setSpritesScale(float scale);
    void fire();

    engine::RefPtr<engine::BitmapFontLabel> label_;
    engine::RefPtr<engine::BitmapFontLabel> shadowLabel_;
    engine::RefPtr<engine::Sprite> normalSprite_;
    engine::RefPtr<engine::Sprite> pressedSprite_;
    int kind_ = kDefaultKind;
    std::string font_ = kDefaultFont;
    // The screen that owns the button; it outlives its children.
    engine::Ref* target_ = nullptr;
    engine::MenuSelector callback_ = nullptr;
    std::string callbackName_;
    float normalScale_ = 1.0f;
    float pressedFactor_ = kPressedFactor;
    bool touchedAtEnd_ = false;
    bool touchedAtBegin_ = false;
    bool toggleMode_ = false;
    bool enabled_ = true;
    bool showPressedWhenDisabled_ = true;
    bool toggleState_ = true;
    bool fireOnTouchBegin_ = false;
};
