// The pause and game-over dialog: scoring and saving a run, and where each button leads.

#include "hud/paused_game_layer.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "data/zd_language.h"
#include "dialog_fixture.h"
#include "engine/services/audio_recording.h"

namespace hudtest {
namespace {

// Each test starts with the dialog read from its layout file, attached to the HUD and hidden. A
// test sets a run's figures and shows a window through open, then reaches a button by a real touch
// through press or tapOn, so that the button's state, place and scale all take part. What the run
// earned is read back from the settings store, the cash value and the coin balance, and where the
// player goes next from the next scene.
class PausedGameLayerTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dialog = readDialog<PausedGameLayer>(PausedGameLayer::kLayoutFile, PausedGameLayer::kClassName);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use dialog
        // without checking it for null.
        ASSERT_NE(dialog, nullptr);
        // The buttons are not enabled here, so ButtonsWaitDisabledWhileTheDialogIsHidden sees them
        // just as reading the layout left them.
        dialog->setVisible(false);
        hud->addChild(dialog, ZDGameLayer::kDialogZOrder);
    }

    // What the HUD does when it opens the dialog.
    void open(int windowType, int distance, int coins, int missiles = 0) {
        hud->showPauseButton(false);
        dialog->setWindowType(windowType);
        // The figures go in before refreshScreen, because the labels are filled from them. With
        // the game-over window type, open also scores and saves the run, so each such call counts
        // as one finished run.
        dialog->setDistance(distance);
        dialog->setCoins(coins);
        dialog->setMissiles(missiles);
        // The dialog gets a pointer to the fixture's own run, so a test sets run.alive or
        // run.boxes before the button is pressed to steer what the press does.
        dialog->setGamePlay(&run);
        dialog->refreshScreen();
        dialog->enableButtons(true);
        dialog->setVisible(true);
        // Set by hand here, so a later check that levelPaused is false shows that leaving the
        // window cleared it.
        levels::LHSettings::sharedInstance()->levelPaused = true;
    }

    // Taps the button on screen once the entrance has brought it to its place.
    void press(const std::string& button) {
        runSeconds(DialogEntrance::kSeconds + 0.1f);
        tapOn(button);
    }
    void tapOn(const std::string& button) {
        // Every name other than "continue" and "restart" stands for the exit button; a further
        // button would need a branch of its own.
        ZDScreenButton* target = button == "continue" ? dialog->getBtnContinue()
                                 : button == "restart" ? dialog->getBtnRestart()
                                                       : dialog->getBtnExit();
        // The position is in the dialog's own units, so it is scaled to the screen, and then the
        // height is flipped because touches count from the top. At a scale of one half, a button
        // at (650, 145) is touched at x 325 and, in a window 320 high, at y 320 − 72.5 = 247.5.
        // The dialog's own position is not added, so this holds only while it stands at the
        // origin.
        const engine::Point at = target->getPosition() * dialog->getScale();
        tap({at.x, director()->getWinSize().height - at.y});
    }

    // A missing label reads as "(none)", so a check fails with a readable text and not with a
    // crash.
    static std::string textOf(engine::BitmapFontLabel* label) { return label ? label->getString() : "(none)"; }
    // The pause button is taken off the HUD to hide it, so its parent tells whether it shows, not
    // its visible flag.
    bool pauseButtonShown() const { return hud->getPauseButton()->getParent() == hud.get(); }

    PausedGameLayer* dialog = nullptr;
    FakeRun run;
};

TEST_F(PausedGameLayerTest, GameOverShowsTheRunWithTheMissionLevelMultiplier) {
    // The level multiplies distance and coins but not the missiles, which count 300 points apiece:
    // 3 × (1000 + 50) + 2 × 300 = 3750.
    store.ints["MISSIONS_LEVEL"] = 3;
    open(PausedGameLayer::kGameOverWindow, 1000, 50, 2);

    EXPECT_EQ(textOf(dialog->getMissionsValue()), "3x");
    EXPECT_EQ(textOf(dialog->getCurrentDistanceValue()), "3x 1000");
    EXPECT_EQ(textOf(dialog->getCoinsValue()), "3x 50");
    EXPECT_EQ(textOf(dialog->getMissilesValue()), "2x 300");
    EXPECT_EQ(textOf(dialog->getTotalScoreValue()), "3750");
    EXPECT_EQ(textOf(dialog->getSceneTitle()), "GAME OVER");
}

