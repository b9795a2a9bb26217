/*
 * Builds the flight widgets once, keeps a reference to each in a member, and from then on turns
 * run events into what the player sees. The widgets are made in init before resetPositions first
 * touches them, while the dialog comes separately through setup. Run events arrive through the
 * listener methods and end in a bar, a counter or showButton; presses go the other way, to the
 * gameplay layer found by ZDGamePlayLink::running(). Pausing and game over share showDialog, which
 * copies the figures of gamePlay_'s run into the dialog and then shows it.
 */
#include "hud/zd_game_layer.h"

#include <algorithm>

#include "app/zd_shared.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "hud/paused_game_layer.h"
#include "hud/zd_game_play_link.h"
#include "levels/lh_settings.h"
#include "scenes/scene_file_reader.h"

namespace {

constexpr const char* kCountdownFont = "arial_rounded.fnt";
constexpr engine::Color3B kCountdownColor{41, 40, 226};
// Holds from creation until the first pop; a finished pop leaves the label at kCountdownPopTo
// instead.
constexpr float kCountdownRestScale = 4;  // times the scale factor, while no number pops
constexpr float kCountdownPopFrom = 50;   // times the scale factor
constexpr float kCountdownPopTo = 2;      // times the scale factor
// Shorter than kCountdownStepSeconds, so a number has finished shrinking before the next one
// replaces it.
constexpr float kCountdownPopSeconds = 0.2f;
constexpr float kCountdownStepSeconds = 1.0f;
constexpr float kPauseButtonScale = 0.7f;  // of the scale factor
constexpr int kLowestRow = 1;
constexpr int kHighestRow = 3;

// One row of the button table. The pointer to member lets a single loop create every button and
// store it in its own field.
struct ButtonEntry {
    engine::RefPtr<ZDScreenButton> ZDGameLayer::*field;
    const char* image;
    void (ZDGameLayer::*callback)(engine::Ref*);
    const char* callbackName;
    bool fireOnTouchBegin;
    // The button's position then names its lower left corner, so it extends right and up from
    // there.
    bool anchoredAtCorner;
};

struct BarEntry {
    engine::RefPtr<ZDFuelBar> ZDGameLayer::*field;
    const char* icon;
    // Set for every bar but the fuel bar.
    bool hidden;
};

struct CounterEntry {
    engine::RefPtr<ZDScoreLayer> ZDGameLayer::*field;
    const char* icon;
    const char* member;  // how tree listings name it
};

levels::LHSettings& levelSettings() { return *levels::LHSettings::sharedInstance(); }

// A counter shows the run's figure; it cannot be set to 0, only reset.
void showFigure(ZDScoreLayer& counter, float figure) {
    // ZDScoreLayer::setScore returns early on 0. When the last missile goes, the figure passes
    // from 1 to 0, and setScore(0) would leave the 1 on screen.
    if (figure == 0) {
        counter.resetScore();
    } else {
        counter.setScore(figure);
    }
}

}  // namespace

ZDGameLayer* ZDGameLayer::create() { return engine::createAutoreleased<ZDGameLayer>(); }

ZDGameLayer* ZDGameLayer::createWithDialog() {
    ZDGameLayer* hud = create();
    // The dialog is added to a layer that init has already filled. A failed read does not fail the
    // creation, since setup returns nothing.
    if (hud) hud->setup();
    return hud;
}

bool ZDGameLayer::init() {
    if (!engine::Layer::init()) return false;
    createButtons();
    createBars();
    createCounters();
    createCountdownLabel();
    // Must follow the create calls above: it dereferences the buttons, bars and counters without
    // checking them.
    resetPositions();
    setTouchEnabled(true);
    return true;
}

