/*
 * Runs the store screen: builds a scrolling list of goods on each entry, opens and closes its
 * rows, and counts the shown coins towards the balance. onEnter builds the list before it chooses
 * a page, because setStoreType and selectFirstItem work on grid_ and goodsList_; onExit takes both
 * down again. A change of rows goes through animateSelection, then stackRows, then scrollToShow
 * for a newly opened row. The coin count runs on two timers that share shownCash_, targetCash_ and
 * countingCoins_, and stopCounting ends both.
 */
#include "screens/store_layer.h"

#include <cstdlib>
#include <utility>

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "model/zd_goods.h"
#include "model/zd_missions.h"
#include "model/zd_progress.h"
#include "scenes/label_texts.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_class_registry.h"
#include "screens/game_menu_item.h"
#include "screens/list_band.h"
#include "screens/sliding_menu_grid.h"

namespace {

// The goods of the list, in list order, with their pictures.
constexpr std::pair<ZDItemTag, const char*> kListedGoods[] = {
    {ITEM_MISSILE_TIME, "ccb_good_missile.png"},
    {ITEM_HEADSTART, "ccb_good_headstart.png"},
    {ITEM_MEGAHEADSTART, "ccb_good_mega_headstart.png"},
    {ITEM_MYSTERYBOX, "ccb_good_mysterybox.png"},
    {ITEM_MAGNET_TIME, "ccb_good_magnet.png"},
    {ITEM_DOUBLE_SPEED_TIME, "ccb_good_double_speed.png"},
    {ITEM_FUEL_RECHARGE, "ccb_good_fuel_recharge.png"},
    {ITEM_HEADSTART_TIME, "ccb_good_headstart.png"},
    {ITEM_MEGAHEADSTART_TIME, "ccb_good_mega_headstart.png"},
    {ITEM_SKIP_MISSION1, "ccb_mission1_icon.png"},
    {ITEM_SKIP_MISSION2, "ccb_mission2_icon.png"},
    {ITEM_SKIP_MISSION3, "ccb_mission3_icon.png"},
};

// An upgrade's row fills its bar up to the good's top level; the others count what is held.
int maxValueOf(ZDItemTag tag) {
    const ZDGood* good = zd::goodWithTag(tag);
    // A tag without a known good falls back to kSingleUse, the same as a good that is no upgrade.
    return good && good->isUpgrade() ? good->levels : GameMenuItem::kSingleUse;
}

// Where the list starts and how far apart its rows are, in the 960 by 640 layout space.
// The open first row starts just under the top bar.
constexpr float kGridTopOffset = 200;
// This spacing holds for the first layout alone; selectFirstItem soon restacks the rows by their
// real heights with kRowGap between them.
constexpr float kRowSpacing = 200;
// Lets rotateBackground find its own running turn and stop it without touching other actions on
// the sprite.
constexpr int kBackgroundTurnTag = 0x7017;

// Pairs the names used in the scene file with the setters that take the nodes. It is built on the
// first call and then shared by later store screens, so it must hold nothing that belongs to one
// screen.
const ScreenMemberTable<StoreLayer>& memberTable() {
    static const ScreenMemberTable<StoreLayer> table = [] {
        ScreenMemberTable<StoreLayer> t;
        t.add("logoBgRotating", &StoreLayer::setLogoBgRotating)
            .add("bgSceneTitle", &StoreLayer::setBgSceneTitle)
            .add("sceneTitle", &StoreLayer::setSceneTitle)
            .add("btnBackTitle", &StoreLayer::setBtnBackTitle)
            .add("btnBack", &StoreLayer::setBtnBack)
            .add("btnSound", &StoreLayer::setBtnSound)
            .add("btnNext", &StoreLayer::setBtnNext)
            .add("btnNextTitle", &StoreLayer::setBtnNextTitle)
            .add("cashTitle", &StoreLayer::setCashTitle)
            .add("cashValue", &StoreLayer::setCashValue)
            .add("btnPowerUpsTitle", &StoreLayer::setBtnPowerUpsTitle)
            .add("btnPowerUps", &StoreLayer::setBtnPowerUps);
        return t;
    }();
    return table;
}

}  // namespace

// Built once, on the first call, so the maximum values are those found at that moment. What can
// change between visits belongs in isListed, which is asked again each time the list is built.
const std::vector<StoreLayer::Good>& StoreLayer::goodsInOrder() {
    static const std::vector<Good> goods = [] {
        std::vector<Good> list;
        for (const auto& [tag, image] : kListedGoods) list.push_back({tag, image, maxValueOf(tag)});
        return list;
    }();
    return goods;
}

