/*
 * Shows the airplanes as the pages of a book, one at a time, and lets the player turn pages, pick
 * a colour, buy a locked airplane or start the game with an open one. The layout file's nodes come
 * in through assignVars, didLoadFromSceneFile keeps their resting places, and onEnter rebuilds the
 * stat bars and slides the buttons in from those places. Page turns, colour choices and completed
 * purchases all lead to refreshAirplane, which reloads the catalogue, fills the page for
 * currentPage_ and ends by showing it locked or open. Showing an open airplane also makes it the
 * chosen one, in ZDShared and in the saved progress.
 */
#include "screens/select_plane_layer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "engine/actions/actions.h"
#include "engine/actions/page_turn.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "model/zd_progress.h"
#include "scenes/label_texts.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_class_registry.h"

namespace {

// Where a page button waits while there is no page in its direction.
const engine::Point kOffScreen{-200, -200};
// The locked description's line width in the 960-wide layout.
constexpr float kLockedDescriptionWidth = 800;

// The card that tells how to unlock an airplane, smaller than the layout file has it so that it
// fits below a locked page's stats: the price beside the Buy button, the origami piece beside its
// count. In the order of cardParts(), in the 960-wide layout; scales are times the file's.
struct CardPlace {
    engine::Point position;
    engine::Point scale;
};
// placeUnlockCard() pairs these entries with cardParts() by index, so a change to one list needs
// the same change in the other. The price and the origami piece may share the left side because a
// locked page shows one or the other.
constexpr CardPlace kCardPlaces[] = {
    {{590, 188}, {0.8f, 0.8f}},   // price
    {{590, 188}, {0.8f, 0.8f}},   // its tag
    {{691, 188}, {1.05f, 0.4f}},  // the card
    {{795, 188}, {0.8f, 0.8f}},   // Buy button
    {{820, 188}, {0.8f, 0.8f}},   // its caption, right of the cart as in the file
    {{600, 188}, {0.7f, 0.7f}},   // origami piece
    {{760, 188}, {1, 1}},         // pieces collected
};

// Built on first use and shared by every instance, since it holds setters and not nodes. The keys
// must match the layout file's names, odd spellings included. The stat bars are not listed because
// rebuildStatBars() makes them in code.
const ScreenMemberTable<SelectPlaneLayer>& memberTable() {
    static const ScreenMemberTable<SelectPlaneLayer> table = [] {
        ScreenMemberTable<SelectPlaneLayer> t;
        t.add("bgSceneTitle", &SelectPlaneLayer::setBgSceneTitle)
            .add("bgBook", &SelectPlaneLayer::setBgBook)
            .add("sceneTitle", &SelectPlaneLayer::setSceneTitle)
            .add("btnBackTitle", &SelectPlaneLayer::setBtnBackTitle)
            .add("btnBack", &SelectPlaneLayer::setBtnBack)
            .add("btnSound", &SelectPlaneLayer::setBtnSound)
            .add("btnNextTitle", &SelectPlaneLayer::setBtnNextTitle)
            .add("btnNext", &SelectPlaneLayer::setBtnNext)
            .add("btnNextPage", &SelectPlaneLayer::setBtnNextPage)
            .add("btnPriorPage", &SelectPlaneLayer::setBtnPriorPage)
            .add("btnColor1", &SelectPlaneLayer::setBtnColor1)
            .add("btnColor2", &SelectPlaneLayer::setBtnColor2)
            .add("btnColor3", &SelectPlaneLayer::setBtnColor3)
            .add("btnColor4", &SelectPlaneLayer::setBtnColor4)
            .add("buyButton", &SelectPlaneLayer::setBuyButton)
            .add("cashTitle", &SelectPlaneLayer::setCashTitle)
            .add("cashValue", &SelectPlaneLayer::setCashValue)
            .add("airplaneTitle", &SelectPlaneLayer::setAirplaneTitle)
            .add("airplanePicture", &SelectPlaneLayer::setAirplanePicture)
            .add("swipeAnimation", &SelectPlaneLayer::setSwipeAnimation)
            .add("fuelTitle", &SelectPlaneLayer::setFuelTitle)
            .add("speedTitle", &SelectPlaneLayer::setSpeedTitle)
            .add("windResistenceTitle", &SelectPlaneLayer::setWindResistenceTitle)
            .add("impulseTitle", &SelectPlaneLayer::setImpulseTitle)
            .add("glidePathTitle", &SelectPlaneLayer::setGlidePathTitle)
            .add("lockedDescription", &SelectPlaneLayer::setLockedDescription)
            .add("buyTitle", &SelectPlaneLayer::setBuyTitle)
            .add("priceValue", &SelectPlaneLayer::setPriceValue)
            .add("bgColors", &SelectPlaneLayer::setBgColors)
            .add("bgCost", &SelectPlaneLayer::setBgCost)
            .add("bgPrice", &SelectPlaneLayer::setBgPrice)
            .add("bgAirplaneLocked", &SelectPlaneLayer::setBgAirplaneLocked)
            .add("origamiImage", &SelectPlaneLayer::setOrigamiImage)
            .add("origamiQtdTitle", &SelectPlaneLayer::setOrigamiQtdTitle);
        return t;
    }();
    return table;
}

// A member the layout file lacks is null and is passed over, so callers need no check of their
// own.
void setShown(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Stat bars sit this far right of their captions.
float statBarOffset() {
    // Cut to a whole number after the division: an offset of 75 at a content scale of 2 would give
    // 37, not 37.5.
    return std::trunc(SelectPlaneLayer::kStatBarOffset / engine::Director::getInstance()->getContentScaleFactor());
}

// Puts a node at `position`, ending any slide still taking it elsewhere.
void place(engine::Node* node, engine::Point position) {
    if (!node) return;
    node->stopAllActions();
    node->setPosition(position);
}

std::string textOf(const engine::BitmapFontLabel* label) { return label ? label->getString() : std::string(); }

}  // namespace

// The strings are the names the layout file calls these methods by, trailing colon included, so
// renaming a method must leave its string as it is.
void SelectPlaneLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<SelectPlaneLayer>(kClassName);
    registry->addSelector("SelectPlaneLayer::touchBackButton:", &SelectPlaneLayer::touchBackButton);
    registry->addSelector("SelectPlaneLayer::touchNextButton:", &SelectPlaneLayer::touchNextButton);
    registry->addSelector("SelectPlaneLayer::touchNextPageButton:", &SelectPlaneLayer::touchNextPageButton);
    registry->addSelector("SelectPlaneLayer::touchPriorPageButton:", &SelectPlaneLayer::touchPriorPageButton);
    registry->addSelector("SelectPlaneLayer::touchColor1Button:", &SelectPlaneLayer::touchColor1Button);
    registry->addSelector("SelectPlaneLayer::touchColor2Button:", &SelectPlaneLayer::touchColor2Button);
    registry->addSelector("SelectPlaneLayer::touchColor3Button:", &SelectPlaneLayer::touchColor3Button);
    registry->addSelector("SelectPlaneLayer::touchColor4Button:", &SelectPlaneLayer::touchColor4Button);
    registry->addSelector("SelectPlaneLayer::touchBuyButton:", &SelectPlaneLayer::touchBuyButton);
}