// All six buttons start attached. The first runStarted then takes off those its run does not
// offer; the pause button is not among them.
void ZDGameLayer::createButtons() {
    // Pointers to private members are formed here, inside the class.
    const ButtonEntry buttons[] = {
        {&ZDGameLayer::pauseButton_, "ccb_bt_pause_button.png", &ZDGameLayer::pauseGame, "ZDGameLayer::pauseGame:",
         false, false},
        {&ZDGameLayer::missileButton_, "ccb_good_missile.png", &ZDGameLayer::launchMissile,
         "ZDGameLayer::launchMissile:", true, false},
        {&ZDGameLayer::headStartButton_, "ccb_good_headstart.png", &ZDGameLayer::useHeadStart,
         "ZDGameLayer::useHeadStart:", true, false},
        {&ZDGameLayer::megaHeadStartButton_, "ccb_good_mega_headstart.png", &ZDGameLayer::useMegaHeadStart,
         "ZDGameLayer::useMegaHeadStart:", true, false},
        {&ZDGameLayer::rowDownButton_, "ccb_bt_turbowind_down.png", &ZDGameLayer::gotoRow1, "ZDGameLayer::gotoRow1:",
         true, true},
        {&ZDGameLayer::rowUpButton_, "ccb_bt_turbowind_up.png", &ZDGameLayer::gotoRow2, "ZDGameLayer::gotoRow2:", true,
         true},
    };
    for (const ButtonEntry& entry : buttons) {
        // The empty point is only a placeholder; resetPositions gives the button its real place
        // later in init.
        ZDScreenButton* button =
            ZDScreenButton::newButton(entry.image, engine::Point{}, this, engine::menuSelector(entry.callback));
        button->setCallbackName(entry.callbackName);
        button->setFireOnTouchBegin(entry.fireOnTouchBegin);
        if (entry.anchoredAtCorner) button->setAnchorPoint({0, 0});
        // Stores the button in the member this row names. That reference is what lets showButton
        // detach the button and attach it again.
        this->*entry.field = button;
        addChild(button, kWidgetZOrder);
    }
}

void ZDGameLayer::createBars() {
    const BarEntry bars[] = {
        {&ZDGameLayer::fuelBar_, "bg_progress_fuel_indicator.png", false},
        {&ZDGameLayer::missileBoxBar_, "bg_progress_missilebox_indicator.png", true},
        {&ZDGameLayer::doubleSpeedBar_, "bg_progress_2x_indicator.png", true},
        {&ZDGameLayer::magnetBar_, "bg_progress_magnet_indicator.png", true},
        {&ZDGameLayer::headStartBar_, "bg_progress_headstart_indicator.png", true},
        {&ZDGameLayer::megaHeadStartBar_, "bg_progress_megaheadstart_indicator.png", true},
    };
    // The bars are attached once and stay attached; unlike the buttons, they come and go by being
    // hidden.
    for (const BarEntry& entry : bars) {
        ZDFuelBar* bar = ZDFuelBar::newProgressBar();
        bar->setAcessoryImage(entry.icon);
        bar->updateBar();
        if (entry.hidden) bar->hide();
        this->*entry.field = bar;
        addChild(bar, kWidgetZOrder);
    }
}

void ZDGameLayer::createCounters() {
    const CounterEntry counters[] = {
        {&ZDGameLayer::missileScore_, "bg_progress_missilebox_indicator.png", "missileScore"},
        {&ZDGameLayer::targetScore_, "bg_progress_target_indicator.png", "targetScore"},
        {&ZDGameLayer::score_, "ccb_bg_coins_bank_small.png", "score"},
        {&ZDGameLayer::distanceScore_, "bg_progress_flight_indicator.png", "distanceScore"},
    };
    // The counters get no position here: placeCounters lines them up, and the order it uses is its
    // own, not the order of this table.
    for (const CounterEntry& entry : counters) {
        ZDScoreLayer* counter = ZDScoreLayer::create();
        counter->setAcessoryImage(entry.icon);
        counter->setMemberName(entry.member);
        this->*entry.field = counter;
        addChild(counter, kWidgetZOrder);
    }
}

void ZDGameLayer::createCountdownLabel() {
    countdownLabel_ = engine::BitmapFontLabel::create("0", kCountdownFont);
    // Without the font the countdown still ticks and keeps its value; each later use of the label
    // checks for null.
    if (!countdownLabel_) return;
    const float sx = ZDShared::getScaleXFactor();
    const float sy = ZDShared::getScaleYFactor();
    countdownLabel_->setAnchorPoint({0.5f, 0.5f});
    // The middle of the default resolution, scaled on each axis. resetPositions does not move or
    // scale this label.
    countdownLabel_->setPosition(ZDShared::getDefaultResWidth() * sx * 0.5f, ZDShared::getDefaultResHeight() * sy * 0.5f);
    countdownLabel_->setColor(kCountdownColor);
    countdownLabel_->setScale(ZDShared::getScaleFactor() * kCountdownRestScale);
    countdownLabel_->setVisible(false);
    addChild(countdownLabel_, kWidgetZOrder);
}