bool StoreLayer::isListed(const Good& good) {
    if (good.tag == ITEM_MAGNET_TIME) return !ZDShared::getIsiPhone();
    const ZDGood* listed = zd::goodWithTag(good.tag);
    // A slot of zero means the good skips no mission. Otherwise the row shows while the mission is
    // unfinished: with a goal of 10 it is listed at 9 collected and gone at 10. A mission that
    // cannot be found hides the row too.
    if (const int slot = listed ? listed->skippedMissionSlot() : 0) {
        ZDMission* mission = ZDMissions::getInstance()->getMissionByCode(slot);
        return mission && mission->getMissionValueCollected() < mission->getMissionValue();
    }
    return true;
}

// Ties the class name and the button callbacks to the strings a scene file uses. The strings are
// matched as text, so renaming a method here does not rename what the file asks for.
void StoreLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<StoreLayer>(kClassName);
    registry->addSelector("StoreLayer::touchBackButton:", &StoreLayer::touchBackButton);
    registry->addSelector("StoreLayer::touchSoundButton:", &StoreLayer::touchSoundButton);
    registry->addSelector("StoreLayer::touchPowerUpsButton:", &StoreLayer::touchPowerUpsButton);
}

StoreLayer::StoreLayer() = default;
StoreLayer::~StoreLayer() = default;

bool StoreLayer::assignVars(engine::Node* node, const std::string& name) {
    memberTable().assign(*this, node, name);
    // The answer is true whether or not the table knows the name.
    return true;
}

void StoreLayer::didLoadFromSceneFile() {
    SceneLayer::didLoadFromSceneFile();
    page_ = 0;
    setTouchEnabled(true);
    setupLanguage();
}

void StoreLayer::onEnter() {
    SceneLayer::onEnter();
    // Rebuilding on each entry brings the held quantities and the list of unfinished missions up
    // to date. It has to come before setStoreType, which places the grid and opens its first row.
    createVirtualGoodsMenu();
    setStoreType(kGoodsPage);
    animateButtons();
    setupLanguage();
    updateSoundButtonTogle(getBtnSound(), true);
    refreshCashValue();
    selectFirstItem();
    schedule(engine::scheduleSelector(&StoreLayer::checkBalance), kBalanceCheckSeconds);
}

void StoreLayer::onExit() {
    removeGoodsGrid();
    // A count cut off by leaving is settled at once, so the label does not keep a number from
    // halfway.
    if (countingCoins_) updateToCurrentCashValue(0);
    SceneLayer::onExit();
}

// --- callbacks -------------------------------------------------------------------------------------

void StoreLayer::touchBackButton(engine::Ref*) { ZDShared::getInstance()->openScene("Home"); }

void StoreLayer::touchSoundButton(engine::Ref*) {
    engine::log("TOUCH-SOUND-BUTTON");
    // Like every other screen's sound button: it shows the state the touch brings, then switches.
    updateSoundButtonTogle(getBtnSound(), false);
    ZDSound::getInstance()->setSoundMuteUnMute();
}

// Touching the button of the page already shown is not ignored: it scrolls back to the top and
// opens the first row again.
void StoreLayer::touchPowerUpsButton(engine::Ref*) { setStoreType(kGoodsPage); }

// --- the goods list -----------------------------------------------------------------------------------

void StoreLayer::createVirtualGoodsMenu() {
    // Starts from an empty list, so a second call replaces the rows instead of adding them twice.
    removeGoodsGrid();
    for (const Good& good : goodsInOrder()) {
        if (!isListed(good)) continue;
        if (GameMenuItem* row = createListViewItem(GameMenuItem::kGoodsRow, good.tag, good.image, good.maxValue)) {
            goodsList_.push_back(row);
        }
    }

    const ZDShared* shared = ZDShared::getInstance();
    gridPosition_ =
        shared->ZDPointMake(ZDShared::getDefaultResWidth() / 2, ZDShared::getDefaultResHeight() - kGridTopOffset);
    // The halving comes before the grid is made and is kept in gridPosition_, so setStoreType
    // later returns the grid to the same place.
    if (ZDShared::getIsiPadRetina()) gridPosition_ = gridPosition_ * 0.5f;
    const float contentScale = engine::Director::getInstance()->getContentScaleFactor();
    const std::vector<engine::MenuItem*> items(goodsList_.begin(), goodsList_.end());
    // One column with as many rows as there are items puts the whole list on a single page, so no
    // row is shifted by a window height. The spacing shrinks with the content scale: 200 becomes
    // 100 at a scale of 2.
    grid_ = SlidingMenuGrid::menuWithItemArray(items, 1, static_cast<int>(items.size()), gridPosition_,
                                               {0, kRowSpacing / contentScale}, true);
    if (!grid_) {
        // Without a grid the rows are not on screen, so the list is emptied and the loops over it
        // find nothing to open or close.
        goodsList_.clear();
        return;
    }
    // stackRows, scrollToShow and the focus window work on a vertical grid without snapping and do
    // nothing otherwise.
    grid_->setSnapToPages(false);
    grid_->setAnchorPoint({0, 0});
    grid_->setScale(kGridScale);
    addChild(grid_.get(), kGridZOrder, kGridTag);
}

