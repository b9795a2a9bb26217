/*
 * Builds a missions screen by hand, runs it frame by frame without a player and reads back what it
 * shows. The fixture puts the screen into a scene, registers that scene and a dialog scene in the
 * shared state, and records the dialog requests. The tests set the level and the mission progress
 * first and then enter, since the screen takes both up on entry. After that they step frames to
 * pass the entrance and the two-second level check. The shared pointers are global, so they are
 * saved before a test and put back after it.
 */
#include "screens/missions_layer.h"

#include <gtest/gtest.h>

#include "app/services/zd_custom_functions.h"
#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/sprite.h"
#include "screens/game_menu_item.h"
#include "screens/sliding_menu_grid.h"
#include "store_fixture.h"

namespace {

// Mission tags 1, 2 and 3 at level L: fly 1200 + 200 (L - 1) m in one run, fly 4000 + 1000 (L - 1) m,
// collect 300 + 100 (L - 1) coins in one run.
int targetAtLevel1(int tag) { return tag == 1 ? 1200 : tag == 2 ? 4000 : 300; }

// A missions screen as its layout file leaves it, shown as "Missions" shows it, with a message
// dialog that records what it was asked to show.
class Missions : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        savedMissions_ = ZDShared::MissionsScene;
        savedDialog_ = ZDShared::DialogScene;
        screen_ = new MissionsLayer();
        screen_->init();
        // The RefPtr holds a reference of its own, so the one that came with new is given back
        // here; otherwise the layer would outlive the test.
        screen_->release();
        // The labels get their member names and their place before didLoadFromSceneFile runs, as
        // that call expects a filled-in screen. All share one position, so a single constant tells
        // whether the entrance brought them home.
        for (const char* member : {"sceneTitle", "missionsLevelTitle", "btnBackTitle"}) {
            auto* label = engine::BitmapFontLabel::create("", "arial_rounded.fnt");
            label->setPosition(kLabelsAt);
            screen_->assignVars(label, member);
            screen_->addChild(label);
        }
        screen_->didLoadFromSceneFile();
        missionsScene_ = engine::Scene::create();
        missionsScene_->addChild(screen_.get());
        ZDShared::MissionsScene = missionsScene_.get();

        dialogScene_ = engine::Scene::create();
        dialogScene_->addChild(engine::Layer::create(), 1, 10);
        ZDShared::DialogScene = dialogScene_.get();
        // The hook copies the request, so a test can read its texts afterwards and call onContinue
        // itself in place of a button press.
        ZDShared::sceneHooks().configureDialog = [this](engine::Node*, const ZDDialogRequest& request) {
            dialogs.push_back(request);
        };
    }
    // The director lets go of its scenes first, while the pointers are still valid; then the
    // globals go back, and the fixture's own references are dropped before the base class cleans
    // up.
    void TearDown() override {
        director_->reset();
        ZDShared::MissionsScene = savedMissions_;
        ZDShared::DialogScene = savedDialog_;
        screen_ = nullptr;
        missionsScene_ = nullptr;
        dialogScene_ = nullptr;
        StoreTest::TearDown();
    }

    // For a director that runs no scene yet. A test that already shows something uses replaceScene
    // instead. The one frame lets the entry take effect, and it counts when a test adds up its
    // time.
    void enter() {
        director_->runWithScene(missionsScene_.get());
        frame();
    }
    static void setCollected(int slot, int value) {
        ZDMissions::getInstance()->getMissionByCode(slot)->setMissionValueCollected(value);
    }
    std::string levelShown() const { return screen_->getMissionsLevelTitle()->getString(); }

    static constexpr engine::Point kLabelsAt{240, 290};
    // These references keep the screen and its scene alive while another scene runs, so a test can
    // leave and come back to the same objects.
    engine::RefPtr<MissionsLayer> screen_;
    engine::RefPtr<engine::Scene> missionsScene_;
    engine::RefPtr<engine::Scene> dialogScene_;
    std::vector<ZDDialogRequest> dialogs;

private:
    engine::Scene* savedMissions_ = nullptr;
    engine::Scene* savedDialog_ = nullptr;
};

