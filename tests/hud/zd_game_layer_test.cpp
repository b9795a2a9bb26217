/*
 * Drives the HUD of a run in a live scene and checks what the player sees and what reaches the
 * run. Most of the traffic goes two ways: a ZDRun with the HUD as its listener moves counters,
 * bars and offered buttons, while touches and button methods go from the HUD to the run layer
 * found through the current game scene. The plain fixture has a HUD without a pause dialog, and a
 * second one adds the dialog from a renamed copy of its layout. Time is counted in frames of 1/60
 * s, so delays are checked to the frame.
 */
#include "hud/zd_game_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/key_focus.h"
#include "engine/scene/node_description.h"
#include "engine/services/file_access.h"
#include "scenes/scene_class_registry.h"
#include "screens/zd_scene_setup.h"
#include "tests/support/scratch_dir.h"
#include "hud/paused_game_layer.h"
#include "hud/zd_game_play_link.h"
#include "hud_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/point_near.h"

namespace hudtest {
namespace {

// The run on screen, as far as the HUD sees it.
class FakeRun : public engine::Layer, public ZDGamePlayLink {
public:
    void useHeadStart() override { ++headStarts; }
    void useMegaHeadStart() override { ++megaHeadStarts; }
    void launchMissile() override { ++missiles; }
    int getAutoPilotRow() const override { return row; }
    void setAutoPilotRow(int newRow) override { row = newRow; }
    const ZDRun& getRun() const override { return state; }
    bool isAirplaneAlive() const override { return true; }
    int getQtdMysteryBoxCollected() const override { return 0; }

    ZDRun state;
    int headStarts = 0;
    int megaHeadStarts = 0;
    int missiles = 0;
    int row = 2;
};

// The HUD is a child of the running scene, so it gets touches and frames as in the game. No run
// exists until a test calls startRun, and no dialog until setup is called.
class GameLayerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = ZDGameLayer::create();
        scene->addChild(hud);
    }

    // A gameplay scene whose layer is `run`, as the gameplay builds it.
    FakeRun* startRun() {
        gameScene = engine::Scene::create();
        auto* run = engine::createAutoreleased<FakeRun>();
        // The tag and ZDShared::GameScene together let the HUD find the run, so both are needed
        // for a button to reach it.
        gameScene->addChild(run, 0, ZDGamePlayLink::kLayerTag);
        // GameScene is given a plain pointer, and the gameScene member keeps the scene alive
        // behind it. The base TearDown clears the pointer before that member is destroyed.
        ZDShared::GameScene = gameScene.get();
        hud->setGamePlay(run);
        return run;
    }

    // Counts entries in the child list, since a parent pointer alone could not show a button added
    // twice.
    long timesAttached(const engine::Node* button) const {
        const auto& children = hud->getChildren();
        return std::count(children.begin(), children.end(), button);
    }

    // A point in design coordinates as the host reports a touch there.
    static engine::Point view(engine::Point screen) { return {screen.x, 320 - screen.y}; }

    ZDGameLayer* hud = nullptr;
    engine::RefPtr<engine::Scene> gameScene;
};

// The places expected for one control layout. Only the first counter's place is stored, and the
// other three follow by one, two and three steps.
struct LayoutCase {
    int controlLayout;
    engine::Point missileButton;
    engine::Point distanceCounter;
    engine::Point counterStep;  // from each counter to the next: coins, targets, missiles
};

TEST_F(GameLayerTest, MissileButtonAndCountersFollowTheControlLayout) {
    const LayoutCase cases[] = {
        {1, {35, 50}, {467.5f, 290}, {0, -30}},
        {2, {35, 250}, {467.5f, 290}, {0, -30}},
        // In a row along the top, left of the missile button.
        {3, {450, 275}, {410, 290}, {-90, 0}},
    };
    for (const LayoutCase& c : cases) {
        // The new layout takes effect on the HUD through resetPositions, not through the setting
        // alone.
        ZDShared::setSettingsControlsID(c.controlLayout);
        hud->resetPositions();
        SCOPED_TRACE(c.controlLayout);
        zdtest::expectNear(hud->getMissileButton()->getPosition(), c.missileButton);
        zdtest::expectNear(hud->getDistanceScore()->getPosition(), c.distanceCounter);
        zdtest::expectNear(hud->getScore()->getPosition(), c.distanceCounter + c.counterStep);
        zdtest::expectNear(hud->getTargetScore()->getPosition(), c.distanceCounter + c.counterStep * 2);
        // In layout 1 the missile counter stands at 290 − 3 × 30 = 200 in height; in layout 3 it
        // is at 410 − 3 × 90 = 140 across, at the same height as the others.
        zdtest::expectNear(hud->getMissileScore()->getPosition(), c.distanceCounter + c.counterStep * 3);
    }
}

