#pragma once
// The pause window and the game-over window of a run: one dialog with two faces, read once by the
// HUD from "PausedGameLayer.ccb" and shown and hidden there. The pause face shows the run so far
// and offers continue, restart and exit. The game-over face shows the run's results and names what
// ended it, and showing them is what saves the run: the player's progress settles it
// (ZDProgress::settle: the coins credited, the best score kept, the missions told, in one
// transaction). A new best score gets a ribbon on the panel and a fanfare; once the run's closing
// music has played, a quiet bed loops under the window. The HUD sets the window type, the figures,
// what ended the run and the run itself, then calls refreshScreen() and enableButtons(true) and
// makes the dialog visible.
//
// The panel ("bgPaused") carries its texts, so they come in with it; the pin keeps its size.
//
// Shown, its buttons are the only ones the keys reach, continue first.
//
// Threading: main thread only. Failure: the dialog has none of its own; without a run (no game
// play) the buttons still leave the dialog and reach the next screen, with no mystery boxes.

#include <string>

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/key_focus.h"
#include "hud/dialog_entrance.h"
#include "model/zd_progress.h"
#include "model/zd_run.h"
#include "scenes/scene_layer.h"

class ZDGamePlayLink;
class ZDScreenButton;

class PausedGameLayer : public SceneLayer, public engine::FocusLayer {
public:
    static constexpr const char* kClassName = "PausedGameLayer";
    static constexpr const char* kLayoutFile = "PausedGameLayer.ccb";
    static constexpr int kPauseWindow = 1;
    static constexpr int kGameOverWindow = 2;
    // A paused run goes on this long after continue, while the HUD counts it down.
    static constexpr int kContinueCountdown = 3;
    static constexpr int kButtonZOrder = 2100;
    static constexpr const char* kNewBestSound = "sndNewBestScore.m4a";
    static constexpr const char* kBedMusic = "sndGameOverBed.m4a";
    // How often the game-over window listens for the run's closing music to end.
    static constexpr float kBedCheckSeconds = 0.25f;

    // Registers the one instance under "PausedGameLayer" (its buttons are wired in code).
    static void setupSceneFile();

    PausedGameLayer();
    ~PausedGameLayer() override;
    const char* kindName() const override { return kClassName; }
    const engine::Node* preferredFocus() const override;

