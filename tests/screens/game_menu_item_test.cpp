/*
 * Buys from, opens and closes single store rows, and checks after each step what the row shows and
 * what the inventory, coins, missions and usage events hold. The fixture keeps one StoreLayer as
 * the owner through which goods rows are made. Coins and balances are set before the row is built,
 * because a row takes its price and balance from the inventory at that moment. Purchases call
 * buyMenuItem directly with a null sender, so no touch is played. Where an animation, a timed text
 * or a scene change matters, show puts a node up first and frames then moves time on.
 */
#include "screens/game_menu_item.h"

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/nodes/sprite.h"
#include "hud/zd_fuel_bar.h"
#include "hud/zd_score_layer.h"
#include "screens/store_layer.h"
#include "store_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using storetest::balance;
using storetest::coins;
using storetest::price;
using storetest::setBalance;
using storetest::setCoins;

// Passed as a row's maxValue, this makes it a levelled upgrade: a balance of 4 is the finished
// level, shown on the bar and closed to further buying.
constexpr int kUpgradeTop = 4;
// Passed as maxValue in place of a top level, this marks goods that are counted in the "You have:
// N" label and have no level bar.
constexpr int kUsedUp = GameMenuItem::kSingleUse;

class StoreRow : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        auto* store = new StoreLayer();
        // The layer is built with new, so init has to be called by hand before it can make rows.
        store->init();
        // The RefPtr takes its own reference before release gives up the one from new. In the
        // other order the layer would be gone before it was stored.
        owner_ = store;
        store->release();
    }
    void TearDown() override {
        // The layer goes first, while everything the base fixture set up is still there.
        owner_ = nullptr;
        StoreTest::TearDown();
    }

    // A goods row as the store makes it, with the inventory's texts, price and balance.
    engine::RefPtr<GameMenuItem> row(int tag, int maxValue) {
        // The tag alone picks the good, for example 4 for HEADSTART, and a tag without a good
        // still gives a row, only an empty one.
        return owner_->createListViewItem(GameMenuItem::kGoodsRow, tag, "ccb_good_missile.png", maxValue);
    }
    // True only when button, price and caption are all visible. Its opposite would hold with just
    // one of them hidden, so tests of a hidden offer check the three one by one.
    static bool buyShown(const GameMenuItem& item) {
        return item.getBuyButton()->isVisible() && item.getPriceCounter()->isVisible() &&
               item.getBuyCaption()->isVisible();
    }

    engine::RefPtr<StoreLayer> owner_;
};

// --- one purchase of each kind --------------------------------------------------------------------

struct PurchaseCase {
    // Must be the tag of the good named next: the purchase goes by the tag and the balance is
    // checked by the name, so a mismatched pair fails.
    int tag;
    const char* good;
    int maxValue;
};

class EachPurchase : public StoreRow, public testing::WithParamInterface<PurchaseCase> {};

// Starting with one unit and three prices tells the outcomes apart. At a price of 100 the purse
// goes from 300 to 200; 100 would mean paid twice and 300 not paid at all. The balance must go
// from 1 to 2, which also shows that the old unit is kept.
TEST_P(EachPurchase, TakesThePriceOnceAndAddsOneUnit) {
    const PurchaseCase& c = GetParam();
    setBalance(c.good, 1);
    const int cost = price(c.good);
    // With a price of 0 the coin checks below would hold without any payment.
    ASSERT_GT(cost, 0);
    setCoins(cost * 3);

    engine::RefPtr<GameMenuItem> item = row(c.tag, c.maxValue);
    item->buyMenuItem(nullptr);

    EXPECT_EQ(coins(), cost * 2);
    EXPECT_EQ(balance(c.good), 2);
    // The row keeps its own quantity, which has to follow the inventory without the row being
    // built again.
    EXPECT_EQ(item->getProductQuantity(), 2);
    // The shared coin copy that other screens spend from follows the purchase.
    EXPECT_EQ(ZDShared::getInstance()->getCashValue(), cost * 2);
    // Upgrades show the level on the bar, used-up goods the count.
    if (c.maxValue == kUpgradeTop) {
        EXPECT_FLOAT_EQ(item->getProgressBar()->getCurrentValue(), 2);
    } else {
        EXPECT_EQ(item->getQuantityLabel()->getString(), "You have: 2");
    }
}