// Ticks without a picture of their own leave the one on show in place, so the gaps between the
// cases set how long each picture stands: the second appears at tick 2 and stays until tick 5, the
// third from 5 to 8.
const char* SelectPlaneLayer::swipePictureForTick(int n) {
    switch (n) {
        case 0:
        case 1: return "ccb_swipe_anim_1.png";
        case 2: return "ccb_swipe_anim_2.png";
        case 5: return "ccb_swipe_anim_3.png";
        case 8: return "ccb_swipe_anim_4.png";
        default: return "";
    }
}

// The stream's default format drops trailing zeros and keeps six significant digits: 1500 gives
// "1500", 2.5 gives "2.5", and 1000000 would give "1e+06".
std::string SelectPlaneLayer::defaultFloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The answer is true for a name the table does not know as well; the table's own result is not
// passed on.
bool SelectPlaneLayer::assignVars(engine::Node* node, const std::string& name) {
    memberTable().assign(*this, node, name);
    return true;
}

// --- set-up and each visit ------------------------------------------------------------------

void SelectPlaneLayer::didLoadFromSceneFile() {
    SceneLayer::didLoadFromSceneFile();
    catalogue_ = ZDAirplanes::create();
    catalogue_->loadDefaultAirplanes();
    // Pages count from 1 to this number. The clamp below takes at least 1 as its upper bound
    // because std::clamp needs its bounds in order: an empty catalogue gives page 1, and a saved
    // id of 9 with 6 airplanes gives page 6.
    pageCount_ = static_cast<int>(catalogue_->getAirplanes().size());
    // The book opens at the airplane the player flies, kept from the last launch.
    currentPage_ = std::clamp(ZDShared::getInstance()->getAirplaneID(), 1, std::max(pageCount_, 1));
    // Resting places are read once, here, before any slide has run. Read later, they could come
    // from a node halfway through a slide or from a page button parked off screen.
    if (mBtnNextPage) savedNextPagePosition_ = mBtnNextPage->getPosition();
    if (mBtnPriorPage) savedPriorPagePosition_ = mBtnPriorPage->getPosition();
    if (mBtnBack) savedBackPosition_ = mBtnBack->getPosition();
    if (mBtnBackTitle) savedBackTitlePosition_ = mBtnBackTitle->getPosition();
    if (mBgSceneTitle) savedTitleBackdropPosition_ = mBgSceneTitle->getPosition();
    if (mSceneTitle) savedTitlePosition_ = mSceneTitle->getPosition();
    if (mSwipeAnimation) {
        savedSwipePosition_ = mSwipeAnimation->getPosition();
        savedSwipeScale_ = mSwipeAnimation->getScale();
    }
    // Has to come before the first placeStatRows(), which moves the captions and works out both of
    // its layouts from these places. The index is the row's index in statRows().
    const std::array<StatRow, 5> rows = statRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].caption) fileCaptionPositions_[i] = rows[i].caption->getPosition();
    }
    // Once per loaded screen, because it multiplies the scales the nodes already have: a second
    // call would take the price from 0.8 to 0.64 of the file's size.
    placeUnlockCard();
    // The file's texts serve as translation keys, so they are read before setupLanguage() writes
    // translations over them; later calls translate from these keys again.
    cashTitleKey_ = textOf(mCashTitle.get());
    nextTitleKey_ = textOf(mBtnNextTitle.get());
    setupLanguage();
}