    virtual engine::BitmapFontLabel* getSceneTitle() const { return sceneTitle_.get(); }
    virtual void setSceneTitle(engine::BitmapFontLabel* label) { sceneTitle_ = label; }
    virtual ZDScreenButton* getBtnExit() const { return btnExit_.get(); }
    virtual void setBtnExit(ZDScreenButton* button);
    virtual ZDScreenButton* getBtnRestart() const { return btnRestart_.get(); }
    virtual void setBtnRestart(ZDScreenButton* button);
    virtual ZDScreenButton* getBtnContinue() const { return btnContinue_.get(); }
    virtual void setBtnContinue(ZDScreenButton* button);
    // The line under the title that names what ended the run (game-over window only).
    virtual engine::BitmapFontLabel* getRunEndTitle() const { return runEndTitle_.get(); }
    virtual void setRunEndTitle(engine::BitmapFontLabel* label) { runEndTitle_ = label; }
    virtual engine::BitmapFontLabel* getExitTitle() const { return exitTitle_.get(); }
    virtual void setExitTitle(engine::BitmapFontLabel* label) { exitTitle_ = label; }
    virtual engine::BitmapFontLabel* getRestartTitle() const { return restartTitle_.get(); }
    virtual void setRestartTitle(engine::BitmapFontLabel* label) { restartTitle_ = label; }
    virtual engine::BitmapFontLabel* getContinueTitle() const { return continueTitle_.get(); }
    virtual void setContinueTitle(engine::BitmapFontLabel* label) { continueTitle_ = label; }
    virtual engine::BitmapFontLabel* getMissionsTitle() const { return missionsTitle_.get(); }
    virtual void setMissionsTitle(engine::BitmapFontLabel* label) { missionsTitle_ = label; }
    virtual engine::BitmapFontLabel* getMissionsValue() const { return missionsValue_.get(); }
    virtual void setMissionsValue(engine::BitmapFontLabel* label) { missionsValue_ = label; }
    virtual engine::BitmapFontLabel* getCurrentDistanceTitle() const { return currentDistanceTitle_.get(); }
    virtual void setCurrentDistanceTitle(engine::BitmapFontLabel* label) { currentDistanceTitle_ = label; }
    virtual engine::BitmapFontLabel* getCurrentDistanceValue() const { return currentDistanceValue_.get(); }
    virtual void setCurrentDistanceValue(engine::BitmapFontLabel* label) { currentDistanceValue_ = label; }
    virtual engine::BitmapFontLabel* getCoinsTitle() const { return coinsTitle_.get(); }
    virtual void setCoinsTitle(engine::BitmapFontLabel* label) { coinsTitle_ = label; }
    virtual engine::BitmapFontLabel* getCoinsValue() const { return coinsValue_.get(); }
    virtual void setCoinsValue(engine::BitmapFontLabel* label) { coinsValue_ = label; }
    virtual engine::BitmapFontLabel* getMissilesTitle() const { return missilesTitle_.get(); }
    virtual void setMissilesTitle(engine::BitmapFontLabel* label) { missilesTitle_ = label; }
    virtual engine::BitmapFontLabel* getMissilesValue() const { return missilesValue_.get(); }
    virtual void setMissilesValue(engine::BitmapFontLabel* label) { missilesValue_ = label; }
    virtual engine::BitmapFontLabel* getTotalScoreTitle() const { return totalScoreTitle_.get(); }
    virtual void setTotalScoreTitle(engine::BitmapFontLabel* label) { totalScoreTitle_ = label; }
    virtual engine::BitmapFontLabel* getTotalScoreValue() const { return totalScoreValue_.get(); }
    virtual void setTotalScoreValue(engine::BitmapFontLabel* label) { totalScoreValue_ = label; }
    virtual engine::BitmapFontLabel* getBestScoreTitle() const { return bestScoreTitle_.get(); }
    virtual void setBestScoreTitle(engine::BitmapFontLabel* label) { bestScoreTitle_ = label; }
    virtual engine::BitmapFontLabel* getBestScoreValue() const { return bestScoreValue_.get(); }
    virtual void setBestScoreValue(engine::BitmapFontLabel* label) { bestScoreValue_ = label; }
    virtual int getMissionsLevel() const { return missionsLevel_; }
    virtual void setMissionsLevel(int level) { missionsLevel_ = level; }
    virtual int getDistance() const { return distance_; }
    virtual void setDistance(int distance) { distance_ = distance; }
    virtual int getCoins() const { return coins_; }
    virtual void setCoins(int coins) { coins_ = coins; }
    virtual int getMissiles() const { return missiles_; }
    virtual void setMissiles(int missiles) { missiles_ = missiles; }
    virtual int getTotalScore() const { return totalScore_; }
    virtual void setTotalScore(int score) { totalScore_ = score; }
    virtual engine::Node* getBgPaused() const { return bgPaused_.get(); }
    virtual void setBgPaused(engine::Node* node) { bgPaused_ = node; }
    virtual engine::Sprite* getBgPausedPin() const { return bgPausedPin_.get(); }
    virtual void setBgPausedPin(engine::Sprite* sprite) { bgPausedPin_ = sprite; }
    // kPauseWindow or kGameOverWindow.
    virtual int getWindowType() const { return windowType_; }
    virtual void setWindowType(int type) { windowType_ = type; }
    virtual ZDRunEnd getRunEnd() const { return runEnd_; }
    virtual void setRunEnd(ZDRunEnd end) { runEnd_ = end; }
    // The ribbon of a new best score on the panel; nullptr unless the window shown saved one.
    engine::Node* getNewBestRibbon() const { return newBestRibbon_.get(); }
    virtual ZDGamePlayLink* getGamePlay() const { return gamePlay_; }
    virtual void setGamePlay(ZDGamePlayLink* gamePlay) { gamePlay_ = gamePlay; }

    // Labels and the pin must be of their kind, else none is stored. Returns true.
    bool assignVars(engine::Node* node, const std::string& name) override;
    // Zeroes the figures and makes the three buttons over their captions.
    void didLoadFromSceneFile() override;
    // Entrance animation, translated titles, fresh figures.
    void onEnter() override;