TEST_F(GameLayerTest, AStoredControlLayoutOutOfRangeIsReadAsTheNearestOne) {
    const LayoutCase cases[] = {
        {7, {450, 275}, {410, 290}, {-90, 0}},
        {0, {35, 50}, {467.5f, 290}, {0, -30}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.controlLayout);
        // Layout 2 is applied first, and its missile button at (35, 250) matches neither row. A
        // stored value that was ignored would leave the button there and fail; 7 must act as 3 and
        // 0 as 1.
        ZDShared::setSettingsControlsID(2);
        hud->resetPositions();
        ZDShared::setSettingsControlsID(c.controlLayout);
        hud->resetPositions();
        zdtest::expectNear(hud->getMissileButton()->getPosition(), c.missileButton);
        zdtest::expectNear(hud->getDistanceScore()->getPosition(), c.distanceCounter);
    }
}

// What a player sees of each widget: the boxes of its shown parts (its own box when it has no
// parts), from the listing scripts read. A widget whose parts are all hidden is not there.
struct WidgetBox {
    std::string line;
    engine::Rect box;
    // Kept apart from partShown, because a widget without parts counts by its own box while one
    // whose parts are all hidden does not count at all.
    bool hasParts = false;
    bool partShown = false;
};

// The smallest box that holds both. Boxes (0, 0) of 10 by 10 and (5, 5) of 20 by 10 give (0, 0) of
// 25 by 15.
engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.origin.x, b.origin.x), bottom = std::min(a.origin.y, b.origin.y);
    const float right = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{left, bottom}, {right - left, top - bottom}};
}

// Reads the listing line by line and uses the indent to tell what a line is: two spaces deeper
// than the HUD is a widget, deeper still is a part of the last widget taken. A change to the
// layout of the listing must be followed here.
std::vector<WidgetBox> shownHudWidgets(const engine::Node& root) {
    std::istringstream listing(engine::listNodeTree(root));
    std::vector<WidgetBox> widgets;
    std::string line;
    // Holds the indent of the HUD's line while its subtree is read; npos means the current line
    // lies outside it.
    std::size_t hudIndent = std::string::npos;
    while (std::getline(listing, line)) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (line.compare(indent, 11, "ZDGameLayer") == 0) {
            hudIndent = indent;
            continue;
        }
        // A line no deeper than the HUD's own ends its subtree, and lines are skipped from there
        // until another HUD is met.
        if (hudIndent == std::string::npos || indent <= hudIndent) {
            hudIndent = std::string::npos;
            continue;
        }
        const bool hidden = line.find(" hidden") != std::string::npos;
        float x = 0, y = 0, w = 0, h = 0;
        const std::size_t at = line.find(" rect=");
        const bool sized = std::sscanf(line.c_str() + at, " rect=%f,%f,%f,%f", &x, &y, &w, &h) == 4 && w > 0 && h > 0;
        const engine::Rect box{{x, y}, {w, h}};
        if (indent == hudIndent + 2) {
            if (!hidden) widgets.push_back({line.substr(indent), sized ? box : engine::Rect{}});
            continue;
        }
        // A part that comes before any shown widget has nothing to belong to.
        if (widgets.empty()) continue;
        WidgetBox& widget = widgets.back();
        // Noted before the hidden test, so that a widget with only hidden parts can be told from
        // one with no parts.
        widget.hasParts = true;
        if (hidden || !sized) continue;
        // The first shown part replaces the widget's own box and later ones stretch it, so the
        // result covers what is drawn and not the empty frame around it.
        widget.box = widget.partShown ? unite(widget.box, box) : box;
        widget.partShown = true;
    }
    // Left until the whole listing is read, because only then is it known whether any part of a
    // widget shows. Widgets without a width go too.
    std::erase_if(widgets, [](const WidgetBox& w) { return (w.hasParts && !w.partShown) || w.box.size.width <= 0; });
    return widgets;
}

// The comparisons are strict, so boxes that only touch do not overlap: one from 0 to 10 and one
// from 10 to 20 across fail at 10 < 10.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