TEST_F(PausedGameLayerTest, AScoreOfHugeFiguresHoldsAtTheLargestInsteadOfOverflowing) {
    struct Case {
        int level;
        int distance;
        int coins;
        int missiles;
        int score;
    };
    // The rows overflow at different steps of the sum. In the fourth, 2147483000 + 600 still fits
    // below 2147483647 and only the 600 points for two missiles go past it; in the fifth, the
    // level does it, as 30 × 100000000 is 3000000000; in the sixth, the missiles' own points do.
    // The second and last reach the limit exactly.
    const Case cases[] = {
        {3, 1000, 50, 2, 3750},
        {1, INT_MAX, 0, 0, INT_MAX},
        {1, INT_MAX, 50, 2, INT_MAX},
        {1, 2147483000, 600, 2, INT_MAX},
        {30, 100000000, 0, 0, INT_MAX},
        {3, 1000, 50, INT_MAX, INT_MAX},
        {1, 0, INT_MAX, 0, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "x (" << c.distance << " + " << c.coins << ") + " << c.missiles);
        store.ints["MISSIONS_LEVEL"] = c.level;
        // The stored best goes back to 0 for each row; otherwise the limit saved by one row would
        // hide what the next one saves.
        store.ints["BEST_SCORE"] = 0;
        open(PausedGameLayer::kGameOverWindow, c.distance, c.coins, c.missiles);

        EXPECT_EQ(textOf(dialog->getTotalScoreValue()), std::to_string(c.score));
        EXPECT_EQ(store.ints["BEST_SCORE"], c.score);
    }
}

TEST_F(PausedGameLayerTest, GameOverCreditsTheCoinsToBothBalances) {
    // The cash value belongs to a singleton, so the test compares it with the amount before the
    // run and not with a fixed number.
    const int cashBefore = ZDShared::getInstance()->getCashValue();
    open(PausedGameLayer::kGameOverWindow, 1000, 50, 2);

    EXPECT_EQ(ZDShared::getInstance()->getCashValue(), cashBefore + 50);
    EXPECT_EQ(coinBalance(), 50);
}

TEST_F(PausedGameLayerTest, TheBestScoreIsKeptOnlyWhenTheRunBeatsIt) {
    struct Case {
        int bestBefore;
        int bestAfter;
        bool newBestLogged;
    };
    // The last row is the tie: a run of 3750 against a best of 3750 does not beat it, so nothing
    // is logged.
    for (const Case c : {Case{1000, 3750, true}, Case{5000, 5000, false}, Case{3750, 3750, false}}) {
        SCOPED_TRACE(c.bestBefore);
        store.ints["MISSIONS_LEVEL"] = 3;
        store.ints["BEST_SCORE"] = c.bestBefore;
        // Usage entries pile up in the store, so they are cleared to let each row see only its own
        // run.
        store.usage.clear();
        open(PausedGameLayer::kGameOverWindow, 1000, 50, 2);

        EXPECT_EQ(store.ints["BEST_SCORE"], c.bestAfter);
        EXPECT_EQ(textOf(dialog->getBestScoreValue()), std::to_string(c.bestAfter));
        // The whole list is compared, so a second entry beside NEW_BEST_SCORE would also count as
        // a mismatch.
        EXPECT_EQ(store.usage == (std::vector<std::pair<std::string, std::string>>{{"PLAY", "NEW_BEST_SCORE"}}),
                  c.newBestLogged);
    }
}