GameMenuItem* StoreLayer::createListViewItem(int storeType, int tag, const std::string& image, int maxValue) {
    const std::string goodId = ZDShared::itemIdFromTag(tag);
    engine::log("PACKNAME: %s", goodId.c_str());

    // Read in this order; the inventory logs a good it does not know, and the row then shows what
    // was read before that.
    std::string title;
    std::string description;
    int price = 0;
    // Stays at -1 when the units could not be read, which keeps that case apart from holding none.
    int quantity = -1;
    ZDProgress progress;
    // Each read happens only if the one before it succeeded. If the price fails, the row keeps its
    // title and description, shows a price of 0 and gets a quantity of -1.
    if (auto name = progress.nameKeyOf(goodId); name.ok()) {
        title = name.value;
        if (auto text = progress.descriptionKeyOf(goodId); text.ok()) {
            description = text.value;
            if (auto cost = progress.priceOf(goodId); cost.ok()) {
                price = cost.value;
                if (auto held = progress.unitsOf(goodId); held.ok()) quantity = held.value;
            }
        }
    }
    return GameMenuItem::itemWithLabel(scene_file::pictureFileOrStandIn(kRowPicture), storeType, tag, goodId, image,
                                       title, description, std::to_string(price), quantity, maxValue, this,
                                       engine::menuSelector(&StoreLayer::selectionChooseCallback));
}

// The grid and the row list are dropped together, since goodsList_ names rows that live in the
// grid. Calling it with no grid is fine.
void StoreLayer::removeGoodsGrid() {
    if (grid_) grid_->removeFromParent(true);
    grid_ = nullptr;
    goodsList_.clear();
}

void StoreLayer::setStoreType(int page) {
    page_ = page;
    // The page is shown from its top, also when its own button is touched after scrolling down.
    if (grid_) grid_->setPosition(gridPosition_);
    // Opens the first row and restacks, which leaves the grid's own position as set above.
    selectFirstItem();
}

// Changes the rows but not their places; the caller has to run stackRows afterwards, or gaps
// remain where open rows were.
void StoreLayer::closeOpenRows() {
    for (GameMenuItem* row : goodsList_) {
        if (row->isOpen()) row->animateSelection(false);
    }
}

void StoreLayer::selectFirstItem() {
    closeOpenRows();
    if (!goodsList_.empty()) goodsList_.front()->animateSelection(true);
    // stackRows measures the rows right away, so this relies on animateSelection having given them
    // their new heights by the time it returns.
    if (grid_) grid_->stackRows(kRowGap);
}

void StoreLayer::selectionChooseCallback(engine::Ref* item) {
    auto* touched = dynamic_cast<GameMenuItem*>(item);
    if (!touched) return;
    // Read before closeOpenRows, which would make the touched row look closed. Touching an open
    // row then leaves the whole list closed; touching a closed one leaves just that one open.
    const bool wasOpen = touched->isOpen();
    closeOpenRows();
    if (!wasOpen) touched->animateSelection(true);
    if (!grid_) return;
    grid_->stackRows(kRowGap);
    // The opened row, its Buy button with it, is scrolled clear of the bars.
    if (wasOpen) return;
    const ListBand band = ListBand::of(*this);
    // Comes after stackRows, because both the row's place and the scrolling limit have just
    // changed. The band is narrowed by kBarGap at each end, so the row does not touch the bars.
    grid_->scrollToShow(touched, band.bottom + kBarGap, band.top - kBarGap);
}

// --- coin balance --------------------------------------------------------------------------------------

void StoreLayer::checkBalance(float) { refreshCashValue(); }

