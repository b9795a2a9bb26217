/*
 * Builds and runs one row of a list whose entries are goods to buy or missions to follow.
 * itemWithLabel stores the row's data, then initRow creates the buy button and lays out the other
 * parts from that data. Opening or closing the row discards those parts and lays them out anew, so
 * the stored fields, not the labels, are the row's lasting state. A touch on the buy button goes
 * through ZDProgress, and refreshItem then brings the fields and the visible parts in line with
 * the inventory. The layout steps depend on each other's positions and must keep their order.
 */
#include "screens/game_menu_item.h"

#include <algorithm>
#include <cstdlib>

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "hud/zd_fuel_bar.h"
#include "hud/zd_score_layer.h"
#include "model/zd_goods.h"
#include "model/zd_missions.h"
#include "model/zd_progress.h"
#include "scenes/label_texts.h"
#include "scenes/scene_assets.h"

namespace {

// The scene name handed over as the place to return to after the mystery box and the level-up
// notice.
constexpr const char* kBackToStore = "Store";

const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kRed{255, 0, 0};
const engine::Color3B kWhite{255, 255, 255};

constexpr float kTitleScale = 0.7f;
constexpr float kSmallTextScale = 0.5f;
constexpr float kRefusedBlinkSeconds = 0.6f;
constexpr float kTooFewCoinsSeconds = 3.0f;
constexpr unsigned kRefusedBlinks = 3;
constexpr float kBuyCaptionShift = 0.1f;  // of the button's width, right of its centre

// Row offsets are written for phones: doubled on phones and on Android, halved on high-density
// tablets.
float rowScale(float screenScale) {
    // A screen factor of 0.5 gives 1 on a phone, and a factor of 2 gives 1 on a high-density
    // tablet. The two tests are independent and apply one after the other.
    float scale = screenScale;
    if (ZDShared::getIsiPhone() || ZDShared::getIsAndroid()) scale *= 2;
    if (ZDShared::getIsiPadRetina()) scale *= 0.5f;
    return scale;
}

engine::BitmapFontLabel* makeLabel(const std::string& text, const char* font, engine::Color3B colour, float scale,
                                   float wrapWidth = 0) {
    // The wrapping label is tried only for a positive width. When it cannot be made, the fallback
    // is created without that width, so its text is not wrapped. The result can still be nullptr,
    // which is why the layout steps check each label.
    engine::BitmapFontLabel* label =
        wrapWidth > 0 ? engine::BitmapFontLabel::create(text, font, wrapWidth, engine::TextAlignment::Left) : nullptr;
    if (!label) label = scene_file::labelOrStandIn(text, font);
    if (!label) return nullptr;
    label->setColor(colour);
    label->setScale(scale);
    return label;
}

// The content size leaves out the node's own scale, so neighbours are placed by these products.
float scaledWidth(const engine::Node* node) { return node->getContentSize().width * node->getScaleX(); }
float scaledHeight(const engine::Node* node) { return node->getContentSize().height * node->getScaleY(); }

void removeFromRow(engine::Node* part) {
    if (part && part->getParent()) part->removeFromParent(true);
}

}  // namespace

GameMenuItem::GameMenuItem() = default;
GameMenuItem::~GameMenuItem() = default;

// The unnamed string argument is ignored. The caller gets an autoreleased row and must retain it
// or add it to a parent to keep it.
GameMenuItem* GameMenuItem::itemWithLabel(engine::Sprite* background, int storeType, int itemID, const std::string&,
                                          const std::string& image, const std::string& title,
                                          const std::string& description, const std::string& price, int quantity,
                                          int maxValue, engine::Ref* owner, engine::MenuSelector onTouch) {
    auto* item = new GameMenuItem();
    item->setItemID(itemID);
    item->setStoreType(storeType);
    item->setProductDescription(description);
    item->setProductTitle(title);
    item->setProductPrice(price);
    item->setProductQuantity(quantity);
    item->setProductImage(image);
    item->setMaxValue(maxValue);
    // Comes after the setters because initRow already lays out the parts, which read the title,
    // picture, price and quantities.
    if (!item->initRow(background, owner, onTouch)) {
        // Gives up the reference that new created; nothing else will release a row that failed to
        // initialise.
        item->release();
        return nullptr;
    }
    return engine::autoreleased(item);
}