TEST_F(GameLayerTest, NoTwoShownWidgetsOverlapInAnyControlLayout) {
    struct Moment {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*show)(ZDGameLayer&);
    };
    const Moment moments[] = {
        {"head starts offered, missiles held",
         [](ZDGameLayer& h) {
             h.showHeadStartButton(true);
             h.showMegaHeadStartButton(true);
             h.showMissileButton(true);
         }},
        {"a head start flown", [](ZDGameLayer& h) { h.showHeadStartBarForTimeInterval(5); }},
        {"turbo wind with a magnet",
         [](ZDGameLayer& h) {
             h.showRowsButtons(true);
             h.showDoubleSpeedBarForTimeInterval(10);
             h.showMagnetBarForTimeInterval(10);
         }},
    };
    for (const int layout : {1, 2, 3}) {  // every layout the settings screen offers
        for (const Moment& moment : moments) {
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << moment.name);
            // Set before the HUD is created, so the new one is built for this layout.
            ZDShared::setSettingsControlsID(layout);
            // A HUD of its own: a head start's bar drains for seconds after the moment.
            hud->removeFromParent(true);
            hud = ZDGameLayer::create();
            scene->addChild(hud);
            hud->runStarted(ZDRun());
            moment.show(*hud);
            // One and a half seconds: long enough for the movements to end, and short enough that
            // the five-second and ten-second bars still show.
            runFrames(90);  // every slide and pop has ended
            const std::vector<WidgetBox> widgets = shownHudWidgets(*scene);
            // Without this, a listing that could not be read would give no widgets, no pairs and a
            // test that passes on nothing.
            ASSERT_GE(widgets.size(), 6u);
            for (std::size_t i = 0; i < widgets.size(); ++i) {
                // Starting after i compares each pair once and never a widget with itself.
                for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                    EXPECT_FALSE(overlap(widgets[i].box, widgets[j].box)) << widgets[i].line << "\n" << widgets[j].line;
                }
            }
        }
    }
}