INSTANTIATE_TEST_SUITE_P(Goods, EachPurchase,
                         testing::Values(PurchaseCase{7, "MISSILE_TIME", kUsedUp}, PurchaseCase{4, "HEADSTART", kUsedUp},
                                         PurchaseCase{5, "MEGAHEADSTART", kUsedUp},
                                         PurchaseCase{6, "MAGNET_TIME", kUpgradeTop},
                                         PurchaseCase{8, "DOUBLE_SPEED_TIME", kUpgradeTop},
                                         PurchaseCase{9, "HEADSTART_TIME", kUpgradeTop},
                                         PurchaseCase{10, "MEGAHEADSTART_TIME", kUpgradeTop},
                                         PurchaseCase{11, "FUEL_RECHARGE", kUpgradeTop}));

TEST_F(StoreRow, TooFewCoinsBuyNothingAndLeaveTheRowAsItWas) {
    const int cost = price("HEADSTART");
    // One coin short is the closest case that must still be refused.
    setCoins(cost - 1);
    engine::RefPtr<GameMenuItem> item = row(4, kUsedUp);
    // A closed row hides its buy controls, so it is opened first to make "still shown afterwards"
    // mean something.
    item->animateSelection(true);
    ASSERT_TRUE(buyShown(*item));

    // Capturing starts after the row is built, so the expected line can only come from the
    // purchase.
    zdtest::LogCapture log;
    item->buyMenuItem(nullptr);

    EXPECT_TRUE(log.hasLine("InventoryError InsufficientFunds: buyVirtualGood HEADSTART"));
    EXPECT_EQ(coins(), cost - 1);
    EXPECT_EQ(balance("HEADSTART"), 0);
    EXPECT_EQ(item->getQuantityLabel()->getString(), "You have: 0");
    EXPECT_TRUE(buyShown(*item));
    // A refused purchase must leave no trace elsewhere either: no usage event and no mission
    // progress.
    EXPECT_TRUE(usageEvents().empty());
    EXPECT_EQ(ZDMissions::getInstance()->getMissionByID(7)->getMissionValueCollected(), 0);
}

TEST_F(StoreRow, TooFewCoinsSayHowManyAreMissingInTheRowForAWhile) {
    const int cost = price("HEADSTART");
    setCoins(cost - 40);
    engine::RefPtr<GameMenuItem> item = row(4, kUsedUp);
    show(item.get());
    item->animateSelection(true);
    // The refusal is written into this same label, so its normal text is remembered to compare
    // with later.
    const std::string description = item->getDescriptionLabel()->getString();

    item->buyMenuItem(nullptr);
    EXPECT_EQ(item->getDescriptionLabel()->getString(), "Not enough coins!\nYou need 40 more.");
    EXPECT_TRUE(item->getDescriptionLabel()->isVisible());

    // Checks only that the description is back by then, not the exact moment it returns.
    frames(200);
    EXPECT_EQ(item->getDescriptionLabel()->getString(), description);
}

TEST_F(StoreRow, SingleUseRowCountsFromZero) {
    // Exactly the price is enough: the purchase below succeeds and leaves nothing over.
    setCoins(price("MISSILE_TIME"));
    engine::RefPtr<GameMenuItem> item = row(7, kUsedUp);
    EXPECT_TRUE(item->getQuantityLabel()->isVisible());
    EXPECT_EQ(item->getQuantityLabel()->getString(), "You have: 0");
    // Either one hidden is enough here, the bar itself or its background.
    EXPECT_FALSE(item->getProgressBar()->isVisible() && item->getProgressBar()->getBackgroundSprite()->isVisible());
    item->buyMenuItem(nullptr);
    EXPECT_EQ(item->getQuantityLabel()->getString(), "You have: 1");
}

// --- upgrades at the top level -------------------------------------------------------------------

TEST_F(StoreRow, FinishedUpgradeOpensWithItsDescriptionOnlyAndRefusesMore) {
    setBalance("DOUBLE_SPEED_TIME", kUpgradeTop);
    // Far more coins than needed, so the refusal can only come from the finished level.
    setCoins(100000);
    engine::RefPtr<GameMenuItem> item = row(8, kUpgradeTop);
    EXPECT_FLOAT_EQ(item->getProgressBar()->getCurrentValue(), item->getProgressBar()->getMaxValue());

    item->animateSelection(true);
    EXPECT_TRUE(item->getDescriptionLabel()->isVisible());
    EXPECT_FALSE(item->getBuyButton()->isVisible());
    EXPECT_FALSE(item->getPriceCounter()->isVisible());
    EXPECT_FALSE(item->getBuyCaption()->isVisible());

    // Even a call that reaches the button's callback buys nothing more.
    item->buyMenuItem(nullptr);
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(balance("DOUBLE_SPEED_TIME"), kUpgradeTop);
}

