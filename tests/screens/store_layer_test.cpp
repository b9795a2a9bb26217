/*
 * These tests drive the store screen through a running director: its goods list, coin counter,
 * texts, entrance and layout file. Most use a layer built in code, with labels handed to it by
 * hand. show() puts it on the stage and draws one frame; entering the stage builds the list and
 * opens the first row. Missions are therefore completed before the screen enters. After that, time
 * passes only through frame() and frames(), at 60 frames to the second, so each count of frames is
 * a length of time. The last test takes the screen from its layout file instead.
 */
#include "screens/store_layer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nodes/bitmap_font_label.h"
#include "engine/nodes/sprite.h"
#include "scenes/scene_class_registry.h"
#include "scenes/scene_file_reader.h"
#include "screens/game_menu_item.h"
#include "screens/list_band.h"
#include "screens/sliding_menu_grid.h"
#include "store_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using storetest::coins;
using storetest::price;
using storetest::setCoins;

using Kind = engine::AudioCall::Kind;

// A store screen as its layout file would leave it: a coin label and the texts it sets.
class Store : public storetest::StoreTest {
protected:
    // The base set-up goes first, because it installs the services, resources and audio backend
    // the screen works with. The layer is left off the stage, so each test can still set coins,
    // missions or positions before show().
    void SetUp() override {
        StoreTest::SetUp();
        auto* store = new StoreLayer();
        store->init();
        // The smart pointer takes its own reference before release() gives up the one that came
        // from new. In the opposite order the layer would be destroyed before the test could use
        // it.
        store_ = store;
        store->release();
        for (const char* member : {"sceneTitle", "btnBackTitle", "btnPowerUpsTitle", "cashTitle", "cashValue"}) {
            store_->assignVars(engine::BitmapFontLabel::create("0", "arial_rounded.fnt"), member);
        }
        // Only these two labels join the node tree; the other three are just assigned as members,
        // which is enough for reading their texts.
        for (auto* label : {store_->getSceneTitle(), store_->getCashValue()}) store_->addChild(label);
        store_->didLoadFromSceneFile();
    }
    void TearDown() override {
        // The test's reference goes while the services and the game root, members of the base
        // class, still exist.
        store_ = nullptr;
        StoreTest::TearDown();
    }

    // The tags follow the order of the list, so comparing the whole vector checks order, missing
    // rows and duplicates at once.
    std::vector<int> listedTags() const {
        std::vector<int> tags;
        for (const GameMenuItem* row : store_->getGoodsList()) tags.push_back(row->getItemID());
        return tags;
    }
    std::vector<bool> openRows() const {
        std::vector<bool> open;
        for (const GameMenuItem* row : store_->getGoodsList()) open.push_back(row->isOpen());
        return open;
    }
    std::string cashShown() const { return store_->getCashValue()->getString(); }
    // Counts the effects recorded since the last clearCalls(), matching part of the path so that
    // folder and extension don't matter.
    long spentCoinSounds() const {
        const auto& calls = audio_->calls();
        return std::count_if(calls.begin(), calls.end(), [](const engine::AudioCall& call) {
            return call.kind == Kind::PlayEffect && call.path.find("sndSpentCoins") != std::string::npos;
        });
    }

    engine::RefPtr<StoreLayer> store_;
};

// --- the goods list ---------------------------------------------------------------------------------

TEST_F(Store, ListsEveryGoodInOrderWhileNoMissionIsDone) {
    show(store_.get());
    EXPECT_EQ(listedTags(), (std::vector<int>{7, 4, 5, 13, 6, 8, 11, 9, 10, 14, 15, 16}));
}

// A skip row's tag is 13 plus its mission slot: with slot 2 done, 15 is gone while 14 and 16 stay.
// Tag 13 itself is an ordinary good further up the list.
TEST_F(Store, SkipRowsOnlyForMissionsNotDone) {
    completeMission(2);
    show(store_.get());
    EXPECT_EQ(listedTags(), (std::vector<int>{7, 4, 5, 13, 6, 8, 11, 9, 10, 14, 16}));
}