void SelectPlaneLayer::onEnter() {
    SceneLayer::onEnter();
    hintTick_ = 1;
    ZDShared* shared = ZDShared::getInstance();
    // The colour buttons count from 1, so an unset 0 becomes the first colour before
    // refreshAirplane() asks for a picture by it.
    if (shared->selectedColorId == 0) shared->selectedColorId = 1;
    // The last visit may have left the hint slid away or partly on its way; it goes back to its
    // resting place so that the slide below starts from there.
    if (mSwipeAnimation) {
        mSwipeAnimation->stopAllActions();
        mSwipeAnimation->setPosition(savedSwipePosition_);
        mSwipeAnimation->setScale(savedSwipeScale_);
    }
    setupLanguage();
    // The bars must exist before refreshAirplane(), which fills them in showStats() and sets them
    // beside their captions in placeStatRows().
    rebuildStatBars();
    refreshAirplane();
    animateButtons();
    animateSprite(mSwipeAnimation.get(), kSlideSeconds, 0, -kSwipeHintDrop);
    startSwipeHint();
}

void SelectPlaneLayer::setupLanguage() {
    setLabelText(mSceneTitle.get(), translatedText("SELECT_PLANE"));
    setLabelText(mBtnBackTitle.get(), translatedText("BACK"));
    setLabelText(mFuelTitle.get(), translatedText("FUEL"));
    setLabelText(mSpeedTitle.get(), translatedText("SPEED"));
    setLabelText(mWindResistenceTitle.get(), translatedText("WIND_RESISTENCE"));
    setLabelText(mImpulseTitle.get(), translatedText("IMPULSE"));
    setLabelText(mGlidePathTitle.get(), translatedText("GLIDEPATH"));
    // The file's own captions; a text without a translation shows as the file has it.
    if (!cashTitleKey_.empty()) setLabelText(mCashTitle.get(), translatedText(cashTitleKey_));
    if (!nextTitleKey_.empty()) setLabelText(mBtnNextTitle.get(), translatedText(nextTitleKey_));
}

// --- stat bars ------------------------------------------------------------------------------

