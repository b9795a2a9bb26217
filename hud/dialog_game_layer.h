#pragma once
// The game's one message window: a title, a message and one or two buttons, each with a caption
// and a callback. It is a screen of its own (ZDShared::DialogScene), read once at start from
// "DialogGameLayer.ccb" and filled anew for every message by ZDShared::showDialogMessageLayer or
// showDialogLayer. Callers pass their texts already translated; the dialog shows them as given.
// It leaves the stage only through a callback, which opens the next screen.
//
// The keys' focus starts on its continue button.
//
// Threading: main thread only. Failure: none of its own; the exit button can be touched only
// after the two-button form, which always sets its callback.

#include <string>

#include "app/zd_scene_hooks.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/key_focus.h"
#include "hud/dialog_entrance.h"
#include "scenes/scene_layer.h"

class ZDScreenButton;

class DialogGameLayer : public SceneLayer, public engine::FocusLayer {
public:
    static constexpr const char* kClassName = "DialogGameLayer";
    static constexpr int kButtonZOrder = 2100;
    // The background turns half a turn in this time, started again each time it ends.
    static constexpr float kRotationSeconds = 60.0f;
    static constexpr float kRotationDegrees = 180.0f;

    // Registers the one instance under "DialogGameLayer" (its buttons are wired in code).
    static void setupSceneFile();
    // The scene hook through which ZDShared fills the dialog for a message.
    static void configure(engine::Node* dialogLayer, const ZDDialogRequest& request);

    DialogGameLayer();
    ~DialogGameLayer() override;
    const char* kindName() const override { return kClassName; }
    const engine::Node* preferredFocus() const override;

    virtual ZDDialogCallback getSelectorExit() const { return selectorExit_; }
    virtual void setSelectorExit(ZDDialogCallback callback) { selectorExit_ = std::move(callback); }
    virtual ZDDialogCallback getSelectorContinue() const { return selectorContinue_; }
    virtual void setSelectorContinue(ZDDialogCallback callback) { selectorContinue_ = std::move(callback); }
    virtual engine::BitmapFontLabel* getSceneTitle() const { return sceneTitle_.get(); }
    virtual void setSceneTitle(engine::BitmapFontLabel* label) { sceneTitle_ = label; }
    virtual ZDScreenButton* getBtnExit() const { return btnExit_.get(); }
    virtual void setBtnExit(ZDScreenButton* button);
    virtual ZDScreenButton* getBtnContinue() const { return btnContinue_.get(); }
    virtual void setBtnContinue(ZDScreenButton* button);
    virtual engine::BitmapFontLabel* getExitTitle() const { return exitTitle_.get(); }
    virtual void setExitTitle(engine::BitmapFontLabel* label) { exitTitle_ = label; }
    virtual engine::BitmapFontLabel* getContinueTitle() const { return continueTitle_.get(); }
    virtual void setContinueTitle(engine::BitmapFontLabel* label) { continueTitle_ = label; }
    virtual engine::BitmapFontLabel* getSceneMessage() const { return sceneMessage_.get(); }
    virtual void setSceneMessage(engine::BitmapFontLabel* label) { sceneMessage_ = label; }
    virtual engine::Node* getBgPaused() const { return bgPaused_.get(); }
    virtual void setBgPaused(engine::Node* node) { bgPaused_ = node; }
    virtual engine::Sprite* getBgPausedPin() const { return bgPausedPin_.get(); }
    virtual void setBgPausedPin(engine::Sprite* sprite) { bgPausedPin_ = sprite; }
    virtual engine::Sprite* getLogoBgRotating() const { return logoBgRotating_.get(); }
    virtual void setLogoBgRotating(engine::Sprite* sprite) { logoBgRotating_ = sprite; }

    // One-button form: the exit button and its caption are hidden.
    void setupInitialValues(const std::string& title, const std::string& message, const std::string& continueTitle,
                            ZDDialogCallback onContinue);
    // Two-button form.
    void setupInitialValues(const std::string& title, const std::string& message, const std::string& exitTitle,
                            const std::string& continueTitle, ZDDialogCallback onExit, ZDDialogCallback onContinue);
    void showExitButton(bool flag);

    // Labels must be bitmap-font labels and the pin and the background sprites, else nothing is
    // stored for the name. Returns true.
    bool assignVars(engine::Node* node, const std::string& name) override;
    // Makes the two buttons over their captions' layout places.
    void didLoadFromSceneFile() override;
    // Entrance animation, and the background starts turning.
    void onEnter() override;

    void animateButtons();
    void rotateBackground();

    void touchExitButton(engine::Ref* sender);
    void touchContinueButton(engine::Ref* sender);

private:
    // Long messages wrap inside the panel.
    void fitMessageToPanel();
    void rotateBackgroundAgain(float dt);

    ZDDialogCallback selectorExit_;
    ZDDialogCallback selectorContinue_;
    engine::RefPtr<engine::BitmapFontLabel> sceneTitle_;
    engine::RefPtr<ZDScreenButton> btnExit_;
    engine::RefPtr<ZDScreenButton> btnContinue_;
    engine::RefPtr<engine::BitmapFontLabel> exitTitle_;
    engine::RefPtr<engine::BitmapFontLabel> continueTitle_;
    engine::RefPtr<engine::BitmapFontLabel> sceneMessage_;
    engine::RefPtr<engine::Node> bgPaused_;
    engine::RefPtr<engine::Sprite> bgPausedPin_;
    engine::RefPtr<engine::Sprite> logoBgRotating_;
    DialogEntrance entrance_;
};