TEST_F(PausedGameLayerTest, GameOverReportsTheRunToTheMissionsInOrder) {
    // Level 3 shifts each tag by 9 × 2 = 18, so tag 2 is written as mission 20 and tag 9 as
    // mission 27.
    store.ints["MISSIONS_LEVEL"] = 3;
    open(PausedGameLayer::kGameOverWindow, 1000, 50, 2);

    // Mission id = tag + 9 × (level − 1): distance added (2), best distance (1), coins added (4),
    // best coins (3), missiles on target added (9).
    EXPECT_EQ(store.writesOf("MISSION_VALUE_"), (std::vector<std::pair<std::string, int>>{
                                                    {"MISSION_VALUE_20", 1000},
                                                    {"MISSION_VALUE_19", 1000},
                                                    {"MISSION_VALUE_22", 50},
                                                    {"MISSION_VALUE_21", 50},
                                                    {"MISSION_VALUE_27", 2},
                                                }));
}

TEST_F(PausedGameLayerTest, ALaterLabelUpdateOfTheGameOverWindowSavesOnlyZeros) {
    store.ints["MISSIONS_LEVEL"] = 3;
    open(PausedGameLayer::kGameOverWindow, 1000, 50, 2);
    // This is a copy of the whole store after the first save, so the later comparison catches a
    // change to any integer setting, not only to the score.
    const auto settingsAfterRun = store.ints;
    const int cashAfterRun = ZDShared::getInstance()->getCashValue();

    // By now the figures of the run have been used up. The second update therefore scores 0, adds
    // nothing to the balances and leaves the best at 3750; if the figures were kept, the same
    // coins would be credited twice.
    dialog->updateLabels();

    EXPECT_EQ(store.ints, settingsAfterRun);
    EXPECT_EQ(ZDShared::getInstance()->getCashValue(), cashAfterRun);
    EXPECT_EQ(coinBalance(), 50);
    EXPECT_EQ(textOf(dialog->getTotalScoreValue()), "0");
    EXPECT_EQ(textOf(dialog->getBestScoreValue()), "3750");
}

TEST_F(PausedGameLayerTest, LeavingThePauseWindowByRestartOrExitSavesNothing) {
    for (const std::string button : {"restart", "exit"}) {
        SCOPED_TRACE(button);
        restageHud();
        // Writes made while the HUD was staged are dropped, so the list holds only what opening
        // and leaving the window wrote.
        store.intWrites.clear();
        const int cashBefore = ZDShared::getInstance()->getCashValue();
        zdtest::LogCapture log;
        open(PausedGameLayer::kPauseWindow, 1000, 50);

        press(button);

        EXPECT_EQ(ZDShared::getInstance()->getCashValue(), cashBefore);
        EXPECT_EQ(coinBalance(), 0);
        // The message after << is built only when the check fails, which is when the list has a
        // first entry to name.
        EXPECT_TRUE(store.intWrites.empty()) << store.intWrites.front().first;
        EXPECT_FALSE(log.hasLine("saveGameScore"));
        EXPECT_FALSE(levels::LHSettings::sharedInstance()->levelPaused);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(pauseButtonShown());
    }
}

TEST_F(PausedGameLayerTest, ContinueKeepsThePausedRunFrozenForThreeSeconds) {
    open(PausedGameLayer::kPauseWindow, 400, 12);
    // The entrance is played out before the engine is paused, and the tap goes through tapOn
    // because press would run more time first.
    runSeconds(DialogEntrance::kSeconds + 0.1f);
    director()->pause();  // the HUD stops the engine while the window shows

    tapOn("continue");

    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->getBtnContinue()->isEnabled());
    EXPECT_TRUE(hud->getCountdownLabel()->isVisible());
    EXPECT_EQ(hud->getCountdownLabel()->getString(), "3");
    // The two steps stand on either side of the three-second mark: at 2.9 s the run is still
    // frozen, at 3.1 s it goes on and the pause button is back.
    runSeconds(2.9f);
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);
    EXPECT_FALSE(pauseButtonShown());
    runSeconds(0.2f);
    EXPECT_FALSE(levels::LHSettings::sharedInstance()->levelPaused);
    EXPECT_TRUE(pauseButtonShown());
}

