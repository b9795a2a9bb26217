/*
 * Fills one reusable message window and answers its buttons. Loading comes first: assignVars
 * stores the layout's nodes, then didLoadFromSceneFile makes the buttons from the stored captions
 * and records the places the entrance slides back to. configure then puts a request's texts and
 * callbacks into that same instance, and onEnter plays the entrance and keeps the background
 * turning. A touched button hands the dialog to its stored callback; nothing here closes the
 * window.
 */
#include "hud/dialog_game_layer.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "hud/dialog_button_placement.h"
#include "hud/zd_screen_button.h"
#include "scenes/label_texts.h"
#include "scenes/scene_class_registry.h"

namespace {

// Tags the background's turn so a new turn replaces the one still running.
constexpr int kRotationActionTag = 0x5D1A;
// Share of the panel's width a message line may take before it wraps.
constexpr float kMessageWidthShare = 0.85f;

}  // namespace

DialogGameLayer::DialogGameLayer() = default;
DialogGameLayer::~DialogGameLayer() = default;

void DialogGameLayer::setupSceneFile() { SceneClassRegistry::getInstance()->addNewClass<DialogGameLayer>(kClassName); }

// A null node or one of another class fails the cast, and the request is dropped with a log line.
// In the one-button case exitTitle and onExit are not looked at.
void DialogGameLayer::configure(engine::Node* dialogLayer, const ZDDialogRequest& request) {
    auto* dialog = dynamic_cast<DialogGameLayer*>(dialogLayer);
    if (!dialog) {
        engine::log("DialogGameLayer: the dialog scene holds no message dialog for \"%s\"", request.title.c_str());
        return;
    }
    if (request.twoButtons) {
        dialog->setupInitialValues(request.title, request.message, request.exitTitle, request.continueTitle,
                                   request.onExit, request.onContinue);
    } else {
        dialog->setupInitialValues(request.title, request.message, request.continueTitle, request.onContinue);
    }
}

void DialogGameLayer::setBtnExit(ZDScreenButton* button) { btnExit_ = button; }
void DialogGameLayer::setBtnContinue(ZDScreenButton* button) { btnContinue_ = button; }

// Null when the button's picture could not be loaded.
const engine::Node* DialogGameLayer::preferredFocus() const { return btnContinue_.get(); }

// A node of the wrong type leaves the member as it was, where PausedGameLayer::assignVars stores
// null. bgPaused takes a node of whatever type, and unknown names are passed over.
bool DialogGameLayer::assignVars(engine::Node* node, const std::string& name) {
    const std::pair<const char*, engine::RefPtr<engine::BitmapFontLabel>*> labels[] = {
        {"sceneTitle", &sceneTitle_},
        {"exitTitle", &exitTitle_},
        {"continueTitle", &continueTitle_},
        {"sceneMessage", &sceneMessage_},
    };
    const std::pair<const char*, engine::RefPtr<engine::Sprite>*> sprites[] = {
        {"bgPausedPin", &bgPausedPin_},
        {"logoBgRotating", &logoBgRotating_},
    };
    for (const auto& [labelName, member] : labels) {
        auto* label = dynamic_cast<engine::BitmapFontLabel*>(node);
        if (name == labelName && label) *member = label;
    }
    for (const auto& [spriteName, member] : sprites) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (name == spriteName && sprite) *member = sprite;
    }
    if (name == "bgPaused") bgPaused_ = node;
    return true;
}

// The captions must be stored by now, since each button takes its place from one.
void DialogGameLayer::didLoadFromSceneFile() {
    SceneLayer::didLoadFromSceneFile();
    btnExit_ = addButtonOverCaption(*this,
                                    {"ccb_bt_exit.png", engine::menuSelector(&DialogGameLayer::touchExitButton),
                                     "DialogGameLayer::touchExitButton:", exitTitle_},
                                    kDialogButtonLift, kButtonZOrder);
    btnContinue_ = addButtonOverCaption(*this,
                                        {"ccb_bt_continue.png", engine::menuSelector(&DialogGameLayer::touchContinueButton),
                                         "DialogGameLayer::touchContinueButton:", continueTitle_},
                                        kDialogButtonLift, kButtonZOrder);
    // No exit callback exists before the first two-button message.
    showExitButton(false);
    fitMessageToPanel();

    // Set up after the buttons are placed, because add() records the position a node has at that
    // moment. A button that could not be made is null and is skipped.
    entrance_.setPin(bgPausedPin_);
    entrance_.add(bgPaused_, DialogEntrance::kPanelOffset);
    entrance_.add({btnContinue_.get(), btnExit_.get(), continueTitle_.get(), exitTitle_.get()},
                  DialogEntrance::kRiseOffset);
}