std::array<SelectPlaneLayer::StatRow, 5> SelectPlaneLayer::statRows() const {
    // Gathers caption, bar and setter so that loops can treat the five stats alike. The result is
    // a snapshot of plain pointers: once a bar is replaced, call this again rather than use an
    // older copy. The row order also indexes fileCaptionPositions_, so it must be the same at
    // loading and later.
    return {{
        {mFuelTitle.get(), mFuelBar.get(), &SelectPlaneLayer::setFuelBar},
        {mSpeedTitle.get(), mSpeedBar.get(), &SelectPlaneLayer::setSpeedBar},
        {mImpulseTitle.get(), mImpulseBar.get(), &SelectPlaneLayer::setImpulseBar},
        {mWindResistenceTitle.get(), mWindResistenceBar.get(), &SelectPlaneLayer::setWindResistenceBar},
        {mGlidePathTitle.get(), mGlidePathBar.get(), &SelectPlaneLayer::setGlidePathBar},
    }};
}

void SelectPlaneLayer::rebuildStatBars() {
    for (const StatRow& row : statRows()) {
        // The old bar leaves the screen and its member is cleared even when the caption is
        // missing; the row then has no bar, and the other methods pass over it.
        if (row.bar) row.bar->removeFromParent(true);
        (this->*row.setBar)(nullptr);
        if (!row.caption) continue;
        ZDFuelBar* bar = ZDFuelBar::newProgressBar();
        bar->setScaleX(kStatBarScaleX);
        addChild(bar, kStatBarZOrder);
        (this->*row.setBar)(bar);
    }
    // Asks statRows() anew, since the rows looped over above still point to the old bars.
    placeStatBarsAtCaptions();
}

// The bars are children of the screen, not of their captions, so they do not follow by themselves:
// call this after anything that moves a caption.
void SelectPlaneLayer::placeStatBarsAtCaptions() {
    for (const StatRow& row : statRows()) {
        if (row.caption && row.bar) row.bar->setPosition(row.caption->getPosition() + engine::Point{statBarOffset(), 0});
    }
}

// An open page uses the file's places. A locked page stacks the rows by rank, the rank being the
// number of captions higher up in the file: with heights 300, 260 and 220, the one at 260 has rank
// 1 and stands one kLockedStatStep below kLockedFirstStatY. Captions at equal height would get the
// same rank and so the same height.
void SelectPlaneLayer::placeStatRows(bool locked) {
    const std::array<StatRow, 5> rows = statRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].caption) continue;
        const engine::Point file = fileCaptionPositions_[i];
        // Closer together, in the file's order from the top.
        const auto rowsAbove = std::count_if(fileCaptionPositions_.begin(), fileCaptionPositions_.end(),
                                             [&file](engine::Point other) { return other.y > file.y; });
        // Worked out from the file's places and not from the present ones, so changing between
        // locked and open pages does not add up shifts.
        rows[i].caption->setPosition(
            locked ? engine::Point{file.x, kLockedFirstStatY - kLockedStatStep * static_cast<float>(rowsAbove)} : file);
    }
    placeStatBarsAtCaptions();
}

// The origami picture is later swapped by replaceSprite(), which hands on place and scale, so this
// one placing holds for its successors too.
void SelectPlaneLayer::placeUnlockCard() {
    const std::array<engine::Node*, 7> parts = cardParts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        engine::Node* part = parts[i];
        if (!part) continue;
        part->setPosition(kCardPlaces[i].position);
        part->setScaleX(part->getScaleX() * kCardPlaces[i].scale.x);
        part->setScaleY(part->getScaleY() * kCardPlaces[i].scale.y);
    }
}

// Needs catalogue_ and shownAirplane_ to be set, which refreshAirplane() sees to before it calls
// this.
void SelectPlaneLayer::showStats() {
    ZDAirplaneData* airplane = shownAirplane_.get();
    const ZDAirplanes* all = catalogue_.get();
    // Each bar is measured against the catalogue's maximum, so its length compares airplanes: with
    // a top speed of 200, a speed of 150 fills three quarters. The glide bar counts down from the
    // largest gravity: with 10 as the largest, a gravity of 4 gives 6 of 10, and the heaviest
    // airplane gives 0, which the loop below raises to the least share.
    const struct {
        ZDFuelBar* bar;
        float maximum;
        float value;
    } stats[] = {
        {mFuelBar.get(), all->getMaxFuelCapacityValue(), airplane->getFuelCapacity()},
        {mSpeedBar.get(), all->getMaxSpeedValue(), airplane->getSpeed()},
        {mImpulseBar.get(), all->getMaxImpulseValue(), airplane->getImpulseForce()},
        {mWindResistenceBar.get(), all->getMaxWindResistenceValue(), airplane->getWindResistence()},
        // Less gravity glides further, so the lightest airplane has the longest bar.
        {mGlidePathBar.get(), all->getMaxGravityForceValue(),
         all->getMaxGravityForceValue() - airplane->getGravityForce()},
    };
    for (const auto& stat : stats) {
        if (!stat.bar) continue;
        stat.bar->setMaxValue(stat.maximum);
        // The weakest airplane in a stat still shows a sliver: an empty bar reads as a missing one.
        stat.bar->setCurrentValue(std::max(stat.value, stat.maximum * kLeastStatShare));
    }
}

