#pragma once
// The in-flight head-up display: the fuel bar, five power-up timer bars, four counters (coins,
// distance, missiles held, targets hit), the pause, missile, head-start and mega-head-start
// buttons, the two turbo-wind row buttons, the big countdown number and the pause / game-over
// dialog. One instance is made at start-up and kept in ZDShared::gameButtonsLayer for the whole
// process; each run moves it into its gameplay layer, which moves it with the camera.
//
// The HUD shows the run (model/zd_run.h): it listens to the run of each gameplay layer it joins and
// shows the run's counts and fuel, starts a power-up's timer bar when the run takes one, and shows
// the buttons of the actions the run offers. It reads the dialog's figures from the run too.
//
// Positions are written for the 960 by 640 layout and scaled to the 480 by 320 design frame;
// the missile button and the counters follow the player's control layout ("SETTING_CONTROLS_ID").
//
// While it is the top-most layer shown the keys fly (engine/scene/key_focus.h): no button takes
// the keys' focus, so Space and a gamepad's A are thrust; its dialog, shown, takes the keys.
//
// Threading: main thread only. Failure: without a run on screen the button callbacks do nothing;
// without its layout file the HUD works with no dialog (logged once, at set-up).

#include "engine/core/ref_ptr.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/scene.h"
#include "hud/zd_fuel_bar.h"
#include "hud/zd_score_layer.h"
#include "hud/zd_screen_button.h"
#include "model/zd_run.h"

class PausedGameLayer;
class ZDGamePlayLink;

class ZDGameLayer : public engine::Layer, public ZDRunListener, public engine::FocusLayer {
public:
    static constexpr const char* kClassName = "ZDGameLayer";
    static constexpr int kWidgetZOrder = 1000;
    static constexpr int kDialogZOrder = 2000;
    // Tags of getBarWithTag; any other tag gives the fuel bar.
    static constexpr int kMegaHeadStartBarTag = 2;
    static constexpr int kHeadStartBarTag = 3;
    static constexpr int kMagnetBarTag = 4;
    static constexpr int kDoubleSpeedBarTag = 5;
    static constexpr int kMissileBoxBarTag = 6;
    // The director stops this long after the pause window opens, so button animations finish.
    static constexpr float kPauseDirectorDelay = 0.7f;

    static ZDGameLayer* create();
    // The HUD as start-up makes it: created, then set up with its dialog.
    static ZDGameLayer* createWithDialog();
    bool init() override;
    const char* kindName() const override { return kClassName; }
    bool keysFly() const override { return true; }

    // Reads the pause / game-over dialog from its layout file; run once, right after creation.
    void setup();
    // Places the widgets again whenever the HUD joins a run.
    void onEnter() override;

    virtual ZDFuelBar* getFuelBar() const { return fuelBar_.get(); }
    virtual void setFuelBar(ZDFuelBar* bar) { fuelBar_ = bar; }
    virtual ZDFuelBar* getMissileBoxBar() const { return missileBoxBar_.get(); }
    virtual void setMissileBoxBar(ZDFuelBar* bar) { missileBoxBar_ = bar; }
    virtual ZDFuelBar* getDoubleSpeedBar() const { return doubleSpeedBar_.get(); }
    virtual void setDoubleSpeedBar(ZDFuelBar* bar) { doubleSpeedBar_ = bar; }
    virtual ZDFuelBar* getMagnetBar() const { return magnetBar_.get(); }
    virtual void setMagnetBar(ZDFuelBar* bar) { magnetBar_ = bar; }
    virtual ZDFuelBar* getHeadStartBar() const { return headStartBar_.get(); }
    virtual void setHeadStartBar(ZDFuelBar* bar) { headStartBar_ = bar; }
    virtual ZDFuelBar* getMegaHeadStartBar() const { return megaHeadStartBar_.get(); }
    virtual void setMegaHeadStartBar(ZDFuelBar* bar) { megaHeadStartBar_ = bar; }
    virtual ZDScoreLayer* getMissileScore() const { return missileScore_.get(); }
    virtual void setMissileScore(ZDScoreLayer* counter) { missileScore_ = counter; }
    virtual ZDScoreLayer* getTargetScore() const { return targetScore_.get(); }
    virtual void setTargetScore(ZDScoreLayer* counter) { targetScore_ = counter; }
    // The coin counter.
    virtual ZDScoreLayer* getScore() const { return score_.get(); }
    virtual void setScore(ZDScoreLayer* counter) { score_ = counter; }
    virtual ZDScoreLayer* getDistanceScore() const { return distanceScore_.get(); }
    virtual void setDistanceScore(ZDScoreLayer* counter) { distanceScore_ = counter; }
    virtual ZDGamePlayLink* getGamePlay() const { return gamePlay_; }
    virtual void setGamePlay(ZDGamePlayLink* gamePlay) { gamePlay_ = gamePlay; }