TEST_F(Store, NoSkipRowsWhenAllMissionsAreDone) {
    for (int slot = 1; slot <= 3; ++slot) completeMission(slot);
    show(store_.get());
    EXPECT_EQ(listedTags(), (std::vector<int>{7, 4, 5, 13, 6, 8, 11, 9, 10}));
}

TEST_F(Store, RowsCarryTheInventorysTextsPricesAndLimits) {
    show(store_.get());
    const GameMenuItem* missiles = store_->getGoodsList()[0];
    EXPECT_EQ(missiles->getProductTitle(), "GOOD_MISSILE");
    EXPECT_EQ(missiles->getProductDescription(), "GOOD_MISSILE_DESC");
    // The price is read from the inventory, so a change of price there needs no change here. The
    // count of 0 comes from the new player's empty stock.
    EXPECT_EQ(missiles->getProductPrice(), std::to_string(price("MISSILE_TIME")));
    EXPECT_EQ(missiles->getProductQuantity(), 0);
    EXPECT_EQ(missiles->getMaxValue(), -1);
    EXPECT_EQ(missiles->getStoreType(), GameMenuItem::kGoodsRow);
    EXPECT_EQ(store_->getGoodsList()[5]->getMaxValue(), 4);  // double speed, an upgrade
}

TEST_F(Store, GridSitsUnderTheTitleAsOneScrollingColumn) {
    show(store_.get());
    SlidingMenuGrid* grid = store_->getGoodsGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(store_->getChildByTag(StoreLayer::kGridTag), grid);
    EXPECT_EQ(grid->getZOrder(), 1);
    EXPECT_FLOAT_EQ(grid->getScale(), 0.9f);
    EXPECT_EQ(grid->getAnchorPoint(), (engine::Point{0, 0}));
    EXPECT_EQ(grid->getPosition(), (engine::Point{480, 440}));
    EXPECT_TRUE(grid->IsVerticallyPaged());
    EXPECT_FALSE(grid->getSnapToPages());
    EXPECT_TRUE(grid->isCheckingTouches());
    // One row under the other, the same gap between each two, the open first one's as well (to
    // within its opening bounce).
    const auto& rows = store_->getGoodsList();
    // The loop starts at 1 because each row is compared with the one above it. Heights grow
    // upward, so the gap is the upper row's lowest point minus the lower row's highest.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_NEAR(rows[i - 1]->boundingBox().minY() - rows[i]->boundingBox().maxY(), StoreLayer::kRowGap, 0.5f) << i;
    }
}

TEST_F(Store, EnteringOpensTheFirstRowOnly) {
    show(store_.get());
    std::vector<bool> expected(store_->getGoodsList().size(), false);
    expected[0] = true;
    EXPECT_EQ(openRows(), expected);
    EXPECT_EQ(store_->getStoreType(), StoreLayer::kGoodsPage);
}

// The test first spoils both things the button must restore, the open row and the grid's position,
// so neither can pass by having been left alone.
TEST_F(Store, ThePowerUpsButtonShowsTheListFromItsTopWithTheFirstRowOpen) {
    show(store_.get());
    SlidingMenuGrid* grid = store_->getGoodsGrid();
    ASSERT_NE(grid, nullptr);
    const engine::Point top = grid->getPosition();
    store_->selectionChooseCallback(store_->getGoodsList()[4]);
    grid->setPosition(top + engine::Point{0, 300});  // scrolled down the list

    store_->touchPowerUpsButton(nullptr);
    EXPECT_EQ(grid->getPosition(), top);
    std::vector<bool> expected(store_->getGoodsList().size(), false);
    expected[0] = true;
    EXPECT_EQ(openRows(), expected);
    EXPECT_TRUE(grid->isCheckingTouches());
}