TEST_F(PausedGameLayerTest, ContinueWithADeadAirplaneLeavesTheRunFrozenForItsGameOver) {
    run.alive = false;
    open(PausedGameLayer::kPauseWindow, 400, 12);

    press("continue");

    EXPECT_TRUE(pauseButtonShown());
    EXPECT_FALSE(hud->getCountdownLabel()->isVisible());
    // Four seconds is longer than the three-second countdown, so a countdown started by mistake
    // would have released the run by now.
    runSeconds(4);
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);
}

TEST_F(PausedGameLayerTest, MysteryBoxesOfTheRunAreOpenedBeforeTheNextScreen) {
    struct Case {
        int window;
        const char* button;
        int boxes;
        const char* next;  // "MysteryBox", "GamePlay" or "Home"
        const char* goBack;
        int boxesToOpen;
    };
    constexpr int kPause = PausedGameLayer::kPauseWindow, kOver = PausedGameLayer::kGameOverWindow;
    const Case cases[] = {
        {kOver, "continue", 2, "MysteryBox", "GamePlay", 2},
        {kOver, "exit", 2, "MysteryBox", "Home", 2},
        {kOver, "continue", 0, "GamePlay", "", 0},
        {kOver, "exit", 0, "Home", "", 0},
        {kPause, "restart", 2, "MysteryBox", "GamePlay", 2},
        {kPause, "restart", 0, "GamePlay", "", 0},
        // A run left from the pause window drops its boxes.
        {kPause, "exit", 2, "Home", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.boxes) + " boxes, window " +
                     std::to_string(c.window));
        restageHud();
        // The box count, the way back, the started runs and the HUD are all set afresh, since a
        // value left by one row could satisfy or spoil the checks of the next.
        ZDShared::getInstance()->setQtdMysteryBox(0);
        ZDShared::getInstance()->setGoBackScreen("");
        runsStarted = 0;
        run.boxes = c.boxes;
        open(c.window, 100, 5);

        press(c.button);

        const std::string next = c.next;
        // A row names one of three outcomes, and these three checks together also show that the
        // other two did not happen.
        EXPECT_EQ(nextScene() == mysteryScene.get(), next == "MysteryBox");
        EXPECT_EQ(nextScene() == homeScene.get(), next == "Home");
        EXPECT_EQ(runsStarted, next == "GamePlay" ? 1 : 0);
        EXPECT_EQ(ZDShared::getInstance()->getGoBackScreen(), c.goBack);
        EXPECT_EQ(ZDShared::getInstance()->getQtdMysteryBox(), c.boxesToOpen);
        // The dialog has let go of the run once it is left, whichever button was used.
        EXPECT_EQ(dialog->getGamePlay(), nullptr);
    }
}

TEST_F(PausedGameLayerTest, TheGameOverWindowHasNoRestart) {
    open(PausedGameLayer::kGameOverWindow, 100, 5);

    EXPECT_FALSE(dialog->getBtnRestart()->isVisible());
    EXPECT_FALSE(dialog->getBtnRestart()->isEnabled());
    EXPECT_FALSE(dialog->getRestartTitle()->isVisible());
    EXPECT_TRUE(dialog->getBtnContinue()->isEnabled());
    EXPECT_TRUE(dialog->getBtnExit()->isEnabled());

    // The same dialog is opened again as a pause window, so the restart button and its caption
    // must be brought back and not just left as the game-over window set them.
    open(PausedGameLayer::kPauseWindow, 100, 5);
    EXPECT_TRUE(dialog->getBtnRestart()->isVisible());
    EXPECT_TRUE(dialog->getBtnRestart()->isEnabled());
    EXPECT_TRUE(dialog->getRestartTitle()->isVisible());
}