TEST_F(StoreRow, BuyingTheTopLevelHidesPriceAndButtonAtOnce) {
    // One level below the top, so a single purchase crosses the limit while the row is open.
    setBalance("FUEL_RECHARGE", kUpgradeTop - 1);
    setCoins(price("FUEL_RECHARGE"));
    engine::RefPtr<GameMenuItem> item = row(11, kUpgradeTop);
    item->animateSelection(true);
    ASSERT_TRUE(buyShown(*item));

    item->buyMenuItem(nullptr);
    EXPECT_EQ(balance("FUEL_RECHARGE"), kUpgradeTop);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(item->getBuyButton()->isVisible());
    EXPECT_FALSE(item->getPriceCounter()->isVisible());
    EXPECT_FALSE(item->getBuyCaption()->isVisible());
}

// --- what a purchase does besides adding a unit ---------------------------------------------------

TEST_F(StoreRow, HeadstartsCountForTheirBuyingMissions) {
    setCoins(price("HEADSTART") + price("MEGAHEADSTART"));
    // The temporary row lives until the end of the statement, long enough for the purchase to run
    // on it.
    row(4, kUsedUp)->buyMenuItem(nullptr);
    row(5, kUsedUp)->buyMenuItem(nullptr);

    ZDMissions* missions = ZDMissions::getInstance();
    // Exactly 1 in each mission shows that the two kinds are kept apart: a purchase counted for
    // both would give 2.
    EXPECT_EQ(missions->getMissionByID(ZDMissions::getMissionIdForInt(kMissionBuyHeadstart, 1))->getMissionValueCollected(), 1);
    EXPECT_EQ(
        missions->getMissionByID(ZDMissions::getMissionIdForInt(kMissionBuyMegaHeadstart, 1))->getMissionValueCollected(),
        1);
    // The events are compared in order as well, so they must follow the order of the purchases.
    const std::vector<std::pair<std::string, std::string>> expected = {{"BUY_HEADSTART", ""},
                                                                       {"BUY_MEGA_HEADSTART", ""}};
    EXPECT_EQ(usageEvents(), expected);
}

TEST_F(StoreRow, BoughtMysteryBoxIsOpenedOnItsScreenAndComesBackHere) {
    engine::RefPtr<engine::Scene> mysteryScene = engine::Scene::create();
    // With this scene set, the box is handed over to be opened. The next test sets none, and there
    // the box stays in the inventory.
    ZDShared::MysteryScene = mysteryScene.get();
    show(engine::Layer::create());
    setCoins(price("MYSTERYBOX"));

    row(13, kUsedUp)->buyMenuItem(nullptr);

    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(balance("MYSTERYBOX"), 0);  // bought and handed straight to the box screen
    EXPECT_EQ(ZDShared::getInstance()->getQtdMysteryBox(), 1);
    // The box screen is told where to return to, here the store the box was bought in.
    EXPECT_EQ(ZDShared::getInstance()->getGoBackScreen(), "Store");
    EXPECT_EQ(sceneBeingOpened(), mysteryScene.get());
    EXPECT_EQ(usageEvents(), (std::vector<std::pair<std::string, std::string>>{{"BUY_MYSTERY_BOX", ""}}));
}

TEST_F(StoreRow, BoughtMysteryBoxIsKeptWhileNoScreenCanOpenIt) {
    setCoins(price("MYSTERYBOX"));
    row(13, kUsedUp)->buyMenuItem(nullptr);
    EXPECT_EQ(coins(), 0);
    // The box is paid for but not handed over, so it counts in the balance and not among the boxes
    // waiting to be opened.
    EXPECT_EQ(balance("MYSTERYBOX"), 1);
    EXPECT_EQ(ZDShared::getInstance()->getQtdMysteryBox(), 0);
}