void ZDGameLayer::setup() {
    engine::Node* dialog = SceneFileReader::nodeGraphFromFile(PausedGameLayer::kLayoutFile);
    if (!dialog) {
        engine::log("HUD: no pause dialog, %s could not be read", PausedGameLayer::kLayoutFile);
        return;
    }
    // A second call replaces the earlier dialog, but only after the new one has been read, so a
    // failed read keeps the old one.
    if (pauseDialog_) removeChild(pauseDialog_, true);
    pauseDialog_ = dialog;
    if (ZDShared::getIsiPadRetina()) dialog->setScale(2);
    dialog->setVisible(false);
    // Drawn above the widgets, which sit at kWidgetZOrder, even when showButton adds a button
    // again later.
    addChild(dialog, kDialogZOrder);
}

void ZDGameLayer::onEnter() {
    engine::Layer::onEnter();
    // The control layout setting is read afresh there, so a change made between two runs takes
    // effect when the HUD enters the next one.
    resetPositions();
}

// Gives nullptr both when no dialog was read and when the root of the layout file is some other
// kind of node, so callers have to check.
PausedGameLayer* ZDGameLayer::getPauseDialog() const { return dynamic_cast<PausedGameLayer*>(pauseDialog_.get()); }

ZDFuelBar* ZDGameLayer::getBarWithTag(int tag) const {
    switch (tag) {
        case kMegaHeadStartBarTag: return megaHeadStartBar_.get();
        case kHeadStartBarTag: return headStartBar_.get();
        case kMagnetBarTag: return magnetBar_.get();
        case kDoubleSpeedBarTag: return doubleSpeedBar_.get();
        case kMissileBoxBarTag: return missileBoxBar_.get();
        default: return fuelBar_.get();
    }
}

// --- positions ----------------------------------------------------------------------------------

void ZDGameLayer::resetPositions() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float W = window.width;
    const float sx = ZDShared::getScaleXFactor();
    const float sy = ZDShared::getScaleYFactor();
    const float f = ZDShared::getScaleFactor();
    const int controlLayout = ZDShared::getSettingsControlsID();

    fuelBar_->setPosition(W - 150 * sx, 30 * sy);
    // In the fuel bar's column, 50 layout units above it.
    doubleSpeedBar_->setPosition(W - 150 * sx, 50 * sy + 30 * sy);
    // These three share one place, so two of them shown together overlap. The missile-box bar has
    // its own place 50 units higher.
    for (ZDFuelBar* bar : {magnetBar_.get(), headStartBar_.get(), megaHeadStartBar_.get()})
        bar->setPosition(W - 500 * sx, 30 * sy);
    missileBoxBar_->setPosition(W - 500 * sx, 80 * sy);
    placeMissileButton(controlLayout);
    placeCounters(controlLayout);
    pauseButton_->setPosition(60 * sx, window.height - 37 * sy);
    headStartButton_->setPosition(W - 70 * sx, 320 * sy);
    megaHeadStartButton_->setPosition(W - 200 * sx, 320 * sy);
    // Clear of the double-speed bar below it.
    rowDownButton_->setPosition(W - 70 * sx, 158 * sy);
    rowUpButton_->setPosition(W - 70 * sx, 270 * sy);

    // The list type is spelled out because the members are references to different widget types,
    // from which no common element type could be deduced. The pause button is left out, as it has
    // a smaller scale of its own.
    for (engine::Node* widget : std::initializer_list<engine::Node*>{
             fuelBar_, missileBoxBar_, doubleSpeedBar_, magnetBar_, headStartBar_, megaHeadStartBar_, missileScore_,
             targetScore_, score_, distanceScore_, missileButton_, headStartButton_, megaHeadStartButton_,
             rowDownButton_, rowUpButton_})
        widget->setScale(f);
    pauseButton_->setScale(f * kPauseButtonScale);
}

void ZDGameLayer::placeMissileButton(int controlLayout) {
    const float sx = ZDShared::getScaleXFactor();
    const float sy = ZDShared::getScaleYFactor();
    switch (controlLayout) {
        case 1: missileButton_->setPosition(70 * sx, 100 * sy); break;
        // Low enough to stay clear of the pause button above it.
        case 2: missileButton_->setPosition(70 * sx, 500 * sy); break;
        // Here x counts from the left edge, as in the other layouts. With a vertical factor of 0.5
        // the button sits at y = 275 on Android and 255 elsewhere.
        case 3: missileButton_->setPosition(900 * sx, (ZDShared::getIsAndroid() ? 550 : 510) * sy); break;
        default: break;  // an unknown layout leaves the button where it is
    }
}

