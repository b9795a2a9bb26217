/*
 * Runs the window over a paused or finished run: it shows the run's numbers, saves a finished run
 * and sends the player on. Loading stores the nodes and makes the buttons, still disabled.
 * refreshScreen then dresses the window as pause or game over, as isGameOver() says, and
 * enableButtons wakes the buttons and plays the entrance. The counters for distance, coins and
 * missiles must be set before updateLabels runs, because in a game over it settles them and sets
 * them to zero. Each touch handler disables the buttons, resumes the director and closes the
 * window.
 */
#include "hud/paused_game_layer.h"

#include <utility>

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/audio.h"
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

// The new-best ribbon: a gold band across the best-score row, between its title and its value, in
// the panel's 960 by 640 units; the band fits the words with a margin.
constexpr engine::Point kRibbonAt{135, -166};
constexpr engine::Size kRibbonMargin{24, 12};
constexpr engine::Color4B kRibbonBand{255, 196, 40, 255};
constexpr engine::Color3B kRibbonText{150, 30, 20};
constexpr const char* kRibbonFont = "arial_rounded.fnt";
constexpr float kRibbonTextScale = 0.62f;
constexpr float kRibbonTilt = -6;  // degrees, clockwise
constexpr int kRibbonZOrder = 5;
constexpr float kRibbonPopSeconds = 0.6f;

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

// Two separate stops hold a run, the level's own flag and the director's pause, and both must be
// lifted. Continuing a paused run lifts them apart in time: the director at once, the flag after
// the countdown.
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

const engine::Node* PausedGameLayer::preferredFocus() const { return btnContinue_.get(); }

// Returns the address of the member and not its label, so that assignVars can fill it. Null means
// that the name belongs to no label.
engine::RefPtr<engine::BitmapFontLabel>* PausedGameLayer::labelMember(const std::string& name) {
    const std::pair<const char*, engine::RefPtr<engine::BitmapFontLabel>*> labels[] = {
        {"sceneTitle", &sceneTitle_},
        {"runEndTitle", &runEndTitle_},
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

// A label name or bgPausedPin that comes with a node of another type stores null, which clears the
// member.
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
    // A button whose picture could not be loaded is null, here and in the later button code.
    for (ZDScreenButton* button : {btnExit_.get(), btnContinue_.get(), btnRestart_.get()}) {
        if (button) button->setKind(kScreenButtonKind);
    }
    // Buttons hear every touch, shown or not: they wait disabled until the HUD opens the dialog.
    setButtonsEnabled(false);

    // Comes after the buttons are placed, since add() records each node's present position as its
    // home.
    entrance_.setPin(bgPausedPin_);
    entrance_.add(bgPaused_, DialogEntrance::kPanelOffset);
    entrance_.add({btnContinue_.get(), btnRestart_.get(), btnExit_.get(), continueTitle_.get(), restartTitle_.get(),
                   exitTitle_.get()},
                  DialogEntrance::kRiseOffset);
}

// updateLabels saves as well as shows when the run is over, so entering in that state settles the
// run.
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

// Disabling shows no animation; enabling plays the entrance again. The entrance first puts each
// node back at its recorded place, so repeated calls shift nothing.
void PausedGameLayer::enableButtons(bool flag) {
    setButtonsEnabled(flag);
    if (flag) animateButtons();
}

// The order counts. The old ribbon goes first because updateLabels may hang up a new one, which a
// later removal would take down again. The counters and whatever isGameOver() reads must be set
// before the call.
void PausedGameLayer::refreshScreen() {
    // A ribbon belongs to the window that saved its best score.
    removeNewBestRibbon();
    setTranslated(missionsTitle_, "MISSIONS_LEVEL_MULTIPLIER");
    setTranslated(currentDistanceTitle_, "CURRENT_DISTANCE");
    setTranslated(coinsTitle_, "COINS_COLLECTED");
    setTranslated(missilesTitle_, "MISSILES_ON_TARGET");
    setTranslated(totalScoreTitle_, "TOTAL_SCORE");
    setTranslated(bestScoreTitle_, "BEST_SCORE");
    updateLabels();

    const bool pause = !isGameOver();
    setTranslated(sceneTitle_, pause ? "PAUSED_GAME" : "GAME_OVER");
    showRunEnd();
    setShown(restartTitle_, pause);
    setShown(btnRestart_, pause);
    // A hidden button still hears touches, so in a game over restart is disabled as well.
    if (btnRestart_) {
        btnRestart_->setEnabled(pause);
        btnRestart_->update();
    }
    // Taken off first, so that repeated refreshes leave one check running and a pause window
    // leaves none.
    unschedule(engine::scheduleSelector(&PausedGameLayer::startBedAfterClosingMusic));
    if (!pause) schedule(engine::scheduleSelector(&PausedGameLayer::startBedAfterClosingMusic), kBedCheckSeconds);
}

void PausedGameLayer::showRunEnd() {
    // The text key is looked up only for a run end other than None; in the other cases the label
    // is hidden and its old words do not matter.
    const bool named = isGameOver() && runEnd_ != ZDRunEnd::None;
    setShown(runEndTitle_, named);
    if (named) setTranslated(runEndTitle_, zdRunEndTextKey(runEnd_));
}

// Runs every kBedCheckSeconds while a game-over window is open. As long as music is playing it
// only returns. The first time it finds silence it takes itself off the schedule and starts
// kBedMusic, so the bed neither cuts off the closing music nor starts twice.
void PausedGameLayer::startBedAfterClosingMusic(float) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (audio.isBackgroundMusicPlaying()) return;
    unschedule(engine::scheduleSelector(&PausedGameLayer::startBedAfterClosingMusic));
    audio.playBackgroundMusic(kBedMusic, true);
}