TEST_F(GameLayerTest, BarsAndButtonsSitAtTheirPlacesAtHalfSize) {
    // The magnet and both head-start bars share the place (230, 15), so they rely on not being
    // shown together.
    const std::pair<engine::Node*, engine::Point> places[] = {
        {hud->getFuelBar(), {405, 15}},
        {hud->getDoubleSpeedBar(), {405, 40}},
        {hud->getMagnetBar(), {230, 15}},
        {hud->getHeadStartBar(), {230, 15}},
        {hud->getMegaHeadStartBar(), {230, 15}},
        {hud->getMissileBoxBar(), {230, 40}},
        {hud->getPauseButton(), {30, 301.5f}},
        {hud->getHeadStartButton(), {445, 160}},
        {hud->getMegaHeadStartButton(), {380, 160}},
        {hud->getRowDownButton(), {445, 79}},
        {hud->getRowUpButton(), {445, 135}},
    };
    for (const auto& [widget, place] : places) {
        SCOPED_TRACE(widget->kindName());
        zdtest::expectNear(widget->getPosition(), place);
        // The pause button is the exception to the half size and is checked after the loop.
        if (widget != hud->getPauseButton()) {
            EXPECT_FLOAT_EQ(widget->getScale(), 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(hud->getPauseButton()->getScale(), 0.35f);
    EXPECT_FLOAT_EQ(hud->getDistanceScore()->getScale(), 0.5f);
}

TEST_F(GameLayerTest, BarsAreFoundByTheirTags) {
    // The last two rows use tags that belong to no timer bar; such a tag gives the fuel bar, not
    // null.
    const std::pair<int, ZDFuelBar*> tags[] = {
        {ZDGameLayer::kMegaHeadStartBarTag, hud->getMegaHeadStartBar()},
        {ZDGameLayer::kHeadStartBarTag, hud->getHeadStartBar()},
        {ZDGameLayer::kMagnetBarTag, hud->getMagnetBar()},
        {ZDGameLayer::kDoubleSpeedBarTag, hud->getDoubleSpeedBar()},
        {ZDGameLayer::kMissileBoxBarTag, hud->getMissileBoxBar()},
        {1, hud->getFuelBar()},
        {7, hud->getFuelBar()},
    };
    for (const auto& [tag, bar] : tags) EXPECT_EQ(hud->getBarWithTag(tag), bar) << tag;
}

TEST_F(GameLayerTest, TimerBarsStartHiddenAndResetEmpty) {
    EXPECT_TRUE(hud->getFuelBar()->getBar()->isVisible());
    EXPECT_FALSE(hud->getMagnetBar()->getBar()->isVisible());
    // The interval is also the bar's starting value, so a full bar reads 5 here and the reset must
    // take it to 0 as well as hide it.
    hud->showMagnetBarForTimeInterval(5);
    EXPECT_TRUE(hud->getMagnetBar()->getBar()->isVisible());
    EXPECT_FLOAT_EQ(hud->getMagnetBar()->getCurrentValue(), 5);

    hud->resetProgressBars();
    EXPECT_FALSE(hud->getMagnetBar()->getBar()->isVisible());
    EXPECT_FLOAT_EQ(hud->getMagnetBar()->getCurrentValue(), 0);
}

TEST_F(GameLayerTest, CountersAndTheFuelBarShowWhatTheRunHolds) {
    ZDRun run;
    // The HUD listens before the run starts, since the reset of the counters and the filling of
    // the fuel bar come with start.
    run.setListener(hud);
    hud->getScore()->setScore(99);  // left by an earlier run
    run.start(300, 2);
    EXPECT_FLOAT_EQ(hud->getFuelBar()->getMaxValue(), 300);
    EXPECT_FLOAT_EQ(hud->getFuelBar()->getCurrentValue(), 300);
    EXPECT_EQ(hud->getScore()->getLabel()->getString(), "0");
    EXPECT_EQ(hud->getMissileScore()->getLabel()->getString(), "2");

    run.collectCoins(1.5f);
    // A negative amount takes fuel away: 300 − 100 leaves 200 on the bar. The half coin above
    // shows that the counter keeps fractions.
    run.useFuel(-100);
    run.hitTarget();
    run.measureDistance(42);
    run.spendMissile();
    run.spendMissile();
    EXPECT_EQ(hud->getScore()->getLabel()->getString(), "1.5");
    EXPECT_FLOAT_EQ(hud->getFuelBar()->getCurrentValue(), 200);
    EXPECT_EQ(hud->getTargetScore()->getLabel()->getString(), "1");
    EXPECT_EQ(hud->getDistanceScore()->getLabel()->getString(), "42");
    EXPECT_EQ(hud->getMissileScore()->getLabel()->getString(), "0");
    run.setListener(nullptr);
}

TEST_F(GameLayerTest, AFreshRunEmptiesTheBoostAndMagnetBarsButLeavesAHeadStartDraining) {
    ZDRun run;
    run.setListener(hud);
    // The three power-ups are taken before start, so their bars are already running when the fresh
    // run arrives. Magnet and wind end with it; the head start goes on.
    run.takeMagnet(11);
    run.boostWind(16);
    run.takeHeadStart(ZDPowerUp::HeadStart);
    run.start(100, 0);
    EXPECT_FALSE(hud->getMagnetBar()->getBar()->isVisible());
    EXPECT_FALSE(hud->getDoubleSpeedBar()->getBar()->isVisible());
    EXPECT_TRUE(hud->getHeadStartBar()->isDraining());
    run.setListener(nullptr);
}

TEST_F(GameLayerTest, EachPowerUpTheRunTakesDrainsItsTimerBar) {
    struct Case {
        // Serves only as the label of a failing row; take and bar do the work.
        ZDPowerUp powerUp;
        void (*take)(ZDRun&);
        ZDFuelBar* (ZDGameLayer::*bar)() const;
        float seconds;
    };
    // The head starts pass no length and must show 5 seconds, while wind and magnet must show the
    // length they were given, 16 and 11.
    const Case cases[] = {
        {ZDPowerUp::HeadStart, [](ZDRun& r) { r.takeHeadStart(ZDPowerUp::HeadStart); }, &ZDGameLayer::getHeadStartBar, 5},
        {ZDPowerUp::MegaHeadStart, [](ZDRun& r) { r.takeHeadStart(ZDPowerUp::MegaHeadStart); },
         &ZDGameLayer::getMegaHeadStartBar, 5},
        {ZDPowerUp::WindBoost, [](ZDRun& r) { r.boostWind(16); }, &ZDGameLayer::getDoubleSpeedBar, 16},
        {ZDPowerUp::Magnet, [](ZDRun& r) { r.takeMagnet(11); }, &ZDGameLayer::getMagnetBar, 11},
    };
    ZDRun run;
    run.setListener(hud);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.powerUp));
        // The getter is called through a member pointer, which lets one loop read a different bar
        // in each row.
        ZDFuelBar* bar = (hud->*c.bar)();
        EXPECT_FALSE(bar->isDraining());
        c.take(run);
        EXPECT_TRUE(bar->isDraining());
        // The bar's maximum is its length in seconds, so this checks that the time taken from the
        // run arrives unchanged.
        EXPECT_FLOAT_EQ(bar->getMaxValue(), c.seconds);
        EXPECT_TRUE(bar->getBar()->isVisible());
    }
    run.setListener(nullptr);
}