void ZDGameLayer::placeCounters(int controlLayout) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float sx = ZDShared::getScaleXFactor();
    const float sy = ZDShared::getScaleYFactor();
    engine::Point at{window.width - 50 * sx * sx, window.height - 60 * sy};
    // The step is subtracted after each counter, so a positive y goes down and a positive x goes
    // left: a column on Android, a row elsewhere.
    engine::Point step = ZDShared::getIsAndroid() ? engine::Point{0, 60 * sy} : engine::Point{200 * sx, 0};
    // With the missile button at the upper right the counters stand in a row left of it: a column
    // below it would run into the head-start buttons.
    if (controlLayout == 3) {
        // With a horizontal factor of 0.5 the row starts at 410 and steps by 90: distance at 410,
        // coins at 320, targets at 230, missiles at 140.
        at.x = 820 * sx;
        step = {180 * sx, 0};
    }
    // Distance takes the starting place; the others follow in this order.
    for (ZDScoreLayer* counter : {distanceScore_.get(), score_.get(), targetScore_.get(), missileScore_.get()}) {
        counter->setPosition(at);
        at = at - step;
    }
}

// --- bars ---------------------------------------------------------------------------------------

void ZDGameLayer::resetProgressBars() {
    for (ZDFuelBar* bar : {missileBoxBar_.get(), doubleSpeedBar_.get(), magnetBar_.get()}) {
        bar->setCurrentValue(0);
        bar->hide();
    }
}

void ZDGameLayer::showMagnetBarForTimeInterval(float seconds) { magnetBar_->decreaseBarToZeroOnTimeInterval(seconds); }
void ZDGameLayer::showDoubleSpeedBarForTimeInterval(float seconds) {
    doubleSpeedBar_->decreaseBarToZeroOnTimeInterval(seconds);
}
void ZDGameLayer::showHeadStartBarForTimeInterval(float seconds) {
    headStartBar_->decreaseBarToZeroOnTimeInterval(seconds);
}
void ZDGameLayer::showMegaHeadStartBarForTimeInterval(float seconds) {
    megaHeadStartBar_->decreaseBarToZeroOnTimeInterval(seconds);
}

// --- the run ------------------------------------------------------------------------------------

void ZDGameLayer::runStarted(const ZDRun& run) {
    enablePausedButtons(false);
    // The capacity goes in before the level, so the new level is never set against the capacity of
    // the run before.
    fuelBar_->setMaxValue(run.fuel().capacity());
    fuelBar_->setCurrentValue(run.fuel().level());
    for (ZDScoreLayer* counter : {score_.get(), distanceScore_.get(), missileScore_.get(), targetScore_.get()}) {
        counter->resetScore();
    }
    // The one counter filled from the run here; the other three start at 0 and wait for
    // countChanged. With 3 missiles held it is reset to 0 and then set to 3.
    showFigure(*missileScore_, static_cast<float>(run.missiles()));
    resetPositions();
    resetProgressBars();
    // Also clears buttons left over from the previous run, since an offer that is false detaches
    // its button. Each offer adds its buttons above the earlier ones, so the missile button, when
    // offered, ends on top.
    for (ZDRunOffer offer : {ZDRunOffer::RowChange, ZDRunOffer::HeadStarts, ZDRunOffer::MissileLaunch}) {
        offerChanged(run, offer);
    }
}

void ZDGameLayer::countChanged(const ZDRun& run, ZDRunCount count) {
    switch (count) {
        case ZDRunCount::Distance:
            // Measured every frame, mostly the number shown already: writing it would re-lay the text.
            if (distanceScore_->getCurrentValue() != run.distance()) {
                // A distance of 0 is not written here, because setScore ignores it; the 0 at the
                // start of a run comes from resetScore in runStarted.
                distanceScore_->setScore(static_cast<float>(run.distance()));
            }
            break;
        case ZDRunCount::Coins: showFigure(*score_, run.coins()); break;
        case ZDRunCount::Missiles: showFigure(*missileScore_, static_cast<float>(run.missiles())); break;
        case ZDRunCount::Targets: showFigure(*targetScore_, static_cast<float>(run.targets())); break;
    }
}

// Passes on the level only. The bar got its capacity in runStarted, so this relies on the capacity
// staying the same during the run.
void ZDGameLayer::fuelChanged(const ZDRun& run) { fuelBar_->setCurrentValue(run.fuel().level()); }