bool GameMenuItem::initRow(engine::Sprite* background, engine::Ref* owner, engine::MenuSelector onTouch) {
    if (!initWithLabel(background, owner, onTouch)) return false;
    setSelectorName("selectionChooseCallback");
    owner_ = owner;
    open_ = false;
    // Recorded while the row shows its closed panel; layOutProductImage sizes the picture by it in
    // the open state too.
    closedHeight_ = rowHeight();
    buyText_ = translatedText("BUY");
    // Must precede layOutChildren, which positions and hides the button without checking that it
    // exists.
    createBuyButton();
    layOutChildren();
    return true;
}

void GameMenuItem::createBuyButton() {
    buyButton_ = engine::LabelMenuItem::create(scene_file::pictureFileOrStandIn(kBuyButtonPicture), this,
                                               engine::menuSelector(&GameMenuItem::buyMenuItem));
    buyButton_->setSelectorName("buyMenuItem");
    buyButton_->setVisible(false);
    // The button sits in a menu of its own inside the row. Both are made once and survive every
    // new layout, which only moves the button and sets its visibility.
    buyMenu_ = engine::Menu::createWithItems({buyButton_.get()});
    buyMenu_->setPosition(0, 0);
    addChild(buyMenu_, kBuyMenuZOrder);
}

// --- layout ------------------------------------------------------------------------------------

void GameMenuItem::layOutChildren() {
    // Order matters: the title is placed from the picture, the quantity label from the title, the
    // description is wrapped up to the buy button, and the price lines up with the title.
    layOutProductImage();
    layOutTitle();
    layOutQuantityLabel();
    layOutProgressBar();
    layOutBuyButton();
    layOutDescription();
    layOutPriceCounter();
    // Starts from hidden buy parts, then the row's type decides what appears. A row of any other
    // type shows just its picture and title.
    showBuyParts(false);
    if (getStoreType() == kGoodsRow) showGoodsParts();
    if (getStoreType() == kMissionRow) showMissionParts();
}

void GameMenuItem::layOutProductImage() {
    const float SX = rowScale(ZDShared::getScaleXFactor());
    const float SY = rowScale(ZDShared::getScaleYFactor());
    productImage_ = scene_file::pictureFileOrStandIn(getProductImage());
    productImage_->setAnchorPoint({0, 1});
    // The image keeps its margin inside the closed panel, whatever size its picture has, and
    // keeps that size when the row opens.
    const float room = closedHeight_ - 2 * 15 * SY;
    // With a closed height of 200 and SY at 1 the room is 170, so a picture 340 high is scaled to
    // 0.5. Smaller pictures are not enlarged.
    const float height = productImage_->getContentSize().height;
    if (height > room && room > 0) productImage_->setScale(room / height);
    // The anchor is the top left corner, so this is the picture's upper edge, 15 * SY below the
    // panel's top.
    productImage_->setPosition(20 * SX, rowHeight() - 15 * SY);
    addChild(productImage_, 0);
}

void GameMenuItem::layOutTitle() {
    const float SX = rowScale(ZDShared::getScaleXFactor());
    titleLabel_ = makeLabel(translatedText(getProductTitle()), kTextFont, kBlack, kTitleScale);
    if (!titleLabel_) return;
    titleLabel_->setAnchorPoint({0, 1});
    titleLabel_->setPosition(productImage_->getPosition().x + scaledWidth(productImage_.get()) + 20 * SX,
                             productImage_->getPosition().y);
    // A title too long for the panel (some mission texts in Portuguese) is written smaller, so
    // that it ends inside the panel's margin.
    const float room = rowWidth() - titleLabel_->getPosition().x - 20 * SX;
    // The width already includes kTitleScale, so the new scale is that scale times the ratio: a
    // width of 420 in a room of 300 gives 0.7 * 300 / 420 = 0.5.
    const float width = scaledWidth(titleLabel_.get());
    if (width > room && room > 0) titleLabel_->setScale(kTitleScale * room / width);
    addChild(titleLabel_);
}

