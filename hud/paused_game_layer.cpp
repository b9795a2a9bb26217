#include "hud/paused_game_layer.h"

#include <utility>

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "hud/dialog_button_placement.h"
#include "hud/zd_game_layer.h"
#include "hud/zd_game_play_link.h"
#include "hud/zd_screen_button.h"
#include "levels/lh_settings.h"
#include "model/zd_progress.h"
#include "scenes/label_texts.h"
#include "scenes/scene_class_registry.h"

namespace {

constexpr int kScreenButtonKind = 1;

void setTranslated(engine::BitmapFontLabel* label, const char* key) {
    setLabelText(label, ZDLanguage::getInstance()->translateTo(key));
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// The one HUD the dialog lives in.
ZDGameLayer* hud() { return dynamic_cast<ZDGameLayer*>(ZDShared::gameButtonsLayer); }

void showHudPauseButton() {
    if (ZDGameLayer* layer = hud()) layer->showPauseButton(true);
}

void unfreezeRun() {
    levels::LHSettings::sharedInstance()->levelPaused = false;
    engine::Director::getInstance()->resume();
}

}  // namespace

PausedGameLayer::PausedGameLayer() = default;
PausedGameLayer::~PausedGameLayer() = default;

void PausedGameLayer::setupSceneFile() { SceneClassRegistry::getInstance()->addNewClass<PausedGameLayer>(kClassName); }

void PausedGameLayer::setBtnExit(ZDScreenButton* button) { btnExit_ = button; }
void PausedGameLayer::setBtnRestart(ZDScreenButton* button) { btnRestart_ = button; }
void PausedGameLayer::setBtnContinue(ZDScreenButton* button) { btnContinue_ = button; }

engine::RefPtr<engine::BitmapFontLabel>* PausedGameLayer::labelMember(const std::string& name) {
    const std::pair<const char*, engine::RefPtr<engine::BitmapFontLabel>*> labels[] = {
        {"sceneTitle", &sceneTitle_},
        {"exitTitle", &exitTitle_},
        {"restartTitle", &restartTitle_},
        {"continueTitle", &continueTitle_},
        {"missionsTitle", &missionsTitle_},
        {"missionsValue", &missionsValue_},
        {"currentDistanceTitle", &currentDistanceTitle_},
        {"currentDistanceValue", &currentDistanceValue_},
        {"coinsTitle", &coinsTitle_},
        {"coinsValue", &coinsValue_},
        {"missilesTitle", &missilesTitle_},
        {"missilesValue", &missilesValue_},
        {"totalScoreTitle", &totalScoreTitle_},
        {"totalScoreValue", &totalScoreValue_},
        {"bestScoreTitle", &bestScoreTitle_},
        {"bestScoreValue", &bestScoreValue_},
    };
    for (const auto& [labelName, member] : labels) {
        if (name == labelName) return member;
    }
    return nullptr;
}

bool PausedGameLayer::assignVars(engine::Node* node, const std::string& name) {
    if (engine::RefPtr<engine::BitmapFontLabel>* label = labelMember(name)) {
        *label = dynamic_cast<engine::BitmapFontLabel*>(node);
    } else if (name == "bgPaused") {
        bgPaused_ = node;
    } else if (name == "bgPausedPin") {
        bgPausedPin_ = dynamic_cast<engine::Sprite*>(node);
    }
    return true;
}

void PausedGameLayer::didLoadFromSceneFile() {
    SceneLayer::didLoadFromSceneFile();
    distance_ = coins_ = missiles_ = 0;
    missionsLevel_ = 1;
    const float lift = ZDShared::getScaleYFactor() * kDialogButtonLift;
    btnExit_ = addButtonOverCaption(*this,
                                    {"ccb_bt_exit.png", engine::menuSelector(&PausedGameLayer::touchExitButton),
                                     "PausedGameLayer::touchExitButton:", exitTitle_},
                                    lift, kButtonZOrder);
    btnContinue_ = addButtonOverCaption(*this,
                                        {"ccb_bt_continue.png", engine::menuSelector(&PausedGameLayer::touchContinueButton),
                                         "PausedGameLayer::touchContinueButton:", continueTitle_},
                                        lift, kButtonZOrder);
    btnRestart_ = addButtonOverCaption(*this,
                                       {"ccb_bt_restart.png", engine::menuSelector(&PausedGameLayer::touchRestartButton),
                                        "PausedGameLayer::touchRestartButton:", restartTitle_},
                                       lift, kButtonZOrder);
    for (ZDScreenButton* button : {btnExit_.get(), btnContinue_.get(), btnRestart_.get()}) {
        if (button) button->setKind(kScreenButtonKind);
    }
    // Buttons hear every touch, shown or not: they wait disabled until the HUD opens the dialog.
    setButtonsEnabled(false);

    entrance_.setPin(bgPausedPin_);
    entrance_.add(bgPaused_, DialogEntrance::kPanelOffset);
    entrance_.add({btnContinue_.get(), btnRestart_.get(), btnExit_.get(), continueTitle_.get(), restartTitle_.get(),
                   exitTitle_.get()},
                  DialogEntrance::kRiseOffset);
}

void PausedGameLayer::onEnter() {
    SceneLayer::onEnter();
    animateButtons();
    setupLanguage();
    updateLabels();
}

void PausedGameLayer::setupLanguage() {
    setTranslated(sceneTitle_, "PAUSED_GAME");
    setTranslated(exitTitle_, "EXIT");
    setTranslated(continueTitle_, "CONTINUE");
    setTranslated(restartTitle_, "RESTART");
    setTranslated(bestScoreTitle_, "BEST_SCORE");
}

void PausedGameLayer::animateButtons() { entrance_.play(*this); }

void PausedGameLayer::setButtonsEnabled(bool flag) {
    // The game-over window has no restart: its hidden button must not wake with the others.
    const std::pair<ZDScreenButton*, bool> buttons[] = {
        {btnContinue_, flag}, {btnRestart_, flag && !isGameOver()}, {btnExit_, flag}};
    for (const auto& [button, enabled] : buttons) {
        if (!button) continue;
        button->setEnabled(enabled);
        button->update();
    }
}

void PausedGameLayer::enableButtons(bool flag) {
    setButtonsEnabled(flag);
    if (flag) animateButtons();
}

void PausedGameLayer::refreshScreen() {
    setTranslated(missionsTitle_, "MISSIONS_LEVEL_MULTIPLIER");
    setTranslated(currentDistanceTitle_, "CURRENT_DISTANCE");
    setTranslated(coinsTitle_, "COINS_COLLECTED");
    setTranslated(missilesTitle_, "MISSILES_ON_TARGET");
    setTranslated(totalScoreTitle_, "TOTAL_SCORE");
    setTranslated(bestScoreTitle_, "BEST_SCORE");
    updateLabels();

    const bool pause = !isGameOver();
    setTranslated(sceneTitle_, pause ? "PAUSED_GAME" : "GAME_OVER");
    setShown(restartTitle_, pause);
    setShown(btnRestart_, pause);
    if (btnRestart_) {
        btnRestart_->setEnabled(pause);
        btnRestart_->update();
    }
}

ZDRunResult PausedGameLayer::runResult() const { return {distance_, coins_, missiles_}; }

void PausedGameLayer::updateLabels() {
    ZDProgress progress;
    missionsLevel_ = progress.missionLevel();
    const std::string multiplier = std::to_string(missionsLevel_) + "x";
    setLabelText(missionsValue_, multiplier);
    setLabelText(currentDistanceValue_, multiplier + " " + std::to_string(distance_));
    setLabelText(coinsValue_, multiplier + " " + std::to_string(coins_));
    setLabelText(missilesValue_, std::to_string(missiles_) + "x " + std::to_string(ZDRunResult::kPointsPerTarget));

    totalScore_ = runResult().scoreAt(missionsLevel_);
    setLabelText(totalScoreValue_, std::to_string(totalScore_));

    if (isGameOver()) saveGameScore();
    setLabelText(bestScoreValue_, std::to_string(progress.bestScore()));
}

void PausedGameLayer::saveGameScore() {
    engine::log("saveGameScore");
    ZDProgress().settle(runResult());
    distance_ = coins_ = missiles_ = totalScore_ = 0;
}

void PausedGameLayer::leaveRunFor(const char* next, bool keepBoxes) {
    ZDShared* shared = ZDShared::getInstance();
    const int boxes = keepBoxes && gamePlay_ ? gamePlay_->getQtdMysteryBoxCollected() : 0;
    // The run's scene goes with the screen change; the next run hands in its own.
    gamePlay_ = nullptr;
    if (keepBoxes) shared->setQtdMysteryBox(boxes);
    if (boxes > 0) {
        shared->setGoBackScreen(next);
        shared->openScene("MysteryBox");
    } else {
        shared->openScene(next);
    }
}

void PausedGameLayer::touchContinueButton(engine::Ref*) {
    engine::log("TOUCH-CONTINUE-BUTTON");
    setButtonsEnabled(false);
    engine::Director::getInstance()->resume();
    if (isGameOver()) {
        unfreezeRun();
        showHudPauseButton();
        leaveRunFor("GamePlay", true);
    } else {
        continuePausedRun();
    }
    setVisible(false);
}

void PausedGameLayer::continuePausedRun() {
    // A dead airplane stays frozen until its game-over timer opens the other window.
    if (!gamePlay_ || !gamePlay_->isAirplaneAlive()) {
        showHudPauseButton();
        return;
    }
    if (ZDGameLayer* layer = hud()) layer->showCountingDownForTime(kContinueCountdown);
    scheduleOnce(engine::scheduleSelector(&PausedGameLayer::finishContinueCountdown),
                 static_cast<float>(kContinueCountdown));
}

void PausedGameLayer::finishContinueCountdown(float) {
    showHudPauseButton();
    levels::LHSettings::sharedInstance()->levelPaused = false;
}

void PausedGameLayer::touchRestartButton(engine::Ref*) {
    // The abandoned run is not saved; its boxes are still to be opened.
    setButtonsEnabled(false);
    unfreezeRun();
    setVisible(false);
    showHudPauseButton();
    leaveRunFor("GamePlay", true);
}

void PausedGameLayer::touchExitButton(engine::Ref*) {
    engine::log("TOUCH-EXIT-BUTTON");
    engine::Director::getInstance()->resume();
    setButtonsEnabled(false);
    showHudPauseButton();
    levels::LHSettings::sharedInstance()->levelPaused = false;
    setVisible(false);
    // A run left from the pause window is dropped with its boxes.
    leaveRunFor("Home", isGameOver());
}