// Starts a count when the label differs from the balance. It is called on entry and then by the
// checkBalance timer, so a change made elsewhere is noticed at the next check.
void StoreLayer::refreshCashValue() {
    const int balance = ZDProgress().coins().value;
    cashText_ = std::to_string(balance);
    engine::BitmapFontLabel* label = getCashValue();
    if (!label || label->getString() == cashText_) return;
    // A count already on its way to this balance goes on; starting over would never settle.
    if (countingCoins_ && targetCash_ == balance) return;

    // Ends a count towards an older balance. The new one starts from the number the label shows
    // now, so the figure does not jump.
    stopCounting();
    targetCash_ = balance;
    shownCash_ = std::atoi(label->getString().c_str());
    // Whole-number division drops the rest: with ten steps, a fall from 250 to 145 gives -10 a
    // step and leaves 5 over. A difference smaller than kCounterSteps gives a step of 0, and the
    // label waits for the settling timer.
    counterStep_ = (targetCash_ - shownCash_) / kCounterSteps;
    ZDSound::getInstance()->playSound(kSpentCoinsSound);
    countingCoins_ = true;
    schedule(engine::scheduleSelector(&StoreLayer::animateCashValueTo), kCounterStepSeconds);
    // The repeating timer has no end of its own; this single call stops it and writes the exact
    // balance.
    scheduleOnce(engine::scheduleSelector(&StoreLayer::updateToCurrentCashValue), kCounterSettleSeconds);
}

void StoreLayer::animateCashValueTo(float) {
    shownCash_ += counterStep_;
    // The last steps would pass the balance before the count settles; it stops there instead.
    if ((counterStep_ < 0 && shownCash_ < targetCash_) || (counterStep_ > 0 && shownCash_ > targetCash_)) {
        // With a balance of 145, a step of -10 from 148 would show 138, so 145 is shown instead.
        shownCash_ = targetCash_;
    }
    showCash(shownCash_);
}

// Reads the balance again instead of using targetCash_, so a purchase made during the count is
// included. It serves both the settling timer and onExit.
void StoreLayer::updateToCurrentCashValue(float) {
    stopCounting();
    const int balance = ZDProgress().coins().value;
    cashText_ = std::to_string(balance);
    showCash(balance);
}

void StoreLayer::stopCounting() {
    unschedule(engine::scheduleSelector(&StoreLayer::animateCashValueTo));
    // The settling timer has to go too; left over from an earlier count, it would cut the next one
    // short.
    unschedule(engine::scheduleSelector(&StoreLayer::updateToCurrentCashValue));
    countingCoins_ = false;
}

void StoreLayer::showCash(int value) { setLabelText(getCashValue(), std::to_string(value)); }

// --- texts and entrance -----------------------------------------------------------------------------------

void StoreLayer::setupLanguage() {
    // Runs at loading and again on each entry, so the labels are looked up afresh whenever the
    // screen is shown.
    setLabelText(getSceneTitle(), translatedText("STORE"));
    setLabelText(getBtnBackTitle(), translatedText("BACK"));
    setLabelText(getBtnPowerUpsTitle(), translatedText("POWERUPS"));
    setLabelText(getCashTitle(), translatedText("COINS"));
}

void StoreLayer::animateButtons() {
    // The back button and its title get a negative distance and the scene title a positive one, so
    // the two groups move in opposite directions.
    if (getBtnBack()) animateMenuItemWithTitle(getBtnBack(), getBtnBackTitle(), kEntranceSeconds, 0, -kEntranceDistance);
    animateSprite(getBgSceneTitle(), kEntranceSeconds, 0, kEntranceDistance);
    animateNode(getSceneTitle(), kEntranceSeconds, 0, kEntranceDistance);
    rotateBackground();
    // The first turn is started by hand, because the timer first fires after a full interval. That
    // interval equals the length of a turn, so each new turn begins as the last one ends.
    schedule(engine::scheduleSelector(&StoreLayer::turnBackground), kBackgroundTurnSeconds);
}

void StoreLayer::turnBackground(float) { rotateBackground(); }

void StoreLayer::rotateBackground() {
    engine::Sprite* background = getLogoBgRotating();
    if (!background) return;
    // One turn at a time: a visit that starts while the last turn runs takes over from it.
    background->stopActionByTag(kBackgroundTurnTag);
    // Aims half a turn beyond the present angle, not a fixed one: a background stopped at 60
    // degrees goes on to 240.
    engine::Action* turn = engine::RotateTo::create(kBackgroundTurnSeconds, background->getRotation() + 180);
    turn->setTag(kBackgroundTurnTag);
    background->runAction(turn);
}