// The wrap width is in the label's own units, before its scale. With a panel 600 wide and a label
// scale of 0.5 it is 600 * 0.85 / 0.5 = 1020, which shows as 510. The early return also keeps a
// zero scale out of the division.
void DialogGameLayer::fitMessageToPanel() {
    if (!sceneMessage_ || !bgPaused_ || sceneMessage_->getScaleX() <= 0) return;
    const float panelWidth = bgPaused_->boundingBox().size.width;
    sceneMessage_->setAlignment(engine::TextAlignment::Center);
    sceneMessage_->setWidth(panelWidth * kMessageWidthShare / sceneMessage_->getScaleX());
}

// selectorExit_ keeps what an earlier two-button message stored; here only the button and its
// caption are switched off.
void DialogGameLayer::setupInitialValues(const std::string& title, const std::string& message,
                                         const std::string& continueTitle, ZDDialogCallback onContinue) {
    setLabelText(sceneTitle_, title);
    setLabelText(sceneMessage_, message);
    setLabelText(continueTitle_, continueTitle);
    selectorContinue_ = std::move(onContinue);
    showExitButton(false);
}

void DialogGameLayer::setupInitialValues(const std::string& title, const std::string& message,
                                         const std::string& exitTitle, const std::string& continueTitle,
                                         ZDDialogCallback onExit, ZDDialogCallback onContinue) {
    // The one-button form hides the exit button, so showExitButton(true) has to come after this
    // call.
    setupInitialValues(title, message, continueTitle, std::move(onContinue));
    setLabelText(exitTitle_, exitTitle);
    selectorExit_ = std::move(onExit);
    showExitButton(true);
}

// The caption is set before the early return, so it follows the flag even without a button. Hiding
// alone would not do for the button, which hears touches while hidden; it is disabled too.
void DialogGameLayer::showExitButton(bool flag) {
    if (exitTitle_) exitTitle_->setVisible(flag);
    if (!btnExit_) return;
    btnExit_->setVisible(flag);
    btnExit_->setEnabled(flag);
    btnExit_->update();
}

void DialogGameLayer::onEnter() {
    SceneLayer::onEnter();
    animateButtons();
    rotateBackground();
    // The call above starts the first turn; from here a new one starts every 60 s.
    schedule(engine::scheduleSelector(&DialogGameLayer::rotateBackgroundAgain), kRotationSeconds);
}

void DialogGameLayer::animateButtons() { entrance_.play(*this); }

// The target counts from the present angle, at 3 degrees a second. When onEnter comes again at 90
// degrees, the old turn stops there and the new one heads for 270, with no jump back. Without the
// stop, two actions would set the same rotation.
void DialogGameLayer::rotateBackground() {
    if (!logoBgRotating_) return;
    logoBgRotating_->stopActionByTag(kRotationActionTag);
    engine::Action* turn =
        engine::RotateTo::create(kRotationSeconds, logoBgRotating_->getRotation() + kRotationDegrees);
    turn->setTag(kRotationActionTag);
    logoBgRotating_->runAction(turn);
}

void DialogGameLayer::rotateBackgroundAgain(float) { rotateBackground(); }

// The callback receives the dialog, not the touched button. With no callback set the touch does
// nothing.
void DialogGameLayer::touchExitButton(engine::Ref*) {
    if (selectorExit_) selectorExit_(this);
}

void DialogGameLayer::touchContinueButton(engine::Ref*) {
    if (selectorContinue_) selectorContinue_(this);
}