TEST_F(Missions, EachSlotIsARowWithItsTextProgressAndMark) {
    struct Case {
        int slot;
        int collected;
        const char* shown;
        const char* mark;
    };
    // More than the target shows the target over the target.
    const Case cases[] = {{1, 1500, "1200/1200", GameMenuItem::kMissionDonePicture},
                          {2, 0, "0/4000", GameMenuItem::kMissionUndonePicture},
                          {3, 299, "299/300", GameMenuItem::kMissionUndonePicture}};
    // Progress goes in before the entry, because the rows are filled from it then.
    for (const Case& c : cases) setCollected(c.slot, c.collected);
    enter();

    const std::vector<GameMenuItem*>& rows = screen_->getMissionRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const Case& c : cases) {
        // Slots count from 1 and rows from 0, so slot 3 is rows[2].
        const GameMenuItem* row = rows[c.slot - 1];
        const ZDMission* mission = ZDMissions::getInstance()->getMissionByCode(c.slot);
        EXPECT_EQ(row->getStoreType(), GameMenuItem::kMissionRow);
        EXPECT_EQ(row->getProductTitle(), mission->getMissionText());
        EXPECT_EQ(row->getMaxValue(), targetAtLevel1(c.slot));
        EXPECT_EQ(row->getProductImage(), MissionsLayer::iconForSlot(c.slot));
        ASSERT_NE(row->getQuantityLabel(), nullptr);
        EXPECT_EQ(row->getQuantityLabel()->getString(), c.shown);
        ASSERT_NE(row->getMissionMark(), nullptr);
        // Comparing texture pointers works because sprites made from the same picture share one
        // texture.
        EXPECT_EQ(row->getMissionMark()->getTexture(), engine::Sprite::create(c.mark)->getTexture()) << c.slot;
    }
    // A literal text, because the comparison in the loop would also hold if the mission itself
    // worded its text wrongly.
    EXPECT_EQ(rows[0]->getProductTitle(), "FLY 1200 METERS IN ONE RUN");
}

TEST_F(Missions, LongMissionTextsStayInsideTheirRows) {
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kPortuguese);
    // Mission 3 comes first, so row 0 carries the longest text. At the last level its target is
    // 3200 = 300 + 100 * 29, which makes that level 30.
    ZdCustomFunctions::getInstance()->setStringForKey("CURRENT_MISSIONS", "3,1,4");
    ZDMissions::getInstance()->setCurrentLevel(ZDMissions::kMaxLevel);
    enter();
    for (const GameMenuItem* row : screen_->getMissionRows()) {
        const engine::BitmapFontLabel* title = row->getTitleLabel();
        ASSERT_NE(title, nullptr);
        // The content width is unscaled, so it is multiplied by the scale; the sum is the right
        // edge of a label anchored at its left side.
        const float right = title->getPosition().x + title->getContentSize().width * title->getScaleX();
        EXPECT_LE(right, row->getContentSize().width) << title->getString();
        EXPECT_GT(title->getScaleX(), 0.35f) << title->getString();
    }
    // "CAPTURE 3200 MOEDAS EM UMA TENTATIVA" is the longest mission text.
    EXPECT_LT(screen_->getMissionRows()[0]->getTitleLabel()->getScaleX(), 0.7f);
    // 0.7 is the full title scale: this shorter text keeps it, while the long one above had to
    // shrink.
    EXPECT_FLOAT_EQ(screen_->getMissionRows()[2]->getTitleLabel()->getScaleX(), 0.7f);  // "CAPTURE 9000 MOEDAS"
}

TEST_F(Missions, TextsAndAListThatOnlyShows) {
    ZDMissions::getInstance()->setCurrentLevel(3);
    enter();
    EXPECT_EQ(screen_->getSceneTitle()->getString(), "MISSIONS");
    EXPECT_EQ(screen_->getBtnBackTitle()->getString(), "BACK");
    EXPECT_EQ(levelShown(), "LEVEL 3");

    SlidingMenuGrid* grid = screen_->getMissionsGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(screen_->getChildByTag(MissionsLayer::kGridTag), grid);
    EXPECT_EQ(grid->getZOrder(), 1);
    EXPECT_EQ(grid->getPosition(), (engine::Point{480, 440}));
    EXPECT_FLOAT_EQ(grid->getScale(), 0.9f);
    EXPECT_FALSE(grid->isCheckingTouches());
    const auto& rows = screen_->getMissionRows();
    // Measured inside the grid, before its 0.9 scale: on the screen the rows lie 138 * 0.9 = 124.2
    // apart. The sign is negative because y grows upwards and the second row is lower.
    EXPECT_FLOAT_EQ(rows[1]->getPosition().y - rows[0]->getPosition().y, -138);
}

TEST_F(Missions, TheThreeRowsFitWhollyBetweenTheBars) {
    storetest::addLayoutBars(*screen_);
    enter();
    const auto& rows = screen_->getMissionRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const GameMenuItem* row : rows) {
        const auto [bottom, top] = storetest::heightsIn(*screen_, *row);
        // Between 130 and 505 there are 375 units. Two row steps of 124.2 take 248.4 of them, so a
        // row taller than about 126 on the screen would break one of the limits.
        EXPECT_GE(bottom, 130);
        EXPECT_LE(top, 505);
    }
}