void GameMenuItem::layOutQuantityLabel() {
    const float SX = rowScale(ZDShared::getScaleXFactor());
    const float sy = ZDShared::getScaleYFactor();
    quantityLabel_ =
        makeLabel(translatedText("YOU_HAVE") + std::to_string(getProductQuantity()), kTextFont, kRed, kSmallTextScale);
    if (!quantityLabel_) return;
    // Without a title the label is placed from the picture's top edge instead.
    const float titleBottom =
        titleLabel_ ? titleLabel_->getPosition().y - scaledHeight(titleLabel_.get()) : productImage_->getPosition().y;
    quantityLabel_->setAnchorPoint({0, 1});
    quantityLabel_->setPosition(productImage_->getPosition().x + scaledWidth(productImage_.get()) + 20 * SX,
                                titleBottom - 20 * sy);
    // Stays hidden until showGoodsParts or showMissionParts finds a use for it.
    quantityLabel_->setVisible(false);
    addChild(quantityLabel_);
}

void GameMenuItem::layOutProgressBar() {
    const float SX = rowScale(ZDShared::getScaleXFactor());
    progressBar_ = ZDFuelBar::newProgressBar();
    if (!progressBar_) return;
    // The bar's maximum is kept at 1 or more and its value at 0 or more: a row with maximum 0 and
    // quantity -1 gets a bar of 0 out of 1.
    progressBar_->setMaxValue(static_cast<float>(std::max(getMaxValue(), 1)));
    progressBar_->setCurrentValue(static_cast<float>(std::max(getProductQuantity(), 0)));
    // The bar's pictures are centred on its position.
    const engine::Sprite* back = progressBar_->getBackgroundSprite();
    const engine::Size barSize = back ? back->getContentSize() : engine::Size{};
    const float imageBottom = productImage_->getPosition().y - scaledHeight(productImage_.get());
    // Half the bar's size is added because its position is its centre: the left edge ends up 20 *
    // SX right of the picture and the lower edge level with the picture's. Without a background
    // sprite the size counts as zero.
    progressBar_->setPosition(
        productImage_->getPosition().x + scaledWidth(productImage_.get()) + 20 * SX + barSize.width * 0.5f,
        imageBottom + barSize.height * 0.5f);
    progressBar_->hide();
    addChild(progressBar_);
}

void GameMenuItem::layOutBuyButton() {
    const float SX = rowScale(ZDShared::getScaleXFactor());
    const float SY = rowScale(ZDShared::getScaleYFactor());
    const engine::Size button = buyButton_->getContentSize();
    // Puts the button's right edge 50 * SX inside the row and its top 10 * SY above the row's
    // middle. For a row 600 wide, a button 100 wide and SX at 1, the centre is at x = 500.
    buyButton_->setPosition(rowWidth() - 50 * SX - button.width * 0.5f,
                            rowHeight() * 0.5f + 10 * SY - button.height * 0.5f);
    buyButton_->setVisible(false);

    buyCaption_ = makeLabel(buyText_, kBuyFont, kWhite, 1);
    if (!buyCaption_) return;
    buyCaption_->setAnchorPoint({0.5f, 0.5f});
    // The caption sits on the part of the button its cart leaves free.
    buyCaption_->setPosition(buyButton_->getPosition() + engine::Point{button.width * kBuyCaptionShift, 0});
    buyCaption_->setVisible(false);
    addChild(buyCaption_, kBuyCaptionZOrder);
}

void GameMenuItem::layOutDescription() {
    const float SX = rowScale(ZDShared::getScaleXFactor());
    const float SY = rowScale(ZDShared::getScaleYFactor());
    const float sy = ZDShared::getScaleYFactor();
    const float imageLeft = productImage_->getPosition().x;
    // Wide enough to reach the buy button's left edge from where an open row starts it.
    const float buttonLeft = buyButton_->getPosition().x - buyButton_->getContentSize().width * 0.5f;
    // Wrapping happens at full size and the label is then shrunk, so the width is divided by the
    // text scale: 410 on screen becomes 820 for the label. The lower limit of 1 keeps the width
    // positive, so makeLabel still tries to wrap.
    const float wrapWidth = std::max(buttonLeft - 20 * SX - imageLeft, 1.0f) / kSmallTextScale;
    descriptionLabel_ =
        makeLabel(translatedText(getProductDescription()), kTextFont, kBlack, kSmallTextScale, wrapWidth);
    if (!descriptionLabel_) return;
    descriptionLabel_->setAnchorPoint({0, 0.5f});
    // The two places differ because an open row starts its text at the picture's left edge, a
    // closed one beside the picture.
    if (open_) {
        descriptionLabel_->setPosition(imageLeft, rowHeight() * 0.5f - 30 * SY);
    } else {
        descriptionLabel_->setPosition(imageLeft + scaledWidth(productImage_.get()), rowHeight() * 0.5f - 20 * sy);
    }
    descriptionLabel_->setVisible(false);
    addChild(descriptionLabel_);
}