TEST_F(Store, ARowOpenedUnderABarScrollsWhollyBetweenTheBars) {
    storetest::addLayoutBars(*store_);
    show(store_.get());
    const ListBand band = ListBand::of(*store_);
    // The band is what the two bars leave free: from the bottom bar's height of 130 up to 640 -
    // 135 = 505.
    ASSERT_EQ(band.bottom, 130);
    ASSERT_EQ(band.top, 505);
    // Each index differs from the row open at that moment, since choosing the open row would close
    // it. Row 0 is open on entering, is closed by the choice of row 2, and comes last to make the
    // list scroll back up.
    for (std::size_t index : {2u, 3u, 5u, 0u}) {
        SCOPED_TRACE(index);
        GameMenuItem* row = store_->getGoodsList()[index];
        store_->selectionChooseCallback(row);
        // Forty frames, about 0.67 s, let the opening and the scrolling finish before the row is
        // measured.
        frames(40);
        const auto [bottom, top] = storetest::heightsIn(*store_, *row);
        EXPECT_GE(bottom, band.bottom);
        EXPECT_LE(top, band.top);
        EXPECT_TRUE(row->getBuyButton()->isVisible());
    }
}

TEST_F(Store, EveryOpenedRowsTextsStayInsideItInBothLanguages) {
    for (int language : {ZDLanguage::kEnglish, ZDLanguage::kPortuguese}) {
        SCOPED_TRACE(language);
        ZDLanguage::getInstance()->setCurrentLanguage(language);
        show(store_.get());
        for (GameMenuItem* row : store_->getGoodsList()) {
            // The first row is already open after entering, and choosing it again would close it,
            // so it is skipped here.
            if (!row->isOpen()) store_->selectionChooseCallback(row);
            ASSERT_TRUE(row->isOpen());
            const engine::Size size = row->getContentSize();
            for (const engine::BitmapFontLabel* label : {row->getTitleLabel(), row->getDescriptionLabel()}) {
                ASSERT_NE(label, nullptr);
                const engine::Rect box = label->boundingBox();
                EXPECT_GE(box.minX(), 0) << label->getString();
                EXPECT_LE(box.maxX(), size.width) << label->getString();
                EXPECT_GE(box.minY(), 0) << label->getString();
                EXPECT_LE(box.maxY(), size.height) << label->getString();
            }
            // The description stays under the count and ends before the Buy button begins.
            const engine::Rect text = row->getDescriptionLabel()->boundingBox();
            // The description's top edge may touch the count's bottom edge, and its right edge the
            // button's left edge, but neither may pass it.
            EXPECT_LE(text.maxY(), row->getQuantityLabel()->boundingBox().minY()) << row->getDescriptionLabel()->getString();
            EXPECT_LE(text.maxX(), row->getBuyButton()->boundingBox().minX()) << row->getDescriptionLabel()->getString();
        }
        // The layer has to leave this scene before the next pass can put it in a new one. Entering
        // again builds the rows anew, now in the other language.
        store_->removeFromParent(false);
    }
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
}

TEST_F(Store, TouchingARowOpensItAndClosesTheOthers) {
    show(store_.get());
    GameMenuItem* third = store_->getGoodsList()[2];
    store_->selectionChooseCallback(third);
    std::vector<bool> expected(store_->getGoodsList().size(), false);
    expected[2] = true;
    EXPECT_EQ(openRows(), expected);

    store_->selectionChooseCallback(third);  // touching the open row closes it
    EXPECT_EQ(openRows(), std::vector<bool>(store_->getGoodsList().size(), false));
}

TEST_F(Store, LeavingTakesTheListAwayAndComingBackBuildsItAgain) {
    engine::Scene* scene = show(store_.get());
    store_->removeFromParent(false);
    EXPECT_EQ(store_->getGoodsGrid(), nullptr);
    EXPECT_EQ(store_->getChildByTag(StoreLayer::kGridTag), nullptr);

    completeMission(1);
    // The scene is already running, so adding the layer enters it at once and the new list can be
    // read without drawing a frame. Mission 1 was completed in between, which is why tag 14 is
    // missing.
    scene->addChild(store_.get());
    EXPECT_EQ(listedTags(), (std::vector<int>{7, 4, 5, 13, 6, 8, 11, 9, 10, 15, 16}));
    EXPECT_TRUE(store_->getGoodsList()[0]->isOpen());
}

// --- the coin counter -------------------------------------------------------------------------------