TEST_F(StoreRow, SkipCompletesExactlyItsMissionAndIsUsedAtOnce) {
    setCoins(price("SKIP_MISSION2"));
    engine::RefPtr<GameMenuItem> item = row(15, kUsedUp);
    item->animateSelection(true);
    item->buyMenuItem(nullptr);

    ZDMissions* missions = ZDMissions::getInstance();
    ZDMission* second = missions->getMissionByCode(2);
    // Skipping fills the collected value up to the mission's own target, while its neighbours stay
    // at 0.
    EXPECT_EQ(second->getMissionValueCollected(), second->getMissionValue());
    EXPECT_EQ(missions->getMissionByCode(1)->getMissionValueCollected(), 0);
    EXPECT_EQ(missions->getMissionByCode(3)->getMissionValueCollected(), 0);
    // The skip is spent in the same call that buys it, so no unit is left over.
    EXPECT_EQ(balance("SKIP_MISSION2"), 0);
    // Missions 1 and 3 are still open, so the level must not rise yet.
    EXPECT_EQ(missions->getCurrentLevel(), 1);
    EXPECT_EQ(usageEvents(), (std::vector<std::pair<std::string, std::string>>{{"SKIP_MISSION_2", "2"}}));
    // A done mission leaves nothing more to buy on the skip rows, nor a count to show.
    EXPECT_FALSE(item->getBuyButton()->isVisible());
    EXPECT_FALSE(item->getQuantityLabel()->isVisible());
}

TEST_F(StoreRow, SkippingTheLastMissionRaisesTheLevelWithAMessageThatLeadsBack) {
    ZDDialogRequest shown;
    bool dialogShown = false;
    // Recording the request instead of filling a dialog lets the test read its texts and later run
    // its continue callback by hand.
    ZDShared::sceneHooks().configureDialog = [&](engine::Node*, const ZDDialogRequest& request) {
        shown = request;
        dialogShown = true;
    };
    engine::RefPtr<engine::Scene> dialogScene = engine::Scene::create();
    dialogScene->addChild(engine::Layer::create(), 1, 10);
    // The scene pointers are shared by all tests and the scenes made here end with this one, so
    // the old values are kept and put back after the checks.
    engine::Scene* savedDialog = ZDShared::DialogScene;
    engine::Scene* savedStore = ZDShared::StoreScene;
    engine::RefPtr<engine::Scene> storeScene = engine::Scene::create();
    ZDShared::DialogScene = dialogScene.get();
    ZDShared::StoreScene = storeScene.get();
    show(engine::Layer::create());

    // With the first two missions done, skipping the third completes the set, and that is what
    // raises the level from 1 to 2.
    completeMission(1);
    completeMission(2);
    setCoins(price("SKIP_MISSION3"));
    row(16, kUsedUp)->buyMenuItem(nullptr);

    EXPECT_EQ(ZDMissions::getInstance()->getCurrentLevel(), 2);
    ASSERT_TRUE(dialogShown);
    EXPECT_EQ(shown.title, "MISSIONS");
    EXPECT_EQ(shown.message, ZDLanguage::getInstance()->translateTo("MISSIONS_NEXT_LEVEL"));
    EXPECT_EQ(shown.continueTitle, "Continue");
    EXPECT_FALSE(shown.twoButtons);
    ASSERT_TRUE(shown.onContinue);
    // Time passes before continuing, so that the scene found opening below is the store and no
    // longer the dialog.
    frames(40);
    shown.onContinue(nullptr);
    EXPECT_EQ(sceneBeingOpened(), storeScene.get());

    ZDShared::DialogScene = savedDialog;
    ZDShared::StoreScene = savedStore;
}

TEST_F(StoreRow, NoLevelPastTheLast) {
    ZDMissions* missions = ZDMissions::getInstance();
    missions->setCurrentLevel(missions->getMaxLevel());
    // All three missions are done, so only the level limit can hold the level back.
    for (int slot = 1; slot <= 3; ++slot) completeMission(slot);
    // The check does not depend on the row's good, so any row will do.
    EXPECT_FALSE(row(7, kUsedUp)->checkForNextLevel());
    EXPECT_EQ(missions->getCurrentLevel(), missions->getMaxLevel());
}

// --- rows the inventory cannot fill ----------------------------------------------------------------

TEST_F(StoreRow, UnknownGoodGivesAnEmptyRowWithoutCount) {
    // Capturing must start before the row is built, because the failed lookup happens while it is
    // being made.
    zdtest::LogCapture log;
    engine::RefPtr<GameMenuItem> item = row(3, kUsedUp);  // no good has this tag
    EXPECT_TRUE(log.contains("ItemNotFound"));
    EXPECT_EQ(item->getProductTitle(), "");
    EXPECT_EQ(item->getProductDescription(), "");
    EXPECT_EQ(item->getProductPrice(), "0");
    // -1 means there is no count at all, unlike 0, which would show as "You have: 0".
    EXPECT_EQ(item->getProductQuantity(), -1);
    EXPECT_FALSE(item->getQuantityLabel()->isVisible());
}