// Each power-up has its own bar, with WindBoost shown on the double-speed bar. The switch has no
// default, so a new power-up needs a case here to be seen.
void ZDGameLayer::powerUpTaken(const ZDRun&, ZDPowerUp powerUp, float seconds) {
    switch (powerUp) {
        case ZDPowerUp::HeadStart: showHeadStartBarForTimeInterval(seconds); break;
        case ZDPowerUp::MegaHeadStart: showMegaHeadStartBarForTimeInterval(seconds); break;
        case ZDPowerUp::WindBoost: showDoubleSpeedBarForTimeInterval(seconds); break;
        case ZDPowerUp::Magnet: showMagnetBarForTimeInterval(seconds); break;
    }
}

void ZDGameLayer::offerChanged(const ZDRun& run, ZDRunOffer offer) {
    // Every decision shows its buttons again, on top of the others, even one that changes nothing.
    const ZDRunOffers& offers = run.offers();
    // The argument only says which group to refresh; the values come from the run's current
    // offers. The two head starts have separate flags, so one can show without the other.
    switch (offer) {
        case ZDRunOffer::HeadStarts:
            showHeadStartButton(offers.headStart);
            showMegaHeadStartButton(offers.megaHeadStart);
            break;
        case ZDRunOffer::MissileLaunch: showMissileButton(offers.missileLaunch); break;
        case ZDRunOffer::RowChange: showRowsButtons(offers.rowChange); break;
    }
}

// --- buttons ------------------------------------------------------------------------------------

void ZDGameLayer::showButton(ZDScreenButton* button, bool show) {
    // The HUD keeps its own reference, so a detached button lives on for the next show.
    if (button->getParent()) button->removeFromParent(false);
    if (show) addChild(button, kWidgetZOrder);
}

void ZDGameLayer::showMissileButton(bool show) { showButton(missileButton_, show); }
void ZDGameLayer::showHeadStartButton(bool show) { showButton(headStartButton_, show); }
void ZDGameLayer::showMegaHeadStartButton(bool show) { showButton(megaHeadStartButton_, show); }
void ZDGameLayer::showPauseButton(bool show) { showButton(pauseButton_, show); }
void ZDGameLayer::showRowsButtons(bool show) {
    showButton(rowDownButton_, show);
    showButton(rowUpButton_, show);
}

// --- countdown ----------------------------------------------------------------------------------

void ZDGameLayer::showCountingDownForTime(int seconds) {
    countdownValue_ = seconds;
    if (countdownLabel_) countdownLabel_->setVisible(true);
    popCountdownNumber();
    // A countdown started again counts on a fresh one-second beat.
    unschedule(engine::scheduleSelector(&ZDGameLayer::countdownTick));
    schedule(engine::scheduleSelector(&ZDGameLayer::countdownTick), kCountdownStepSeconds);
}

void ZDGameLayer::countdownTick(float) {
    // Tested before subtracting: a 1 found here has already been on screen for its full second.
    if (countdownValue_ == 1) {
        unschedule(engine::scheduleSelector(&ZDGameLayer::countdownTick));
        countdownValue_ = 0;
        if (countdownLabel_) countdownLabel_->setVisible(false);
    } else {
        countdownValue_ -= 1;
    }
    // Runs on the last tick too, where it writes 0 to the label just hidden.
    popCountdownNumber();
}

// Shows the value at a large size and shrinks it to normal.
void ZDGameLayer::popCountdownNumber() {
    if (!countdownLabel_) return;
    const float f = ZDShared::getScaleFactor();
    countdownLabel_->setString(std::to_string(countdownValue_));
    // A shrink still under way would go on setting the scale and override the large starting size
    // below. With a scale factor of 0.5 the number goes from 25 to 1.
    countdownLabel_->stopAllActions();
    countdownLabel_->setScale(f * kCountdownPopFrom);
    countdownLabel_->runAction(engine::ScaleTo::create(kCountdownPopSeconds, f * kCountdownPopTo));
}

// Leaves countdownValue_ as it was: stopped while 2 shows, getCountdownValue still gives 2.
void ZDGameLayer::stopShowingCountingDownTimer() {
    unschedule(engine::scheduleSelector(&ZDGameLayer::countdownTick));
    if (countdownLabel_) countdownLabel_->setVisible(false);
}

// --- pause and game over ------------------------------------------------------------------------

void ZDGameLayer::enablePausedButtons(bool enabled) {
    if (PausedGameLayer* dialog = getPauseDialog()) dialog->enableButtons(enabled);
}