// The ribbon hangs on the panel, or on the dialog itself when the layout has no panel. If the font
// cannot be loaded, the ribbon stays empty but the fanfare still plays.
void PausedGameLayer::celebrateNewBest() {
    removeNewBestRibbon();
    engine::Node* panel = bgPaused_ ? bgPaused_.get() : this;
    engine::RefPtr<engine::Node> ribbon = engine::Node::create();
    ribbon->setPosition(kRibbonAt);
    ribbon->setRotation(kRibbonTilt);
    if (engine::BitmapFontLabel* words =
            engine::BitmapFontLabel::create(ZDLanguage::getInstance()->translateTo("NEW_BEST_SCORE"), kRibbonFont)) {
        words->setScale(kRibbonTextScale);
        words->setColor(kRibbonText);
        const engine::Size text = words->getContentSize();
        // Text measuring 400 by 40 shrinks to 248 by 24.8 at scale 0.62; a margin of 24 and 12 on
        // both sides makes the band 296 by 48.8.
        const float width = text.width * kRibbonTextScale + 2 * kRibbonMargin.width;
        const float height = text.height * kRibbonTextScale + 2 * kRibbonMargin.height;
        if (engine::ColorLayer* band = engine::ColorLayer::create(kRibbonBand, width, height)) {
            // Moved back by half its size, here to (-148, -24.4), so that its middle lies on the
            // ribbon's origin, about which the ribbon tilts and grows. It is added before the
            // words so that they are drawn over it.
            band->setPosition({-width / 2, -height / 2});
            ribbon->addChild(band);
        }
        ribbon->addChild(words);
    }
    // It drops on once the panel has landed, with the fanfare.
    ribbon->setScale(0);
    // The delay equals the entrance's half second. The fanfare then sounds as the pop begins, and
    // the pop ends 1.1 s after the start.
    ribbon->runAction(engine::Sequence::create(
        {engine::DelayTime::create(DialogEntrance::kSeconds),
         engine::CallFunc::create(this, engine::callFuncSelector(&PausedGameLayer::playNewBestFanfare)),
         engine::EaseElasticOut::create(engine::ScaleTo::create(kRibbonPopSeconds, 1))}));
    panel->addChild(ribbon, kRibbonZOrder);
    newBestRibbon_ = ribbon;
}

void PausedGameLayer::playNewBestFanfare() { ZDSound::getInstance()->playSound(kNewBestSound); }