TEST_F(GameLayerTest, ButtonsShowTheActionsTheRunOffers) {
    ZDRun run;
    run.setListener(hud);
    run.start(100, 1);
    for (const ZDScreenButton* button : {hud->getHeadStartButton(), hud->getMegaHeadStartButton(), hud->getMissileButton(),
                                         hud->getRowUpButton(), hud->getRowDownButton()}) {
        // A button that is not offered has no parent, since it is taken off the HUD and not just
        // made invisible.
        EXPECT_EQ(button->getParent(), nullptr);
    }
    run.offerHeadStarts(true, false);
    run.offerMissileLaunch(true);
    EXPECT_EQ(hud->getHeadStartButton()->getParent(), hud);
    EXPECT_EQ(hud->getMegaHeadStartButton()->getParent(), nullptr);
    // The last child is on top, so the latest offer must stand at the end of the list.
    EXPECT_EQ(hud->getChildren().back().get(), hud->getMissileButton());
    // An offer made again shows its button on top of the others.
    run.offerHeadStarts(true, false);
    EXPECT_EQ(hud->getChildren().back().get(), hud->getHeadStartButton());
    run.offerRowChange(true);
    EXPECT_EQ(timesAttached(hud->getRowUpButton()), 1);
    EXPECT_EQ(timesAttached(hud->getRowDownButton()), 1);
    run.offerMissileLaunch(false);
    run.offerRowChange(false);
    EXPECT_EQ(hud->getMissileButton()->getParent(), nullptr);
    EXPECT_EQ(hud->getRowUpButton()->getParent(), nullptr);
    run.setListener(nullptr);
}

TEST_F(GameLayerTest, CountdownShowsEachNumberForASecondThenHides) {
    engine::BitmapFontLabel* label = hud->getCountdownLabel();
    hud->showCountingDownForTime(5);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "5");
    // The number starts at 25 times its size and shrinks to 1 within 12 frames.
    EXPECT_FLOAT_EQ(label->getScale(), 25);
    runFrames(12);  // the 0.2 s pop
    EXPECT_FLOAT_EQ(label->getScale(), 1);

    // With the 12 frames above this makes 59, one short of the first second, so the loop can check
    // both sides of each change: the old number at frame 59, the new one at frame 60.
    runFrames(47);
    for (const char* next : {"4", "3", "2", "1"}) {
        EXPECT_EQ(label->getString(), std::to_string(std::stoi(next) + 1)) << "a frame before " << next;
        runFrames(1);
        EXPECT_EQ(label->getString(), next);
        EXPECT_TRUE(label->isVisible());
        // Brings the count to one frame before the next change. After four rounds it stands at 59
        // + 4 × 60 = 299, and the single frame after the loop completes the five seconds.
        runFrames(59);
    }
    runFrames(1);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(hud->getCountdownValue(), 0);
    // Two more seconds make sure that nothing counts on below zero and shows the label again.
    runFrames(120);
    EXPECT_FALSE(label->isVisible());
}

TEST_F(GameLayerTest, StoppedCountdownStaysHidden) {
    hud->showCountingDownForTime(3);
    runFrames(60);
    hud->stopShowingCountingDownTimer();
    // Stopped one second into three, the countdown had two seconds left, and these 120 frames
    // cover them.
    runFrames(120);
    EXPECT_FALSE(hud->getCountdownLabel()->isVisible());
}

TEST_F(GameLayerTest, ButtonsAreAttachedAtMostOnce) {
    hud->showMissileButton(true);
    hud->showMissileButton(true);
    EXPECT_EQ(timesAttached(hud->getMissileButton()), 1);
    hud->showRowsButtons(true);
    hud->showRowsButtons(true);
    EXPECT_EQ(timesAttached(hud->getRowDownButton()), 1);
    EXPECT_EQ(timesAttached(hud->getRowUpButton()), 1);

    hud->showMissileButton(false);
    // A second removal finds the button already detached and must do no harm, and the button can
    // still be attached again afterwards.
    hud->showMissileButton(false);
    EXPECT_EQ(hud->getMissileButton()->getParent(), nullptr);
    hud->showMissileButton(true);
    EXPECT_EQ(timesAttached(hud->getMissileButton()), 1);
}

TEST_F(GameLayerTest, PauseFreezesTheRunAtOnceAndTheEngineLater) {
    zdtest::LogCapture log;
    tap(view({30, 301.5f}));  // the pause button fires when the touch ends
    EXPECT_TRUE(log.hasLine("Pause Game"));
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);
    EXPECT_EQ(hud->getPauseButton()->getParent(), nullptr);
    EXPECT_FALSE(director()->isPaused());

    // The engine stops 0.7 s after the tap, which is 42 frames: it still runs at 41 and is paused
    // one frame later.
    runFrames(41);
    EXPECT_FALSE(director()->isPaused());
    runFrames(1);  // 0.7 s
    EXPECT_TRUE(director()->isPaused());
}