TEST_F(Store, CounterStepsDownInTwentiethsAndSettlesOnTheBalance) {
    // The balance is set before show() so that the first count, up from 0, ends at 1000 and the
    // drop to 250 can be measured from a settled counter.
    setCoins(1000);
    show(store_.get());
    frames(70);  // the count from the layout's 0 to the balance is over
    ASSERT_EQ(cashShown(), "1000");
    audio_->clearCalls();

    setCoins(250);
    store_->refreshCashValue();
    // The step is a twentieth of the difference, cut toward zero: (250 - 1000) / 20 = -37.5
    // becomes -37. The refresh only starts the count, so the label still shows 1000 until the
    // first step.
    EXPECT_EQ(store_->getCounterStep(), -37);
    EXPECT_EQ(spentCoinSounds(), 1);
    EXPECT_EQ(cashShown(), "1000");

    std::vector<std::string> shown;
    // Twenty steps of 37 take off 740 and leave 260, still 10 above the balance because of the cut
    // fraction. A 21st step is therefore needed; a full one would give 223.
    for (int step = 0; step < 21; ++step) {
        frames(3);  // 0.05 s
        shown.push_back(cashShown());
    }
    EXPECT_EQ(shown[0], "963");
    EXPECT_EQ(shown[1], "926");
    EXPECT_EQ(shown[19], "260");
    EXPECT_EQ(shown[20], "250");  // the last step stops on the balance instead of passing it
    frames(3);                    // 1.1 s
    EXPECT_EQ(cashShown(), "250");
    EXPECT_FALSE(store_->isCountingCoins());
    EXPECT_EQ(spentCoinSounds(), 1);
}

TEST_F(Store, TheSecondlyCheckSeesAPurchase) {
    setCoins(1000);
    show(store_.get());
    frames(70);
    GameMenuItem* missiles = store_->getGoodsList()[0];
    // The purchase goes through the row alone and the test never calls refreshCashValue(), so the
    // counter can only learn of it from the screen's own check.
    missiles->buyMenuItem(nullptr);
    const int left = 1000 - price("MISSILE_TIME");
    ASSERT_EQ(coins(), left);

    // Sixty frames are one second, so a check falls within them wherever its clock stood.
    frames(60);  // the next balance check starts the count; it goes on past later checks
    EXPECT_TRUE(store_->isCountingCoins());
    frames(70);
    EXPECT_EQ(cashShown(), std::to_string(left));
    EXPECT_FALSE(store_->isCountingCoins());
}

TEST_F(Store, UnchangedBalanceStaysQuiet) {
    setCoins(40);
    show(store_.get());
    frames(70);
    // Clearing here leaves out whatever the count up to 40 played; the next 180 frames, three
    // seconds, cover several balance checks.
    audio_->clearCalls();
    frames(180);
    EXPECT_EQ(spentCoinSounds(), 0);
    EXPECT_EQ(cashShown(), "40");
}

// --- texts and buttons -----------------------------------------------------------------------------

TEST_F(Store, TextsInBothLanguages) {
    struct Case {
        int language;
        const char* title;
        const char* back;
        const char* powerUps;
        const char* rowBuy;
    };
    for (const Case& c : {Case{ZDLanguage::kEnglish, "BUY", "BACK", "POWERUPS", "Buy"},
                          Case{ZDLanguage::kPortuguese, "COMPRAR", "VOLTAR", "PODERES", "Comprar"}}) {
        ZDLanguage::getInstance()->setCurrentLanguage(c.language);
        store_->setupLanguage();
        EXPECT_EQ(store_->getSceneTitle()->getString(), c.title);
        EXPECT_EQ(store_->getBtnBackTitle()->getString(), c.back);
        EXPECT_EQ(store_->getBtnPowerUpsTitle()->getString(), c.powerUps);
        // This screen is never shown, so entering has not built a list; it is built here for each
        // language before the first row's caption is read.
        store_->createVirtualGoodsMenu();
        EXPECT_EQ(store_->getGoodsList()[0]->getBuyCaption()->getString(), c.rowBuy);
    }
}

TEST_F(Store, SoundButtonSwitchesTheSound) {
    zdtest::LogCapture log;
    store_->touchSoundButton(nullptr);
    EXPECT_TRUE(log.hasLine("TOUCH-SOUND-BUTTON"));
    EXPECT_FALSE(ZDSound::getInstance()->isSoundEnabled());
}