// --- the shown airplane ---------------------------------------------------------------------

engine::Sprite* SelectPlaneLayer::replaceSprite(engine::Sprite* old, const std::string& file,
                                                const char* memberName) {
    // The new sprite takes over place, scale and z-order and nothing else. Visibility, anchor and
    // running actions are not carried over, so a caller that hides or shows the sprite must do so
    // again afterwards. Without an old sprite it gets full scale and z-order 0.
    engine::Point position;
    float scaleX = 1;
    float scaleY = 1;
    int zOrder = 0;
    if (old) {
        position = old->getPosition();
        scaleX = old->getScaleX();
        scaleY = old->getScaleY();
        zOrder = old->getZOrder();
        // The screen's member still holds a reference, so the old sprite lives until the caller's
        // setter drops it. The caller must pass the returned sprite to that setter, or the member
        // would keep the removed one.
        old->removeFromParent(true);
    }
    engine::Sprite* sprite = scene_file::pictureFileOrStandIn(file);
    sprite->setPosition(position);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    sprite->setMemberName(memberName);
    addChild(sprite, zOrder);
    return sprite;
}

// Runs directly or as a step of a page turn, and reads currentPage_ as it stands at that moment,
// so after several quick turns the page shown is the last one asked for.
void SelectPlaneLayer::refreshAirplane() {
    catalogue_->loadDefaultAirplanes();
    // The page number is used as the airplane's order id, so the ids have to run from 1 to
    // pageCount_ without a gap; everything below counts on an airplane being found.
    shownAirplane_ = catalogue_->getAirplaneByOrderID(currentPage_);
    ZDAirplaneData* airplane = shownAirplane_.get();
    setLabelText(mAirplaneTitle.get(), translatedText(airplane->getAirplaneName()));

    const std::string picture = airplane->getPictureNameForColorID(ZDShared::getInstance()->selectedColorId);
    engine::log("picAirplaneName:%s", picture.c_str());
    setAirplanePicture(replaceSprite(mAirplanePicture.get(), picture, "airplanePicture"));
    setBgAirplaneLocked(replaceSprite(mBgAirplaneLocked.get(), kLockedPicture, "bgAirplaneLocked"));

    showStats();
    setLabelText(mPriceValue.get(), defaultFloatText(airplane->getPrice()));
    refreshCashValue();
    // Written on every refresh, which also clears a message that a failed purchase left in this
    // label.
    if (mLockedDescription) {
        mLockedDescription->setAlignment(engine::TextAlignment::Left);
        mLockedDescription->setWidth(kLockedDescriptionWidth * ZDShared::getScaleFactor());
        mLockedDescription->setString(translatedText(airplane->getAirplaneLockedDescription()));
    }
    // The origami check comes before the lock is read, so that a lock it changes already shows on
    // this page.
    ZDProgress().checkOrigamiLock(*airplane);
    animateAirplaneLocked(airplane->isLocked());
}

void SelectPlaneLayer::refreshCashValue() { setLabelText(mCashValue.get(), std::to_string(ZDProgress().coins().value)); }

std::array<engine::ImageMenuItem*, SelectPlaneLayer::kColourCount> SelectPlaneLayer::colourButtons() const {
    return {mBtnColor1.get(), mBtnColor2.get(), mBtnColor3.get(), mBtnColor4.get()};
}

// The parts of a page bought with coins, shown and hidden together. They are the first five of
// cardParts(), which adds the two origami parts.
std::array<engine::Node*, 5> SelectPlaneLayer::priceParts() const {
    return {mPriceValue.get(), mBgPrice.get(), mBgCost.get(), mBuyButton.get(), mBuyTitle.get()};
}

std::array<engine::Node*, 7> SelectPlaneLayer::cardParts() const {
    return {mPriceValue.get(), mBgPrice.get(),       mBgCost.get(),         mBuyButton.get(),
            mBuyTitle.get(),   mOrigamiImage.get(), mOrigamiQtdTitle.get()};
}