TEST_F(GameLayerTest, FinishedGameFreezesTheRunAndKeepsTheEngineGoing) {
    zdtest::LogCapture log;
    hud->finishedGame();
    EXPECT_TRUE(log.hasLine("Finished Level"));
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);
    EXPECT_EQ(hud->getPauseButton()->getParent(), nullptr);
    // A full second is past the 0.7 s after which a pause would stop the engine, so a stop wrongly
    // scheduled here would show.
    runFrames(60);
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(GameLayerTest, ButtonsReachTheRunOnScreen) {
    FakeRun* run = startRun();
    zdtest::LogCapture log;
    touchDown(view({35, 50}));  // the missile button fires when the touch begins
    // Counted before the finger lifts and again after it, so a launch on release, or a second one,
    // would be caught.
    EXPECT_EQ(run->missiles, 1);
    touchUp(view({35, 50}));
    EXPECT_EQ(run->missiles, 1);

    hud->useHeadStart();
    hud->useMegaHeadStart();
    EXPECT_EQ(run->headStarts, 1);
    EXPECT_EQ(run->megaHeadStarts, 1);
    EXPECT_TRUE(log.hasLine("HEADSTART"));
    EXPECT_TRUE(log.hasLine("MEGA-HEADSTART"));
}

TEST_F(GameLayerTest, RowButtonsMoveTheAutopilotWithinTheThreeRows) {
    FakeRun* run = startRun();
    // Rows run from 1 to 3. The second and fourth cases push against an end and must leave the row
    // as it is.
    const struct {
        int from;
        bool up;
        int to;
    } cases[] = {{2, false, 1}, {1, false, 1}, {2, true, 3}, {3, true, 3}};
    for (const auto& c : cases) {
        run->row = c.from;
        if (c.up) {
            // In this HUD gotoRow2 is the step up and gotoRow1 the step down; neither goes to a
            // fixed row.
            hud->gotoRow2();
        } else {
            hud->gotoRow1();
        }
        EXPECT_EQ(run->row, c.to) << "from row " << c.from << (c.up ? " up" : " down");
    }
}

TEST_F(GameLayerTest, ButtonsDoNothingWithoutARun) {
    // The test means something only while no run can be found, so that is made certain first.
    ASSERT_EQ(ZDGamePlayLink::running(), nullptr);
    hud->useHeadStart();
    hud->useMegaHeadStart();
    hud->gotoRow1();
    hud->gotoRow2();
    tap(view({35, 50}));
    SUCCEED();  // nothing to call, nothing crashed
}

TEST_F(GameLayerTest, WorksWithoutItsDialogWhenTheLayoutIsMissing) {
    const std::vector<std::string> roots = engine::FileAccess::shared().searchPaths();
    // With no search paths the layout file cannot be found. The old ones come back right after
    // setup, before the checks, so that the rest of the test and later tests read their files as
    // usual.
    engine::FileAccess::shared().setSearchPaths({});
    zdtest::LogCapture log;
    hud->setup();
    engine::FileAccess::shared().setSearchPaths(roots);

    EXPECT_TRUE(log.hasLine("HUD: no pause dialog, PausedGameLayer.ccb could not be read"));
    EXPECT_EQ(hud->getPauseDialog(), nullptr);
    // Both calls reach for the dialog and must manage without one; the run still has to freeze.
    hud->enablePausedButtons(true);
    hud->pauseGame();
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);
}

// Scripts that drive the game read the listing to find a button and touch its centre.
TEST_F(GameLayerTest, ListingNamesTheWidgetsWithTheirPicturesAndCallbacks) {
    // Disabled so that the listing has a reason to end the button's line with that word.
    hud->getMissileButton()->setEnabled(false);
    const std::string listing = engine::listNodeTree(*scene);
    for (const char* line : {
             "  ZDGameLayer rect=0,0,480,320\n",
             "    ZDScreenButton selector=ZDGameLayer::pauseGame: rect=12.5,284,35,35\n",
             "    ZDScreenButton selector=ZDGameLayer::launchMissile: rect=5,20,60,60 disabled\n",
             "    ZDFuelBar rect=355,7,100,16\n",
             "    ZDScoreLayer member=distanceScore rect=402.5,292.5,70,22.4\n",
         }) {
        // The indents matter as much as the numbers, for shownHudWidgets tells widgets by them.
        // The boxes agree with the places checked above: 5 + 30 and 20 + 30 give the missile
        // button's centre at (35, 50).
        EXPECT_NE(listing.find(line), std::string::npos) << line;
    }
}