void GameMenuItem::layOutPriceCounter() {
    const float SX = rowScale(ZDShared::getScaleXFactor());
    const float SY = rowScale(ZDShared::getScaleYFactor());
    priceCounter_ = ZDScoreLayer::create();
    if (!priceCounter_) return;
    priceCounter_->setAcessoryImage(kPriceIcon);
    priceCounter_->setAnchorPoint({1, 0});
    const float titleCentre = titleLabel_ ? titleLabel_->getPosition().y - scaledHeight(titleLabel_.get()) * 0.5f
                                          : rowHeight() * 0.5f;
    priceCounter_->setPosition(rowWidth() - 60 * SY, titleCentre - 40 * SX);
    // The price is kept as text; atoi turns text that does not start with a number into 0.
    priceCounter_->setScore(static_cast<float>(std::atoi(getProductPrice().c_str())));
    priceCounter_->setVisible(false);
    addChild(priceCounter_);
}

void GameMenuItem::showGoodsParts() {
    // Upgrades show their level on the bar, other goods a count. A negative quantity shows no
    // count. Both appear in closed rows as well; the description and the buy parts wait for an
    // open one.
    if (!isUpgrade() && getProductQuantity() >= 0 && quantityLabel_) quantityLabel_->setVisible(true);
    if (isUpgrade() && progressBar_) progressBar_->show();
    if (!open_) return;
    if (descriptionLabel_) descriptionLabel_->setVisible(true);
    // A finished upgrade shows only what it does.
    if (getProductQuantity() != getMaxValue()) showBuyParts(true);
}

void GameMenuItem::showMissionParts() {
    const float SX = rowScale(ZDShared::getScaleXFactor());
    const float SY = rowScale(ZDShared::getScaleYFactor());
    const int collected = getProductQuantity();
    const int target = getMaxValue();
    if (progressBar_) {
        progressBar_->show();
        if (quantityLabel_) {
            const engine::Sprite* back = progressBar_->getBackgroundSprite();
            const float barRight = progressBar_->getPosition().x + (back ? back->getContentSize().width * 0.5f : 0);
            // Replaces the "YOU_HAVE" text, as a mission row uses the same label for its progress.
            // The count is capped at the target, so 12 collected of 10 reads "10/10".
            quantityLabel_->setString(std::to_string(std::min(collected, target)) + "/" + std::to_string(target));
            quantityLabel_->setAnchorPoint({0, 0.5f});
            quantityLabel_->setPosition(barRight + 10 * SX, progressBar_->getPosition().y);
            quantityLabel_->setVisible(true);
        }
    }
    // Reaching the target exactly already counts as done.
    missionMark_ = scene_file::pictureFileOrStandIn(collected < target ? kMissionUndonePicture : kMissionDonePicture);
    const float titleCentre = titleLabel_ ? titleLabel_->getPosition().y - scaledHeight(titleLabel_.get()) * 0.5f
                                          : rowHeight() * 0.5f;
    missionMark_->setPosition(rowWidth() - 100 * SY, titleCentre - 40 * SX);
    addChild(missionMark_);
}

void GameMenuItem::showBuyParts(bool visible) {
    if (priceCounter_) priceCounter_->setVisible(visible);
    if (buyCaption_) buyCaption_->setVisible(visible);
    // Not checked for null, unlike the other two: createBuyButton has made the button before any
    // layout.
    buyButton_->setVisible(visible);
}