// Sets the page to its locked or open look at once, without any motion. Parts are set in both
// cases and not just when they should appear, because the page before may have left them in the
// other state.
void SelectPlaneLayer::animateAirplaneLocked(bool locked) {
    // Every airplane shows its stats: a locked one is what the player would buy.
    for (const StatRow& row : statRows()) {
        setShown(row.caption, true);
        if (row.bar) row.bar->show();
    }
    // Turning to an open page is enough to choose its airplane, while a locked page leaves the
    // earlier choice standing: from airplane 2 on to a locked 3 and then back to Home, the choice
    // is still 2.
    if (!locked) {
        ZDShared* shared = ZDShared::getInstance();
        shared->setAirplaneID(currentPage_);
        // The choice lasts to the next launch, in the colour the airplane is shown in.
        ZDProgress().chooseAirplane(*shownAirplane_, shared->selectedColorId);
    }

    setShown(mBgColors.get(), !locked);
    for (engine::ImageMenuItem* button : colourButtons()) setShown(button, !locked);
    // Has to follow the loop, which has just shown all four buttons; this hides the fourth again
    // for an airplane without a fourth colour.
    if (!locked && !shownAirplane_->getColor4Enabled()) setShown(mBtnColor4.get(), false);

    setShown(mBgAirplaneLocked.get(), locked);
    setShown(mLockedDescription.get(), locked);
    setLabelText(mBuyTitle.get(), translatedText("BUY"));

    // An origami type of 0 means the airplane is bought with coins. Any other type opens by
    // collecting pieces, so its locked page shows the piece and the count in place of the price
    // and the Buy button.
    const bool byOrigami = shownAirplane_->getOrigamiTypeID() != 0;
    const bool showPrice = locked && !byOrigami;
    for (engine::Node* part : priceParts()) setShown(part, showPrice);
    if (locked && byOrigami) {
        showOrigamiProgress();
    } else {
        setShown(mOrigamiImage.get(), false);
        setShown(mOrigamiQtdTitle.get(), false);
    }
    placeStatRows(locked);
}

void SelectPlaneLayer::showOrigamiProgress() {
    setOrigamiImage(replaceSprite(mOrigamiImage.get(), shownAirplane_->getOrigamiImage(), "origamiImage"));
    // Reads like "3 / 25"; the number needed goes through defaultFloatText() so that it shows
    // without the zeros std::to_string would give a float.
    setLabelText(mOrigamiQtdTitle.get(), std::to_string(shownAirplane_->getQtdOrigamiCaptured()) + " / " +
                                        defaultFloatText(shownAirplane_->getOrigamiQtdHasToCapture()));
    setShown(mOrigamiImage.get(), true);
    setShown(mOrigamiQtdTitle.get(), true);
}

// --- buying and choosing --------------------------------------------------------------------

void SelectPlaneLayer::buyShownAirplane() {
    // A purchase needs no separate step to choose the airplane: refreshAirplane() finds it open,
    // and animateAirplaneLocked() then records it as chosen. The switch has no default, so a
    // compiler can warn here when ZDBuyResult gains a value.
    switch (ZDProgress().buyAirplane(*catalogue_, *shownAirplane_)) {
        case ZDBuyResult::TooFewCoins: showTooFewCoins(); return;
        // The progress has logged why; the coins are still there.
        case ZDBuyResult::RefusedByStore:
        case ZDBuyResult::UnknownGood: showRefusedPurchase(); return;
        // Bought, or unlocked meanwhile: the page shows it open.
        case ZDBuyResult::Bought:
        case ZDBuyResult::AtLastLevel: refreshAirplane(); return;
    }
}

void SelectPlaneLayer::touchBuyButton(engine::Ref*) {
    if (shownAirplane_) buyShownAirplane();
}

void SelectPlaneLayer::touchNextButton(engine::Ref*) {
    if (!shownAirplane_) return;
    ZDShared* shared = ZDShared::getInstance();
    if (!shownAirplane_->isLocked()) {
        // The level is set before the scene opens, so the game finds it there; a flight begun from
        // this screen starts at level 1.
        shared->setCurrentLevel(1);
        shared->openScene("GamePlay");
        return;
    }
    // A locked airplane is offered here, on its own page, so the colour chosen stays.
    buyShownAirplane();
}