TEST_F(GameLayerTest, StartUpMakesTheOneHudAndKeepsIt) {
    // The hooks are shared by the whole program, so they are saved here and put back at the end.
    const ZDSceneHooks savedHooks = ZDShared::sceneHooks();
    ZDInstallSceneHooks();
    {
        zdtest::LogCapture quiet;
        ZDShared::getInstance()->openScene("StartWithHome");
    }
    // Creation leaves a reference that is dropped at the end of a frame; only after that does the
    // count show who really holds the HUD.
    runFrames(1);  // the pool lets go of its reference
    auto* made = dynamic_cast<ZDGameLayer*>(ZDShared::gameButtonsLayer);
    EXPECT_NE(made, nullptr);
    // A count of one means that ZDShared is the sole owner. The fallback to 0 lets the test fail
    // without reading through null, so the clean-up below still runs.
    EXPECT_EQ(made ? made->retainCount() : 0u, 1u);

    ZDShared::keepGameButtonsLayer(nullptr);
    ZDShared::sceneHooks() = savedHooks;
}

// The HUD set up with the shipped pause dialog. Each screen class has one instance per name, so
// every test reads the layout under a class name of its own.
class GameLayerWithDialogTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        // Static, so the number goes on rising from test to test and no class name is used twice
        // in one process.
        static int serial = 0;
        const std::string name = "PausedGameLayer_hud_" + std::to_string(++serial);
        std::ifstream in(std::string(ZD_RESOURCES_DIR) + "/" + PausedGameLayer::kLayoutFile, std::ios::binary);
        std::string layout(std::istreambuf_iterator<char>(in), {});
        const std::string shipped = std::string("<string>") + PausedGameLayer::kClassName + "</string>";
        const std::size_t at = layout.find(shipped);
        // If the name is not in the layout there is nothing to replace, and replace would throw at
        // that position.
        ASSERT_NE(at, std::string::npos);
        layout.replace(at, shipped.size(), "<string>" + name + "</string>");
        // The new name must be registered before setup reads the layout, since the class is looked
        // up by the name written there.
        SceneClassRegistry::getInstance()->addNewClass<PausedGameLayer>(name);
        layouts_.write(PausedGameLayer::kLayoutFile, layout);

        engine::FileAccess& files = engine::FileAccess::shared();
        const std::vector<std::string> roots = files.searchPaths();
        // The scratch folder is searched only during setup, so that the HUD finds the renamed
        // layout; the old paths are restored straight after.
        files.addSearchPath(layouts_.path().string(), true);
        hud->setup();
        files.setSearchPaths(roots);
        dialog = hud->getPauseDialog();
        ASSERT_NE(dialog, nullptr);
        run = startRun();
        // The HUD listens before the figures come in, so its counters follow the distance, the
        // coins and the two targets.
        run->state.setListener(hud);
        run->state.measureDistance(1234);
        run->state.collectCoins(56);
        run->state.hitTarget();
        run->state.hitTarget();
    }

    PausedGameLayer* dialog = nullptr;
    FakeRun* run = nullptr;

private:
    zdtest::ScratchDir layouts_;
};

TEST_F(GameLayerWithDialogTest, PauseOpensThePauseWindowWithTheRunSoFar) {
    EXPECT_FALSE(dialog->isVisible());
    tap(view({30, 301.5f}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getWindowType(), PausedGameLayer::kPauseWindow);
    // The distance and coins must be those the run gathered in SetUp, so the dialog was filled
    // from the live run as it opened.
    EXPECT_EQ(dialog->getDistance(), 1234);
    EXPECT_EQ(dialog->getCoins(), 56);
    EXPECT_EQ(dialog->getGamePlay(), run);
    EXPECT_TRUE(dialog->getBtnContinue()->isEnabled());
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);

    runFrames(41);
    EXPECT_FALSE(director()->isPaused());
    runFrames(1);
    EXPECT_TRUE(director()->isPaused());
}

TEST_F(GameLayerWithDialogTest, PauseWindowClosedBeforeTheEngineStopsLeavesItRunning) {
    hud->pauseGame();
    runFrames(20);
    dialog->touchContinueButton(nullptr);
    // Together with the 20 frames before the touch this makes 80, well past the 42 at which the
    // pending stop would have come; continuing must have cancelled it.
    runFrames(60);
    EXPECT_FALSE(director()->isPaused());
}