TEST_F(Missions, AllThreeDoneRaiseTheLevelTwoSecondsInWithAMessageThatComesBack) {
    ZDMissions* missions = ZDMissions::getInstance();
    missions->setCurrentLevel(5);
    for (int slot = 1; slot <= 3; ++slot) completeMission(slot);
    enter();

    // With the frame from enter this makes 111 frames, or 1.85 s at 60 a second, just short of the
    // check. The 15 frames further down bring it to 2.1 s, just past it.
    frames(110);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(levelShown(), "LEVEL 5");
    EXPECT_EQ(missions->getCurrentLevel(), 5);

    frames(15);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(missions->getCurrentLevel(), 6);
    EXPECT_EQ(dialogs[0].title, "MISSIONS");
    EXPECT_EQ(dialogs[0].message, ZDLanguage::getInstance()->translateTo("MISSIONS_NEXT_LEVEL"));
    EXPECT_EQ(dialogs[0].continueTitle, "Continue");
    EXPECT_FALSE(dialogs[0].twoButtons);
    ASSERT_TRUE(dialogs[0].onContinue);

    frames(60);  // the dialog is on the stage
    EXPECT_FALSE(screen_->isRunning());
    // Stands for the press on Continue, which brings the missions screen back; its entry then
    // shows the new level and fresh rows.
    dialogs[0].onContinue(nullptr);
    frames(60);
    ASSERT_TRUE(screen_->isRunning());
    EXPECT_EQ(levelShown(), "LEVEL 6");
    for (const GameMenuItem* row : screen_->getMissionRows()) {
        EXPECT_EQ(row->getProductQuantity(), 0);
        EXPECT_EQ(row->getQuantityLabel()->getString().substr(0, 2), "0/");
    }
    // The fresh missions are not done: no second message.
    frames(150);
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(Missions, NoLevelUpWithoutAllThreeNorAtTheLastLevelNorAfterLeaving) {
    struct Case {
        const char* what;
        int level;
        int slotsDone;
        bool leaveAfterOneSecond;
    };
    const Case cases[] = {
        {"two of three done", 4, 2, false},
        {"the last level", ZDMissions::kMaxLevel, 3, false},
        {"left before the check", 4, 3, true},
    };
    // Gives the director a running scene, so that each round can enter with replaceScene.
    show(engine::Layer::create());
    for (const Case& c : cases) {
        // The cases share one fixture, so progress and recorded dialogs from the round before must
        // go first.
        resetProgress();
        dialogs.clear();
        ZDMissions* missions = ZDMissions::getInstance();
        missions->setCurrentLevel(c.level);
        for (int slot = 1; slot <= c.slotsDone; ++slot) completeMission(slot);
        director_->replaceScene(missionsScene_.get());
        frames(60);
        if (c.leaveAfterOneSecond) director_->replaceScene(engine::Scene::create());
        // Together with the second above this is 3.5 s, well past the two-second check, so a
        // level-up that was still pending would show.
        frames(150);
        EXPECT_TRUE(dialogs.empty()) << c.what;
        EXPECT_EQ(missions->getCurrentLevel(), c.level) << c.what;
        director_->replaceScene(engine::Scene::create());
        frame();
    }
}

TEST_F(Missions, AVisitLeftDuringTheEntranceDoesNotMoveTheNextOne) {
    enter();
    frames(10);
    EXPECT_NE(screen_->getSceneTitle()->getPosition(), kLabelsAt);  // sliding in
    director_->replaceScene(engine::Scene::create());
    frame();
    director_->replaceScene(missionsScene_.get());
    // A second is enough for the entrance to end. Had the second visit taken the half-slid
    // position as its target, the labels would stop short of kLabelsAt.
    frames(60);
    EXPECT_EQ(screen_->getSceneTitle()->getPosition(), kLabelsAt);
    EXPECT_EQ(screen_->getBtnBackTitle()->getPosition(), kLabelsAt);
}

TEST_F(Missions, ButtonsLeadHomeAndBackHere) {
    engine::RefPtr<engine::Scene> home = engine::Scene::create();
    engine::Scene* savedHome = ZDShared::HomeScene;
    ZDShared::HomeScene = home.get();
    enter();
    screen_->touchBackButton(nullptr);
    EXPECT_EQ(sceneBeingOpened(), home.get());
    // The switch to the home scene has to finish before the next button is pressed, or the second
    // check could still see the first switch.
    frames(60);
    screen_->touchNextButton(nullptr);
    EXPECT_EQ(sceneBeingOpened(), missionsScene_.get());
    ZDShared::HomeScene = savedHome;
}

}  // namespace