// --- opening and closing -----------------------------------------------------------------------------

TEST_F(StoreRow, OpensWithABounceToALittleLargerAndClosesBack) {
    // An empty purse does not keep the row from opening or from showing its buy button.
    setCoins(0);
    engine::RefPtr<GameMenuItem> item = row(7, kUsedUp);
    // A resting scale other than 1 shows that the growth is relative: the open row ends at 0.8 *
    // 1.01 = 0.808 and closing returns it to 0.8.
    item->setScale(0.8f);
    show(item.get());

    item->animateSelection(true);
    EXPECT_TRUE(item->isOpen());
    // Opening and closing run under the same tag, so the lookup finds whichever was started last;
    // the type of its easing tells which one it is.
    engine::Action* opening = item->getActionByTag(GameMenuItem::kSelectionActionTag);
    ASSERT_NE(opening, nullptr);
    EXPECT_NE(dynamic_cast<engine::EaseBounceOut*>(opening), nullptr);
    EXPECT_TRUE(item->getDescriptionLabel()->isVisible());
    EXPECT_TRUE(item->getBuyButton()->isVisible());
    frames(40);
    EXPECT_NEAR(item->getScale(), 0.8f * 1.01f, 1e-4);

    item->animateSelection(false);
    EXPECT_FALSE(item->isOpen());
    engine::Action* closing = item->getActionByTag(GameMenuItem::kSelectionActionTag);
    EXPECT_NE(dynamic_cast<engine::EaseElasticOut*>(closing), nullptr);
    EXPECT_FALSE(item->getDescriptionLabel()->isVisible());
    EXPECT_FALSE(item->getBuyButton()->isVisible());
    frames(40);
    EXPECT_NEAR(item->getScale(), 0.8f, 1e-4);
}

// Each switch comes before the last animation has ended. If the half-grown scale were taken as the
// new resting scale, the growth would pile up, towards 1.01 * 1.01 = 1.0201 at worst, well outside
// the tolerance.
TEST_F(StoreRow, ReopeningMidAnimationKeepsTheRestingScale) {
    engine::RefPtr<GameMenuItem> item = row(7, kUsedUp);
    show(item.get());
    item->animateSelection(true);
    frames(10);
    item->animateSelection(false);
    frames(5);
    item->animateSelection(true);
    frames(40);
    EXPECT_NEAR(item->getScale(), 1.01f, 1e-4);
}

TEST_F(StoreRow, DisabledRowStaysClosed) {
    engine::RefPtr<GameMenuItem> item = row(7, kUsedUp);
    // Disabling has to stop the opening itself, not only touches, since animateSelection is called
    // directly here.
    item->setEnabled(false);
    item->animateSelection(true);
    EXPECT_FALSE(item->isOpen());
    EXPECT_FALSE(item->getBuyButton()->isVisible());
}

// --- mission rows ------------------------------------------------------------------------------------------

TEST_F(StoreRow, MissionRowShowsProgressUpToItsTargetAndItsMark) {
    struct Case {
        int collected;
        const char* text;
        const char* mark;
    };
    // The second case overshoots its target: 25 collected of 10 is shown as "10/10" and gets the
    // done mark, while 3 of 10 is shown as it is.
    for (const Case& c : {Case{3, "3/10", GameMenuItem::kMissionUndonePicture},
                          Case{25, "10/10", GameMenuItem::kMissionDonePicture}}) {
        // Built directly, not through the store's goods row, so that progress and target can be
        // given as plain numbers with no good behind them.
        engine::RefPtr<GameMenuItem> item = GameMenuItem::itemWithLabel(
            engine::Sprite::create("ccb_bg_mission_item.png"), GameMenuItem::kMissionRow, 1, "", "ccb_mission1_icon.png",
            "FLY", "FLY", "0", c.collected, 10, owner_.get(), nullptr);
        EXPECT_EQ(item->getQuantityLabel()->getString(), c.text);
        EXPECT_TRUE(item->getQuantityLabel()->isVisible());
        ASSERT_NE(item->getMissionMark(), nullptr);
        // This rests on two sprites of the same picture having equal textures.
        EXPECT_EQ(item->getMissionMark()->getTexture(), engine::Sprite::create(c.mark)->getTexture()) << c.mark;
        EXPECT_FALSE(item->getBuyButton()->isVisible());
    }
}

}  // namespace