// May be called with no ribbon up. Clearing the member keeps a ribbon from being removed twice.
void PausedGameLayer::removeNewBestRibbon() {
    if (newBestRibbon_) newBestRibbon_->removeFromParent(true);
    newBestRibbon_ = nullptr;
}

// Only hides the dialog, so it can be shown again. The buttons must already be disabled by the
// caller, since hiding does not stop them. finishContinueCountdown has to stay scheduled:
// touchContinueButton closes the window while the countdown is still running.
void PausedGameLayer::close() {
    setVisible(false);
    removeNewBestRibbon();
    unschedule(engine::scheduleSelector(&PausedGameLayer::startBedAfterClosingMusic));
}

ZDRunResult PausedGameLayer::runResult() const { return {distance_, coins_, missiles_}; }

// At mission level 3 with a distance of 1200 the labels read "3x" and "3x 1200". The missiles row
// shows the number of hits times the points for one, without the mission level.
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

    // Saving comes after the run's own labels are written, because it clears the counters, and
    // before the best score is read, so that the label can show a new best.
    if (isGameOver()) saveGameScore();
    setLabelText(bestScoreValue_, std::to_string(progress.bestScore()));
}

// Clearing the counters keeps one run from being settled twice: a later updateLabels hands over an
// empty run. The labels already written keep their numbers until then.
void PausedGameLayer::saveGameScore() {
    engine::log("saveGameScore");
    const ZDSettlement settlement = ZDProgress().settle(runResult());
    distance_ = coins_ = missiles_ = totalScore_ = 0;
    if (settlement.newBestScore) celebrateNewBest();
}

// With 2 boxes kept and "GamePlay" next, the shared count becomes 2, MysteryBox opens and
// "GamePlay" is stored as the screen to go back to. With none, the next screen opens directly.
// When keepBoxes is false the shared count is left as it was.
void PausedGameLayer::leaveRunFor(const char* next, bool keepBoxes) {
    ZDShared* shared = ZDShared::getInstance();
    // Has to be read before gamePlay_ is let go below; without a run the count is 0.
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

// After a game over this starts a new run, by way of the boxes if there are some; from the pause
// window it goes on with the same run. The buttons are disabled first, so a second tap does not
// start another countdown or screen change.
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
    close();
}

void PausedGameLayer::continuePausedRun() {
    // A dead airplane stays frozen until its game-over timer opens the other window.
    if (!gamePlay_ || !gamePlay_->isAirplaneAlive()) {
        showHudPauseButton();
        return;
    }
    // The HUD's count and the timer get the same kContinueCountdown, so both cover the same time.
    // Without a HUD the timer alone still releases the run.
    if (ZDGameLayer* layer = hud()) layer->showCountingDownForTime(kContinueCountdown);
    scheduleOnce(engine::scheduleSelector(&PausedGameLayer::finishContinueCountdown),
                 static_cast<float>(kContinueCountdown));
}

// Only now does the level move again; until this point levelPaused holds it although the director
// already runs.
void PausedGameLayer::finishContinueCountdown(float) {
    showHudPauseButton();
    levels::LHSettings::sharedInstance()->levelPaused = false;
}

void PausedGameLayer::touchRestartButton(engine::Ref*) {
    // The abandoned run is not saved; its boxes are still to be opened.
    setButtonsEnabled(false);
    // No countdown here: the run is given up, so both stops are lifted at once before the screen
    // changes.
    unfreezeRun();
    close();
    showHudPauseButton();
    leaveRunFor("GamePlay", true);
}

// After a game over with 2 boxes the way to Home leads through MysteryBox; from the pause window
// Home opens directly.
void PausedGameLayer::touchExitButton(engine::Ref*) {
    engine::log("TOUCH-EXIT-BUTTON");
    engine::Director::getInstance()->resume();
    setButtonsEnabled(false);
    showHudPauseButton();
    levels::LHSettings::sharedInstance()->levelPaused = false;
    close();
    // A run left from the pause window is dropped with its boxes.
    leaveRunFor("Home", isGameOver());
}