// Used for both windows. Without a dialog it returns early, yet its callers still hide the pause
// button and mark the level paused.
void ZDGameLayer::showDialog(int windowType) {
    PausedGameLayer* dialog = getPauseDialog();
    if (!dialog) return;
    dialog->setWindowType(windowType);
    // Without a run (nothing to show) the figures are those of a run not yet started.
    static const ZDRun kNoRun;
    const ZDRun& run = gamePlay_ ? gamePlay_->getRun() : kNoRun;
    dialog->setDistance(run.distance());
    // The cast drops any fraction: 12.75 coins are shown as 12.
    dialog->setCoins(static_cast<int>(run.coins()));
    // The dialog's missile figure is the number of targets hit, and it is set for the game-over
    // window only.
    if (windowType == PausedGameLayer::kGameOverWindow) dialog->setMissiles(run.targets());
    dialog->setRunEnd(run.end());
    dialog->setGamePlay(gamePlay_);
    // Comes after all the setters, so the dialog is redrawn from this run's figures before it
    // becomes visible.
    dialog->refreshScreen();
    dialog->enableButtons(true);
    dialog->setVisible(true);
}

void ZDGameLayer::pauseGame(engine::Ref*) {
    engine::log("Pause Game");
    // With the button detached, pauseForBackground does nothing while the game is already paused.
    showPauseButton(false);
    showDialog(PausedGameLayer::kPauseWindow);
    levelSettings().levelPaused = true;
    // A pause soon after a continue waits its full delay too.
    unschedule(engine::scheduleSelector(&ZDGameLayer::pauseDirector));
    // Paused, continued, then paused again 0.5 s after the first press, the engine stops 1.2 s
    // after that first press, not 0.7 s.
    scheduleOnce(engine::scheduleSelector(&ZDGameLayer::pauseDirector), kPauseDirectorDelay);
}

void ZDGameLayer::pauseForBackground() {
    const bool pausable = isRunning() && pauseButton_ && pauseButton_->getParent() == this && pauseButton_->isEnabled();
    if (pausable) pauseGame();
}

void ZDGameLayer::pauseDirector(float) {
    // Only the pause window that asked may stop the engine. Closed within the delay, it has
    // resumed the game already; and a game-over window that took its place meanwhile (the airplane
    // died just before the pause) would stop in the middle of its entrance.
    PausedGameLayer* dialog = getPauseDialog();
    // With no dialog there is no window to check, so the engine stops in any case.
    if (dialog && !(dialog->isVisible() && dialog->getWindowType() == PausedGameLayer::kPauseWindow)) return;
    engine::Director::getInstance()->pause();
}

// Does not schedule pauseDirector, so the engine keeps running behind the game-over window. A stop
// still pending from an earlier pause is dropped by the window type check there.
void ZDGameLayer::finishedGame() {
    engine::log("Finished Level");
    showPauseButton(false);
    showDialog(PausedGameLayer::kGameOverWindow);
    levelSettings().levelPaused = true;
}

// --- callbacks into the run ---------------------------------------------------------------------

void ZDGameLayer::useHeadStart(engine::Ref*) {
    engine::log("HEADSTART");
    // Looked up at each press, not taken from gamePlay_. The button is not removed here; that
    // happens when the run reports a changed offer through offerChanged.
    if (ZDGamePlayLink* run = ZDGamePlayLink::running()) run->useHeadStart();
}

void ZDGameLayer::useMegaHeadStart(engine::Ref*) {
    engine::log("MEGA-HEADSTART");
    if (ZDGamePlayLink* run = ZDGamePlayLink::running()) run->useMegaHeadStart();
}

void ZDGameLayer::launchMissile(engine::Ref*) {
    if (ZDGamePlayLink* run = ZDGamePlayLink::running()) run->launchMissile();
}

// Moves one row down from the current row, not to a fixed one: 3 gives 2, 2 gives 1, and 1 stays
// at 1.
void ZDGameLayer::gotoRow1(engine::Ref*) {
    if (ZDGamePlayLink* run = ZDGamePlayLink::running())
        run->setAutoPilotRow(std::max(run->getAutoPilotRow() - 1, kLowestRow));
}

// The counterpart upwards: 1 gives 2, 2 gives 3, and 3 stays at 3.
void ZDGameLayer::gotoRow2(engine::Ref*) {
    if (ZDGamePlayLink* run = ZDGamePlayLink::running())
        run->setAutoPilotRow(std::min(run->getAutoPilotRow() + 1, kHighestRow));
}