void GameMenuItem::removeAllFromParent() {
    // Takes off every part that layOutChildren creates again; a part left out here would stay in
    // the row beside its replacement. The buy button and its menu are missing on purpose, as they
    // are reused. Parts that were never made, such as the mark of a goods row, are skipped.
    removeFromRow(productImage_.get());
    removeFromRow(titleLabel_.get());
    removeFromRow(quantityLabel_.get());
    removeFromRow(progressBar_.get());
    removeFromRow(buyCaption_.get());
    removeFromRow(descriptionLabel_.get());
    removeFromRow(priceCounter_.get());
    removeFromRow(missionMark_.get());
}

// --- opening and closing -------------------------------------------------------------------------

void GameMenuItem::setBackgroundPicture(const char* file) { setLabel(scene_file::pictureFileOrStandIn(file)); }

void GameMenuItem::animateSelection(bool open) {
    // A disabled row ignores closing as well as opening and keeps its current state.
    if (!isEnabled()) return;
    // Set before the new layout, which picks the description's place and the visible parts by it.
    open_ = open;
    engine::ActionInterval* scale = nullptr;
    if (open) {
        // Named with its class, so the call bypasses virtual dispatch and a more derived override
        // does not run.
        engine::MenuItem::selected();
        setBackgroundPicture(kOpenedPicture);
        // While a selection action runs, the current scale is somewhere between closed and open
        // and must not be taken as the resting one. The resting scale is known by then, because
        // both branches record it before they start an action.
        if (engine::Action* running = getActionByTag(kSelectionActionTag)) {
            stopAction(running);
        } else if (!hasRestingScale_) {
            restingScale_ = getScale();
            hasRestingScale_ = true;
        }
        removeAllFromParent();
        layOutChildren();
        // The target is worked out from the resting scale, not the current one, so opening a row
        // repeatedly does not make it grow further.
        scale = engine::EaseBounceOut::create(
            engine::ScaleTo::create(kSelectionSeconds, restingScale_ * kOpenScaleFactor));
    } else {
        engine::MenuItem::unselected();
        setBackgroundPicture(kClosedPicture);
        removeAllFromParent();
        layOutChildren();
        stopActionByTag(kSelectionActionTag);
        if (!hasRestingScale_) {
            restingScale_ = getScale();
            hasRestingScale_ = true;
        }
        scale = engine::EaseElasticOut::create(engine::ScaleTo::create(kSelectionSeconds, restingScale_));
    }
    // The tag is how the next call finds this action and stops it before starting its own.
    scale->setTag(kSelectionActionTag);
    runAction(scale);
}

// --- buying ----------------------------------------------------------------------------------------

bool GameMenuItem::isSkipMissionRow() const {
    const ZDGood* good = zd::goodWithTag(getItemID());
    // An item ID that matches no good gives false.
    return good && good->kind == ZDGoodKind::MissionSkip;
}

void GameMenuItem::buyMenuItem(engine::Ref*) {
    // Mission rows have the button too, hidden, but nothing to sell.
    if (getStoreType() != kGoodsRow) return;
    engine::log("PRODUCTID: %s", ZDShared::itemIdFromTag(getItemID()).c_str());
    const ZDGood* good = zd::goodWithTag(getItemID());
    // A row of no good sells nothing; the store knows no such good either.
    if (!good) return;
    const ZDPurchase purchase = ZDProgress().buy(*good);
    // Only Bought goes on to the steps below. There is no default, so a new result without a case
    // of its own would be treated as a purchase.
    switch (purchase.result) {
        case ZDBuyResult::Bought: break;
        // The inventory has logged why; a good it does not sell shows nothing more.
        case ZDBuyResult::UnknownGood: return;
        case ZDBuyResult::TooFewCoins:
            showTooFewCoins();
            showRefusedPurchase();
            return;
        case ZDBuyResult::AtLastLevel:
        case ZDBuyResult::RefusedByStore: showRefusedPurchase(); return;
    }
    // Done before refreshItem, so the count it reads no longer includes a box that was taken out
    // to be opened.
    if (good->kind == ZDGoodKind::MysteryBox) openBoughtMysteryBox(*good);
    if (purchase.levelUp) showNextLevelMessage();
    refreshItem();
}