void SelectPlaneLayer::showTooFewCoins() {
    // An origami airplane's page already tells what to collect.
    if (!mLockedDescription || shownAirplane_->getOrigamiTypeID() != 0) return;
    // A price of 1500 with 1200 coins gives 300. The price is cut to whole coins first, so 100.5
    // against 100 coins would give 0; the lower bound of 1 keeps the message from asking for no
    // coins at all.
    const int missing = std::max(static_cast<int>(shownAirplane_->getPrice()) - ZDProgress().coins().value, 1);
    mLockedDescription->setString(
        ZDLanguage::getInstance()->translateWith("TOO_FEW_COINS", {std::to_string(missing)}));
}

void SelectPlaneLayer::showRefusedPurchase() {
    if (mLockedDescription) mLockedDescription->setString(translatedText("PURCHASE_REFUSED"));
}

// The colour goes into ZDShared before the refresh, which picks the picture by it and, for an open
// airplane, saves it along with the choice.
void SelectPlaneLayer::chooseColour(int colour) {
    ZDShared::getInstance()->selectedColorId = colour;
    if (shownAirplane_) shownAirplane_->setColorID(std::to_string(colour));
    refreshAirplane();
}

void SelectPlaneLayer::touchColor1Button(engine::Ref*) { chooseColour(1); }
void SelectPlaneLayer::touchColor2Button(engine::Ref*) { chooseColour(2); }
void SelectPlaneLayer::touchColor3Button(engine::Ref*) { chooseColour(3); }
void SelectPlaneLayer::touchColor4Button(engine::Ref*) { chooseColour(4); }

void SelectPlaneLayer::touchBackButton(engine::Ref*) { ZDShared::getInstance()->openScene("Home"); }

// --- pages ----------------------------------------------------------------------------------

void SelectPlaneLayer::touchNextPageButton(engine::Ref*) { turnPageForward(); }
void SelectPlaneLayer::touchPriorPageButton(engine::Ref*) { turnPageBackward(); }

void SelectPlaneLayer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    // Of several fingers the first in the list counts, here and in touchesEnded(); both ends are
    // taken in view coordinates so that they can be subtracted.
    if (!touches.empty()) touchStart_ = touches.front()->getLocationInView();
}

void SelectPlaneLayer::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // Positive when the finger moved left: from 500 to 300 gives 200, which turns forward if it
    // reaches kSwipeDistance. Shorter moves turn nothing, and vertical movement is not looked at.
    const float distance = touchStart_.x - touches.front()->getLocationInView().x;
    if (distance >= kSwipeDistance) {
        turnPageForward();
    } else if (distance <= -kSwipeDistance) {
        turnPageBackward();
    }
}

// Called before the new page is filled, since refreshAirplane() picks the picture by the colour.
// Every page starts in colour 1, whose button each open airplane shows, unlike the fourth.
void SelectPlaneLayer::leavePage() {
    ZDShared::getInstance()->selectedColorId = 1;
    stopSwipeHint();
}

// Needs mBgBook; the callers refresh the page directly when the layout file has none. Stopping the
// old turn also drops its remaining steps, so each list of steps must bring its own refresh and
// its own StopGrid to end the page effect.
void SelectPlaneLayer::turnBook(const std::vector<engine::FiniteTimeAction*>& steps) {
    // Pages turned faster than the book can show: the turn under way gives way to the new one,
    // whose steps refresh the airplane themselves.
    mBgBook->stopAllActions();
    mBgBook->runAction(engine::Sequence::create(steps));
}

void SelectPlaneLayer::turnPageForward() {
    leavePage();
    if (currentPage_ >= pageCount_) return;
    // Moves on at once and not when the turn has finished, because animateButtons() and a further
    // quick swipe go by it: two quick swipes from page 2 ask for 3 and then 4.
    ++currentPage_;
    if (mBgBook) {
        // Forward, the airplane is refreshed first and the page turn plays after it;
        // turnPageBackward() has the opposite order.
        turnBook({
            engine::CallFunc::create(this, engine::callFuncSelector(&SelectPlaneLayer::refreshAirplane)),
            engine::PageTurn3D::create(kPageTurnSeconds, {kPageTurnGridWidth, kPageTurnGridHeight}),
            engine::StopGrid::create(),
        });
    } else {
        refreshAirplane();
    }
    animateButtons();
}