// The airplane died 2.6 s before the pause: its game over comes 0.4 s later, before the engine
// would stop for the pause, and then plays its entrance with the engine going.
TEST_F(GameLayerWithDialogTest, AGameOverOpenedWhileAPauseIsPendingKeepsTheEngineGoing) {
    runFrames(31);  // the entrance the dialog played on entering the stage
    // The resting place is read only after the first entrance has ended, because the button is
    // still moving before that.
    const engine::Point buttonHome = dialog->getBtnContinue()->getPosition();
    hud->pauseGame();
    runFrames(24);
    zdtest::LogCapture quiet;
    hud->finishedGame();
    // 24 + 18 = 42 frames since the pause, the moment its stop was due. Had it come, the game-over
    // window would have frozen halfway in.
    runFrames(18);  // 0.7 s after the pause
    EXPECT_FALSE(director()->isPaused());
    runFrames(12);  // the entrance is over
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getWindowType(), PausedGameLayer::kGameOverWindow);
    // Frame 30 of the game-over entrance: the button is back in its place, which shows that the
    // animation really ran to its end.
    zdtest::expectNear(dialog->getBtnContinue()->getPosition(), buttonHome);
}

TEST_F(GameLayerWithDialogTest, FinishedGameOpensTheGameOverWindowWithTheTargetsHit) {
    zdtest::LogCapture quiet;
    hud->finishedGame();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getWindowType(), PausedGameLayer::kGameOverWindow);
    EXPECT_EQ(dialog->getGamePlay(), run);
    EXPECT_EQ(hud->getPauseButton()->getParent(), nullptr);
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);
    EXPECT_TRUE(quiet.hasLine("saveGameScore"));
}

TEST_F(GameLayerWithDialogTest, TheGameOverWindowNamesWhatTheRunSaysEndedIt) {
    // The cause is recorded in the run, and the HUD has to carry it to the dialog by itself when
    // the game finishes.
    run->state.endFor(ZDRunEnd::Ball);
    zdtest::LogCapture quiet;
    hud->finishedGame();
    EXPECT_EQ(dialog->getRunEnd(), ZDRunEnd::Ball);
    ASSERT_NE(dialog->getRunEndTitle(), nullptr);
    EXPECT_TRUE(dialog->getRunEndTitle()->isVisible());
}

// In flight the keys fly: no button takes the focus. The pause window, and then the game-over
// window, take the keys, continue first; a key press there is the finger's.
TEST_F(GameLayerWithDialogTest, InFlightTheKeysFlyAndTheWindowsTakeThemContinueFirst) {
    engine::KeyFocus& focus = *director()->getKeyFocus();
    // Moves the focus in the running scene and gives back the button that now has it, or null if
    // no button can take it.
    const auto focusAfter = [&](engine::FocusMove move) {
        focus.move(director()->getRunningScene(), move);
        return focus.focused();
    };
    runFrames(1);
    EXPECT_EQ(focusAfter(engine::FocusMove::Next), nullptr);
    EXPECT_TRUE(engine::KeyFocus::keysFly(director()->getRunningScene()));

    hud->pauseGame();
    runFrames(31);  // the window's entrance
    EXPECT_FALSE(engine::KeyFocus::keysFly(director()->getRunningScene()));
    // An open window takes the keys but shows no ring yet; the first move only reveals it on
    // continue, and the moves after that walk to restart, exit and round to continue again.
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_EQ(focusAfter(engine::FocusMove::Left), dialog->getBtnContinue());  // the first key shows the ring
    EXPECT_EQ(focusAfter(engine::FocusMove::Left), dialog->getBtnRestart());
    EXPECT_EQ(focusAfter(engine::FocusMove::Left), dialog->getBtnExit());
    EXPECT_EQ(focusAfter(engine::FocusMove::Left), dialog->getBtnContinue());
    const std::string listing = engine::listNodeTree(*director()->getRunningScene(), focus.focused());
    EXPECT_NE(listing.find("selector=PausedGameLayer::touchContinueButton: rect=295,42.5,60,60 focused\n"),
              std::string::npos)
        << listing;
    // Pressing with continue focused must act like a touch on it: the window closes and the keys
    // go back to flying.
    EXPECT_TRUE(focus.press());
    runFrames(1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(engine::KeyFocus::keysFly(director()->getRunningScene()));
    EXPECT_EQ(focus.focused(), nullptr);

    // A key's own button (P, Escape) asks for the ring on the window it opens.
    focus.showRing();
    zdtest::LogCapture quiet;
    hud->finishedGame();
    runFrames(31);
    EXPECT_EQ(focus.focused(), dialog->getBtnContinue());
    EXPECT_EQ(focusAfter(engine::FocusMove::Right), dialog->getBtnExit());  // restart is not offered
}

TEST_F(GameLayerWithDialogTest, PausedButtonsFollowTheHud) {
    // Switched on and then off, since a check of one state alone could pass on how the buttons
    // started.
    hud->enablePausedButtons(true);
    EXPECT_TRUE(dialog->getBtnExit()->isEnabled());
    hud->enablePausedButtons(false);
    EXPECT_FALSE(dialog->getBtnExit()->isEnabled());
}

}  // namespace
}  // namespace hudtest