    ZDFuelBar* getBarWithTag(int tag) const;

    ZDScreenButton* getPauseButton() const { return pauseButton_.get(); }
    ZDScreenButton* getMissileButton() const { return missileButton_.get(); }
    ZDScreenButton* getHeadStartButton() const { return headStartButton_.get(); }
    ZDScreenButton* getMegaHeadStartButton() const { return megaHeadStartButton_.get(); }
    ZDScreenButton* getRowDownButton() const { return rowDownButton_.get(); }
    ZDScreenButton* getRowUpButton() const { return rowUpButton_.get(); }
    engine::BitmapFontLabel* getCountdownLabel() const { return countdownLabel_.get(); }
    int getCountdownValue() const { return countdownValue_; }
    // nullptr when the dialog's layout file could not be read.
    PausedGameLayer* getPauseDialog() const;

    // Places and scales every widget for the current control layout.
    void resetPositions();
    // Missile-box, double-speed and magnet bars empty and hidden.
    void resetProgressBars();

    void showMagnetBarForTimeInterval(float seconds);
    void showDoubleSpeedBarForTimeInterval(float seconds);
    void showHeadStartBarForTimeInterval(float seconds);
    void showMegaHeadStartBarForTimeInterval(float seconds);

    // Each button is attached at most once; false takes it off the HUD.
    void showMissileButton(bool show);
    void showHeadStartButton(bool show);
    void showMegaHeadStartButton(bool show);
    void showPauseButton(bool show);
    void showRowsButtons(bool show);

    // Shows `seconds`, then one less each second, each number popping from large to normal size;
    // hides after the last.
    void showCountingDownForTime(int seconds);
    void stopShowingCountingDownTimer();

    void enablePausedButtons(bool enabled);
    // The pause button: the pause window opens and the run freezes at once; the whole engine
    // stops kPauseDirectorDelay seconds later if the pause window is still what shows.
    void pauseGame(engine::Ref* sender = nullptr);
    // The app leaves the screen: pauses the run on screen as its pause button would, when the
    // player could press that button now (in flight, not already paused or counting down).
    void pauseForBackground();
    // 3 s after the airplane dies: the game-over window opens (which saves the run).
    void finishedGame();

    // What the run tells its listener, shown at once.
    void runStarted(const ZDRun& run) override;
    void countChanged(const ZDRun& run, ZDRunCount count) override;
    void fuelChanged(const ZDRun& run) override;
    void powerUpTaken(const ZDRun& run, ZDPowerUp powerUp, float seconds) override;
    void offerChanged(const ZDRun& run, ZDRunOffer offer) override;

    // Button callbacks into the run on screen; without one they do nothing.
    void useHeadStart(engine::Ref* sender = nullptr);
    void useMegaHeadStart(engine::Ref* sender = nullptr);
    void launchMissile(engine::Ref* sender = nullptr);
    void gotoRow1(engine::Ref* sender = nullptr);
    void gotoRow2(engine::Ref* sender = nullptr);

private:
    void createButtons();
    void createBars();
    void createCounters();
    void createCountdownLabel();
    void placeMissileButton(int controlLayout);
    void placeCounters(int controlLayout);
    void showButton(ZDScreenButton* button, bool show);
    void showDialog(int windowType);
    void countdownTick(float dt);
    void popCountdownNumber();
    void pauseDirector(float dt);

    engine::RefPtr<ZDScreenButton> pauseButton_;
    engine::RefPtr<ZDScreenButton> missileButton_;
    engine::RefPtr<ZDScreenButton> headStartButton_;
    engine::RefPtr<ZDScreenButton> megaHeadStartButton_;
    engine::RefPtr<ZDScreenButton> rowDownButton_;
    engine::RefPtr<ZDScreenButton> rowUpButton_;
    engine::RefPtr<ZDFuelBar> fuelBar_;
    engine::RefPtr<ZDFuelBar> missileBoxBar_;
    engine::RefPtr<ZDFuelBar> doubleSpeedBar_;
    engine::RefPtr<ZDFuelBar> magnetBar_;
    engine::RefPtr<ZDFuelBar> headStartBar_;
    engine::RefPtr<ZDFuelBar> megaHeadStartBar_;
    engine::RefPtr<ZDScoreLayer> missileScore_;
    engine::RefPtr<ZDScoreLayer> targetScore_;
    engine::RefPtr<ZDScoreLayer> score_;
    engine::RefPtr<ZDScoreLayer> distanceScore_;
    engine::RefPtr<engine::BitmapFontLabel> countdownLabel_;
    // The gameplay layer of the run the HUD is attached to; that run's scene
    // (ZDShared::GameScene) keeps it alive, and each new run sets its own.
    ZDGamePlayLink* gamePlay_ = nullptr;
    // A child of this layer; held as a node so the HUD works without it.
    engine::RefPtr<engine::Node> pauseDialog_;
    int countdownValue_ = 0;
};