void SelectPlaneLayer::turnPageBackward() {
    leavePage();
    if (currentPage_ <= 1) return;
    --currentPage_;
    if (mBgBook) {
        engine::PageTurn3D* turn =
            engine::PageTurn3D::create(kPageTurnSeconds, {kPageTurnGridWidth, kPageTurnGridHeight});
        // The forward turn played in reverse, with the refresh as the last step. Until that step
        // runs, currentPage_ already names the new page while shownAirplane_ is still the one
        // being left.
        turnBook({
            static_cast<engine::FiniteTimeAction*>(turn->reverse()),
            engine::StopGrid::create(),
            engine::CallFunc::create(this, engine::callFuncSelector(&SelectPlaneLayer::refreshAirplane)),
        });
    } else {
        refreshAirplane();
    }
    animateButtons();
}

// Runs on each visit and after each page turn, in two passes: every node is first set to its saved
// place, then slid. The slides are given as offsets, so starting one from wherever an unfinished
// slide had got to would shift the node from its place.
void SelectPlaneLayer::animateButtons() {
    const bool firstPage = currentPage_ <= 1;
    const bool lastPage = currentPage_ >= pageCount_;
    // Pages turned quickly one after another: the slides of the last turn give way to these.
    place(mBtnPriorPage.get(), firstPage ? kOffScreen : savedPriorPagePosition_);
    place(mBtnNextPage.get(), lastPage ? kOffScreen : savedNextPagePosition_);
    place(mBtnBack.get(), savedBackPosition_);
    place(mBtnBackTitle.get(), savedBackTitlePosition_);
    place(mBgSceneTitle.get(), savedTitleBackdropPosition_);
    place(mSceneTitle.get(), savedTitlePosition_);

    // A button parked off screen gets no slide and stays there. With a single page both tests
    // hold, and both page buttons stay parked.
    if (!firstPage) animateSprite(mBtnPriorPage.get(), kSlideSeconds, -kButtonSlide, 0);
    if (!lastPage) animateSprite(mBtnNextPage.get(), kSlideSeconds, kButtonSlide, 0);
    if (mBtnBack) animateMenuItemWithTitle(mBtnBack.get(), mBtnBackTitle.get(), kSlideSeconds, 0, -kButtonSlide);
    animateSprite(mBgSceneTitle.get(), kSlideSeconds, 0, kButtonSlide);
    animateSprite(mSceneTitle.get(), kSlideSeconds, 0, kButtonSlide);
}

// --- swipe hint -----------------------------------------------------------------------------

void SelectPlaneLayer::startSwipeHint() {
    // A visit that ended before the hint had left still has its timer; this one starts afresh.
    unschedule(engine::scheduleSelector(&SelectPlaneLayer::animateSwipe));
    schedule(engine::scheduleSelector(&SelectPlaneLayer::animateSwipe), kSwipeHintSeconds);
}

// Ends the hint in both cases: when its ticks have run out, and when the player turns a page
// before that.
void SelectPlaneLayer::stopSwipeHint() {
    unschedule(engine::scheduleSelector(&SelectPlaneLayer::animateSwipe));
    animateSprite(mSwipeAnimation.get(), kSlideSeconds, 0, -kSwipeHintDrop, true);
}

void SelectPlaneLayer::animateSwipe(float) {
    // n is the tick played now, while hintTick_ already names the next one, and the end is tested
    // against the latter: if kSwipeHintLastTick were 10, the firing that plays tick 9 would be the
    // last.
    const int n = hintTick_++;
    if (const char* picture = swipePictureForTick(n); *picture) setSwipeImage(picture);
    if (hintTick_ >= kSwipeHintLastTick) {
        stopSwipeHint();
        hintTick_ = 0;
    }
}

// Unlike replaceSprite(), this uses the place and scale saved at loading, so a picture caught in
// mid-slide is followed by one at the resting place. With the anchor at {0, 0}, the saved position
// is that of the sprite's lower left corner.
void SelectPlaneLayer::setSwipeImage(const std::string& file) {
    if (mSwipeAnimation) mSwipeAnimation->removeFromParent(true);
    engine::Sprite* sprite = scene_file::pictureFileOrStandIn(file);
    sprite->setPosition(savedSwipePosition_);
    sprite->setScale(savedSwipeScale_);
    sprite->setAnchorPoint({0, 0});
    sprite->setMemberName("swipeAnimation");
    addChild(sprite, kSwipeHintZOrder);
    setSwipeAnimation(sprite);
}