    void setupLanguage();
    // The pin pops in, the panel drops in, the buttons and captions rise from below.
    void animateButtons();
    // Enabling also replays the entrance animation.
    void enableButtons(bool flag);
    // Titles, figures, and the face of the window type.
    void refreshScreen();
    // Figures with the mission-level multiplier and the run's score; in the game-over window also
    // saves the run (saveGameScore).
    void updateLabels();
    // Has the player's progress settle the run shown (missions, coins, best score), then zeroes
    // the figures so the run counts once.
    void saveGameScore();

    void touchContinueButton(engine::Ref* sender);
    void touchRestartButton(engine::Ref* sender);
    void touchExitButton(engine::Ref* sender);

private:
    // The label member a layout name stands for; nullptr for the other names.
    engine::RefPtr<engine::BitmapFontLabel>* labelMember(const std::string& name);
    void setButtonsEnabled(bool flag);
    bool isGameOver() const { return windowType_ == kGameOverWindow; }
    // The figures shown, as the progress scores and settles them.
    ZDRunResult runResult() const;
    // Hands the run's mystery boxes to ZDShared and leaves the frozen run for `next`, through the
    // mystery-box screen when there are boxes to open.
    void leaveRunFor(const char* next, bool keepBoxes);
    void continuePausedRun();
    void finishContinueCountdown(float dt);
    // The window goes: hidden, its ribbon and its music bed with it.
    void close();
    void showRunEnd();
    // The ribbon drops onto the panel once the panel is in, with the fanfare.
    void celebrateNewBest();
    void playNewBestFanfare();
    void removeNewBestRibbon();
    // Once the closing music of the run has ended, the bed starts; the game-over window checks.
    void startBedAfterClosingMusic(float dt);

    engine::RefPtr<engine::BitmapFontLabel> sceneTitle_;
    engine::RefPtr<engine::BitmapFontLabel> runEndTitle_;
    engine::RefPtr<ZDScreenButton> btnExit_;
    engine::RefPtr<ZDScreenButton> btnRestart_;
    engine::RefPtr<ZDScreenButton> btnContinue_;
    engine::RefPtr<engine::BitmapFontLabel> exitTitle_;
    engine::RefPtr<engine::BitmapFontLabel> restartTitle_;
    engine::RefPtr<engine::BitmapFontLabel> continueTitle_;
    engine::RefPtr<engine::BitmapFontLabel> missionsTitle_;
    engine::RefPtr<engine::BitmapFontLabel> missionsValue_;
    engine::RefPtr<engine::BitmapFontLabel> currentDistanceTitle_;
    engine::RefPtr<engine::BitmapFontLabel> currentDistanceValue_;
    engine::RefPtr<engine::BitmapFontLabel> coinsTitle_;
    engine::RefPtr<engine::BitmapFontLabel> coinsValue_;
    engine::RefPtr<engine::BitmapFontLabel> missilesTitle_;
    engine::RefPtr<engine::BitmapFontLabel> missilesValue_;
    engine::RefPtr<engine::BitmapFontLabel> totalScoreTitle_;
    engine::RefPtr<engine::BitmapFontLabel> totalScoreValue_;
    engine::RefPtr<engine::BitmapFontLabel> bestScoreTitle_;
    engine::RefPtr<engine::BitmapFontLabel> bestScoreValue_;
    int missionsLevel_ = 1;
    int distance_ = 0;
    int coins_ = 0;
    int missiles_ = 0;
    int totalScore_ = 0;
    engine::RefPtr<engine::Node> bgPaused_;
    engine::RefPtr<engine::Sprite> bgPausedPin_;
    int windowType_ = kPauseWindow;
    ZDRunEnd runEnd_ = ZDRunEnd::None;
    engine::RefPtr<engine::Node> newBestRibbon_;
    // The gameplay layer of the run shown; its scene (ZDShared::GameScene) keeps it alive while
    // the run is on screen. Cleared whenever the dialog leaves that run for another screen.
    ZDGamePlayLink* gamePlay_ = nullptr;
    DialogEntrance entrance_;
};