TEST_F(Store, EntranceSlidesTheTitleDownAndTurnsTheBackground) {
    engine::Sprite* background = engine::Sprite::create("ccb_logo.png");
    store_->assignVars(background, "logoBgRotating");
    store_->addChild(background);
    // The title's place is set before show(), because the entrance starts above it and has to
    // bring the title back to exactly this height.
    store_->getSceneTitle()->setPosition(300, 600);
    show(store_.get());
    EXPECT_GT(store_->getSceneTitle()->getPosition().y, 700);
    frames(40);
    EXPECT_FLOAT_EQ(store_->getSceneTitle()->getPosition().y, 600);
    // show() drew 1 frame and the slide 40, so 1800 - 41 more make 1800 in all, which is 30 s.
    // Half of a 180 degree turn is 90; the absolute value accepts either direction.
    frames(30 * 60 - 41);  // halfway through the minute of a half turn
    EXPECT_NEAR(std::abs(background->getRotation()), 90, 0.5);
}

// --- the layout file ------------------------------------------------------------------------------

// The store screen read from its layout file: the one the game built at start-up, or, when the
// start-up had no screens to register, a read of the file here (once: each registered instance
// becomes the root of one read).
StoreLayer* storeFromLayoutFile() {
    if (ZDShared::StoreScene) {
        for (engine::Node* child : ZDShared::StoreScene->getChildren()) {
            if (auto* store = dynamic_cast<StoreLayer*>(child)) return store;
        }
    }
    // The static pointer keeps the screen that was read alive after the calling test ends. The
    // class is registered first, so that the reader can make a StoreLayer for the root.
    static engine::RefPtr<engine::Node> read = [] {
        StoreLayer::setupSceneFile();
        return engine::RefPtr<engine::Node>(SceneFileReader::nodeGraphFromFile(StoreLayer::kLayoutFile));
    }();
    // The result is null when the read gave nothing or its root is of another class; the caller
    // asserts on that.
    return dynamic_cast<StoreLayer*>(read.get());
}

using StoreLayout = storetest::StoreTest;

// This suite uses the base fixture directly, so no hand-made StoreLayer stands beside the one from
// the file. The log capture starts before the screen is fetched, to catch warnings from a read
// made here; a screen built at start-up was read before the capture began.
TEST_F(StoreLayout, FileHandsEveryMemberAndCallbackToTheScreen) {
    zdtest::LogCapture log;
    StoreLayer* registered = storeFromLayoutFile();
    EXPECT_FALSE(log.contains("WARNING"));
    ASSERT_NE(registered, nullptr);

    StoreLayer* store = registered;
    EXPECT_NE(store->getLogoBgRotating(), nullptr);
    EXPECT_NE(store->getBgSceneTitle(), nullptr);
    EXPECT_NE(store->getSceneTitle(), nullptr);
    EXPECT_NE(store->getBtnBackTitle(), nullptr);
    EXPECT_NE(store->getBtnBack(), nullptr);
    EXPECT_NE(store->getBtnSound(), nullptr);
    EXPECT_NE(store->getBtnNext(), nullptr);
    EXPECT_NE(store->getBtnNextTitle(), nullptr);
    EXPECT_NE(store->getCashTitle(), nullptr);
    EXPECT_NE(store->getCashValue(), nullptr);
    EXPECT_NE(store->getBtnPowerUpsTitle(), nullptr);
    EXPECT_NE(store->getBtnPowerUps(), nullptr);
    EXPECT_EQ(store->getSceneTitle()->getString(), "BUY");

    // With the screen itself as target, activating a button calls the screen's own method, which
    // the log line below confirms for the sound button.
    EXPECT_EQ(store->getBtnBack()->getTarget(), store);
    EXPECT_EQ(store->getBtnSound()->getTarget(), store);
    EXPECT_EQ(store->getBtnPowerUps()->getTarget(), store);
    zdtest::LogCapture touches;
    store->getBtnSound()->activate();
    EXPECT_TRUE(touches.hasLine("TOUCH-SOUND-BUTTON"));
    store->getBtnSound()->activate();  // and back on
}

}  // namespace