TEST_F(PausedGameLayerTest, ButtonsWaitDisabledWhileTheDialogIsHidden) {
    for (ZDScreenButton* button : {dialog->getBtnContinue(), dialog->getBtnRestart(), dialog->getBtnExit()}) {
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(PausedGameLayerTest, EachButtonStandsFifteenPointsOverItsCaption) {
    // 30 layout units times the vertical scale factor of one half.
    expectStandsOver(dialog->getBtnExit(), dialog->getExitTitle(), 15, 1, PausedGameLayer::kButtonZOrder);
    expectStandsOver(dialog->getBtnRestart(), dialog->getRestartTitle(), 15, 1, PausedGameLayer::kButtonZOrder);
    expectStandsOver(dialog->getBtnContinue(), dialog->getContinueTitle(), 15, 1, PausedGameLayer::kButtonZOrder);
}

// --- the game-over window as the player meets it -------------------------------------------------

// An audio service whose music plays until the test says it has ended, as a track played once does.
class ClosingMusicAudio : public engine::RecordingAudioBackend {
public:
    bool isMusicPlaying() const override { return musicPlaying; }
    // Starts as true, so no test hears the music end until it clears this itself.
    bool musicPlaying = true;
};

// Adds a recording audio service to the dialog tests, so that sounds can be counted, and starts
// from English because the texts under test depend on the language.
class GameOverWindowTest : public PausedGameLayerTest {
protected:
    void SetUp() override {
        PausedGameLayerTest::SetUp();
        auto audio = std::make_unique<ClosingMusicAudio>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty; it can be
        // used until TearDown replaces the backend.
        audio_ = audio.get();
        engine::AudioEngine::shared().setBackend(std::move(audio));
        ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
    }
    void TearDown() override {
        // The language lives in a singleton that outlasts the test, so a test that ended in
        // Portuguese must not pass that on.
        ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
        engine::AudioEngine::shared().setBackend(nullptr);
        PausedGameLayerTest::TearDown();
    }

    // Counts the calls that match in kind, loop flag and part of the path. The flag must match
    // too, so a looping call is missed unless loop is passed as true, as beds does.
    long played(engine::AudioCall::Kind kind, const std::string& stem, bool loop = false) const {
        const auto& calls = audio_->calls();
        return std::count_if(calls.begin(), calls.end(), [&](const engine::AudioCall& call) {
            return call.kind == kind && call.loop == loop && call.path.find(stem) != std::string::npos;
        });
    }
    long fanfares() const { return played(engine::AudioCall::Kind::PlayEffect, "sndNewBestScore"); }
    long beds() const { return played(engine::AudioCall::Kind::PlayMusic, "sndGameOverBed", true); }

    ClosingMusicAudio* audio_ = nullptr;  // owned by the audio engine
};

TEST_F(GameOverWindowTest, ItNamesWhatEndedTheRunInBothLanguages) {
    struct Case {
        ZDRunEnd end;
        const char* english;
        const char* portuguese;
    };
    const Case cases[] = {
        {ZDRunEnd::OutOfFuel, "Out of fuel!", "Sem combustível!"},
        {ZDRunEnd::Ground, "You hit the ground!", "Você bateu no chão!"},
        {ZDRunEnd::Fan, "A fan shredded your airplane!", "Um ventilador rasgou seu avião!"},
        {ZDRunEnd::Target, "You hit a target!", "Você bateu num alvo!"},
        {ZDRunEnd::ParachuteCrate, "You hit a parachute crate!", "Você bateu numa caixa de paraquedas!"},
        {ZDRunEnd::Ball, "You hit a ball!", "Você bateu numa bola!"},
        {ZDRunEnd::Obstacle, "You hit an obstacle!", "Você bateu num obstáculo!"},
    };
    for (const Case& c : cases) {
        // The first entry spells out the pair type and the second, in plain braces, takes it over.
        for (const auto& [language, text] : {std::pair{ZDLanguage::kEnglish, c.english}, {ZDLanguage::kPortuguese, c.portuguese}}) {
            SCOPED_TRACE(text);
            ZDLanguage::getInstance()->setCurrentLanguage(language);
            // The cause is set before open, which refreshes the texts.
            dialog->setRunEnd(c.end);
            open(PausedGameLayer::kGameOverWindow, 100, 5);
            ASSERT_NE(dialog->getRunEndTitle(), nullptr);
            EXPECT_TRUE(dialog->getRunEndTitle()->isVisible());
            EXPECT_EQ(textOf(dialog->getRunEndTitle()), text);
        }
    }
}

TEST_F(GameOverWindowTest, ThePauseWindowAndARunNotEndedNameNothing) {
    // The two halves separate the conditions: a cause without the game-over window, then the
    // game-over window without a cause. Either alone leaves the title hidden.
    dialog->setRunEnd(ZDRunEnd::Ground);
    open(PausedGameLayer::kPauseWindow, 100, 5);
    EXPECT_FALSE(dialog->getRunEndTitle()->isVisible());
    dialog->setRunEnd(ZDRunEnd::None);
    open(PausedGameLayer::kGameOverWindow, 100, 5);
    EXPECT_FALSE(dialog->getRunEndTitle()->isVisible());
}

TEST_F(GameOverWindowTest, ThePanelComesInCarryingItsTexts) {
    engine::Node* panel = dialog->getBgPaused();
    ASSERT_NE(panel, nullptr);
    const std::vector<engine::BitmapFontLabel*> texts = {
        dialog->getSceneTitle(),        dialog->getRunEndTitle(),         dialog->getMissionsTitle(),
        dialog->getMissionsValue(),     dialog->getCurrentDistanceTitle(), dialog->getCurrentDistanceValue(),
        dialog->getCoinsTitle(),        dialog->getCoinsValue(),          dialog->getMissilesTitle(),
        dialog->getMissilesValue(),     dialog->getTotalScoreTitle(),     dialog->getTotalScoreValue(),
        dialog->getBestScoreTitle(),    dialog->getBestScoreValue()};
    for (engine::BitmapFontLabel* text : texts) {
        ASSERT_NE(text, nullptr);
        // Being children of the panel is what makes the texts travel with it; a text added to the
        // dialog itself would stand still while the panel slides.
        EXPECT_EQ(text->getParent(), panel) << text->getString();
    }
    // Mid-way in, the title is as far from its place as the panel is from its own.
    runSeconds(DialogEntrance::kSeconds + 0.1f);
    // Both resting places are measured after one full entrance; the second open then starts the
    // entrance again, and five frames later both are still on their way.
    const engine::Point panelHome = panel->getPosition();
    const engine::Point titleHome = dialog->getSceneTitle()->convertToWorldSpace({0, 0});
    open(PausedGameLayer::kGameOverWindow, 100, 5);
    runFrames(5);
    const engine::Point panelAway = panel->getPosition() - panelHome;
    const engine::Point titleAway = dialog->getSceneTitle()->convertToWorldSpace({0, 0}) - titleHome;
    EXPECT_GT(panelAway.y, 100);
    // The panel's offset is in the dialog's units and the title's in world units, so the dialog's
    // scale lies between them. At one half, a panel 200 units away puts its title 100 away.
    EXPECT_NEAR(titleAway.y, panelAway.y * dialog->getScaleY(), 0.5);
}

TEST_F(GameOverWindowTest, ThePinKeepsItsSizeAllTheWayIn) {
    engine::Sprite* pin = dialog->getBgPausedPin();
    ASSERT_NE(pin, nullptr);
    open(PausedGameLayer::kGameOverWindow, 100, 5);
    const float size = pin->getScale();
    // The size is checked on each frame from 0 to 40, about two thirds of a second, because a pop
    // that ends at the right size would pass a check made only at the end.
    for (int frame = 0; frame <= 40; ++frame) {
        ASSERT_FLOAT_EQ(pin->getScale(), size) << "frame " << frame;
        runFrames(1);
    }
    EXPECT_FLOAT_EQ(size, ZDShared::getScaleFactor());
}

TEST_F(GameOverWindowTest, OnlyANewBestGetsTheRibbonAndTheFanfare) {
    struct Case {
        int bestBefore;
        bool newBest;
    };
    // The run scores 3750 at mission level 3.
    for (const Case c : {Case{1000, true}, Case{5000, false}, Case{3750, false}}) {
        // The new best comes first and the dialog is reused, so the second row also shows that the
        // ribbon of an earlier window does not stay.
        SCOPED_TRACE(c.bestBefore);
        store.ints["MISSIONS_LEVEL"] = 3;
        store.ints["BEST_SCORE"] = c.bestBefore;
        audio_->clearCalls();
        open(PausedGameLayer::kGameOverWindow, 1000, 50, 2);
        EXPECT_EQ(dialog->getNewBestRibbon() != nullptr, c.newBest);
        EXPECT_EQ(fanfares(), 0);  // it waits for the panel
        // The ribbon is there as soon as the window opens, but the sound comes only after the
        // entrance, so the fanfare is counted before and after it.
        runSeconds(DialogEntrance::kSeconds + 0.1f);
        EXPECT_EQ(fanfares(), c.newBest ? 1 : 0);
        if (c.newBest) {
            EXPECT_EQ(dialog->getNewBestRibbon()->getParent(), dialog->getBgPaused());
            EXPECT_TRUE(dialog->getNewBestRibbon()->isVisible());
        }
    }
    // The pause window after it shows no ribbon.
    open(PausedGameLayer::kPauseWindow, 100, 5);
    EXPECT_EQ(dialog->getNewBestRibbon(), nullptr);
}

TEST_F(GameOverWindowTest, TheRibbonSaysNewBestInThePlayersLanguage) {
    for (const auto& [language, text] : {std::pair{ZDLanguage::kEnglish, "New best!"}, {ZDLanguage::kPortuguese, "Novo recorde!"}}) {
        SCOPED_TRACE(text);
        ZDLanguage::getInstance()->setCurrentLanguage(language);
        // With a stored best of 0 this small run is a new best; without that there would be no
        // ribbon to read.
        store.ints["BEST_SCORE"] = 0;
        open(PausedGameLayer::kGameOverWindow, 100, 5);
        ASSERT_NE(dialog->getNewBestRibbon(), nullptr);
        std::vector<std::string> words;
        for (engine::Node* child : dialog->getNewBestRibbon()->getChildren()) {
            // Children that are not labels are passed over, so only the words of the ribbon are
            // compared.
            if (auto* label = dynamic_cast<engine::BitmapFontLabel*>(child)) words.push_back(label->getString());
        }
        EXPECT_EQ(words, std::vector<std::string>{text});
    }
}

TEST_F(GameOverWindowTest, AQuietBedFollowsTheRunsClosingMusic) {
    open(PausedGameLayer::kGameOverWindow, 100, 5);
    runSeconds(2);
    EXPECT_EQ(beds(), 0);  // the closing music still plays
    audio_->musicPlaying = false;
    // One check interval and a little more, enough for the window to notice that the music has
    // ended.
    runSeconds(PausedGameLayer::kBedCheckSeconds + 0.05f);
    EXPECT_EQ(beds(), 1);
    runSeconds(2);
    EXPECT_EQ(beds(), 1);  // started once, looping
}

TEST_F(GameOverWindowTest, NoBedForThePauseWindowOrAfterTheWindowIsLeft) {
    // The music is silent from the start here, so the window type is the only thing left that can
    // hold the bed back.
    audio_->musicPlaying = false;
    open(PausedGameLayer::kPauseWindow, 100, 5);
    runSeconds(1);
    EXPECT_EQ(beds(), 0);

    audio_->musicPlaying = true;
    open(PausedGameLayer::kGameOverWindow, 100, 5);
    // The window is left while the closing music still plays, and the music ends afterwards; the
    // check for its end must stop with the window, or the bed would start over the next screen.
    press("exit");
    audio_->musicPlaying = false;
    runSeconds(1);
    EXPECT_EQ(beds(), 0);
}

}  // namespace
}  // namespace hudtest