void GameMenuItem::openBoughtMysteryBox(const ZDGood& box) {
    ZDShared* shared = ZDShared::getInstance();
    shared->setGoBackScreen(kBackToStore);
    if (!ZDShared::MysteryScene) {
        // Without the screen that opens it the player stays here, and the box stays in the
        // inventory for later.
        engine::log("MYSTERYBOX: no mystery-box screen, the box is kept");
        return;
    }
    // The box leaves the inventory before its screen opens, and that screen is told of one box
    // through the shared count.
    ZDProgress().removeUnits(std::string(box.id), 1);
    shared->setQtdMysteryBox(1);
    shared->openScene("MysteryBox");
}

void GameMenuItem::showRefusedPurchase() {
    // Blinking switches visibility, so a counter that is hidden must not be given the action.
    if (!priceCounter_ || !priceCounter_->isVisible()) return;
    priceCounter_->stopAllActions();
    priceCounter_->runAction(engine::Blink::create(kRefusedBlinkSeconds, kRefusedBlinks));
}

void GameMenuItem::showTooFewCoins() {
    if (!descriptionLabel_) return;
    ZDProgress progress;
    const int price = progress.priceOf(ZDShared::itemIdFromTag(getItemID())).value;
    // With a price of 500 and 420 coins the text names 80. The lower limit of 1 keeps it from ever
    // saying that 0 coins are missing.
    const int missing = std::max(price - progress.coins().value, 1);
    descriptionLabel_->setString(ZDLanguage::getInstance()->translateWith("TOO_FEW_COINS", {std::to_string(missing)}));
    descriptionLabel_->setColor(kRed);
    // A second refusal while the message stands cancels the pending restore, so the message stays
    // for its full three seconds again.
    unschedule(engine::scheduleSelector(&GameMenuItem::restoreDescription));
    scheduleOnce(engine::scheduleSelector(&GameMenuItem::restoreDescription), kTooFewCoinsSeconds);
}

void GameMenuItem::restoreDescription(float) {
    if (!descriptionLabel_) return;
    // If the row was laid out again in the meantime, this is the new label and it gets the text
    // and colour it already has.
    descriptionLabel_->setString(translatedText(getProductDescription()));
    descriptionLabel_->setColor(kBlack);
}

bool GameMenuItem::checkForNextLevel() {
    // This call changes the stored progress as well as testing it; the notice is shown only when
    // it reports a finished level.
    if (!ZDProgress().finishMissionLevel()) return false;
    showNextLevelMessage();
    return true;
}

void GameMenuItem::showNextLevelMessage() {
    ZDShared::getInstance()->showMissionLevelUpNotice(kBackToStore);
}

void GameMenuItem::refreshItem() {
    if (getStoreType() != kGoodsRow) return;
    const std::string goodId = ZDShared::itemIdFromTag(getItemID());
    ZDProgress progress;
    const InventoryResult<int> balance = progress.unitsOf(goodId);
    const InventoryResult<int> price = progress.priceOf(goodId);
    // Both values are needed before anything changes, so a failed read cannot leave the row half
    // updated.
    if (!balance.ok() || !price.ok()) return;  // logged by the inventory; the row stays as it was

    // The fields are updated along with the labels, because the next opening or closing rebuilds
    // the labels from them.
    setProductQuantity(balance.value);
    setProductPrice(std::to_string(price.value));
    if (priceCounter_) {
        priceCounter_->resetScore();
        priceCounter_->setScore(static_cast<float>(price.value));
    }
    if (quantityLabel_) quantityLabel_->setString(translatedText("YOU_HAVE") + std::to_string(balance.value));
    if (isUpgrade() && progressBar_) progressBar_->setCurrentValue(static_cast<float>(balance.value));
    // Only hides. Whether the buy parts show again is decided at the next layout, from the
    // quantity stored above.
    if (balance.value == getMaxValue()) showBuyParts(false);
    if (isSkipMissionRow()) {
        if (quantityLabel_) quantityLabel_->setVisible(false);
        for (ZDMission* mission : ZDMissions::getInstance()->getCurrentMissions()) {
            // One current mission that has reached its value is enough to take the buy parts away.
            if (mission && mission->getMissionValueCollected() >= mission->getMissionValue()) showBuyParts(false);
        }
    }
}
