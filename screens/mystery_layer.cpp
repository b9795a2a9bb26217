/*
 * Takes the player through the waiting mystery boxes one by one: a press lowers the shared count,
 * draws and credits a prize, and plays the opening, after which a timer brings the next box or
 * leaves the screen. What a press does depends on phase_ and mayGoOn_, the latter set by a timer
 * partway through an opening. Positions and scales recorded at load are the reference to which the
 * parts return between boxes. The started actions are kept so that stopOpening can end them
 * together with the pending timers, which has to happen before another box is set up early.
 */
#include "screens/mystery_layer.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/touch.h"
#include "engine/services/audio.h"
#include "model/zd_airplanes.h"
#include "model/zd_goods.h"
#include "model/zd_progress.h"
#include "scenes/label_texts.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_class_registry.h"

namespace {

// The smallest rectangle holding both: one from (0, 0) to (10, 10) and one from (20, 5) to (30,
// 15) give (0, 0) to (30, 15).
engine::Rect enclosing(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.minX(), b.minX());
    const float bottom = std::min(a.minY(), b.minY());
    return {{left, bottom}, {std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - bottom}};
}

constexpr int kPremiumZOrder = 1;
constexpr int kTouchPriority = 0;
// Tags let one kind of action be stopped without disturbing others running on the same node.
constexpr int kTouchTitleBlinkTag = 0x3B11;
constexpr int kBackgroundTurnTag = 0x3B12;
constexpr const char* kHomeScreen = "Home";

// Cumulative thresholds of the draw, by outcome, out of kPrizeTotal.
const std::map<int, int> kPrizeThresholds = {{1, 50}, {2, 100}, {3, 200}, {4, 220}, {5, 250}};
// Must equal the last threshold. An outcome's share is its threshold minus the one before: outcome
// 3 has 200 - 100 = 100 of 250, or 40 percent, and outcome 4 has 220 - 200 = 20, or 8 percent.
constexpr int kPrizeTotal = 250;

// A row with a nonzero origami type is an origami piece, whose picture name is built from that
// type; the other rows are goods with a tag, an amount and a picture file. prizeForOutcome falls
// back to the third row by index, so reordering the rows changes that fallback.
const MysteryLayer::Prize kPrizes[] = {
    {1, 1, 0, 1, ""},
    {2, 2, 0, 1, ""},
    {3, 0, ITEM_HEADSTART, 1, "ccb_good_headstart.png"},
    {4, 0, ITEM_MEGAHEADSTART, 2, "ccb_good_mega_headstart.png"},
    {5, 0, ITEM_MISSILE_TIME, 3, "ccb_good_missile.png"},
};
constexpr const char* kOrigamiTitle = "ORIGAMI";

const ScreenMemberTable<MysteryLayer>& memberTable() {
    static const ScreenMemberTable<MysteryLayer> table = [] {
        ScreenMemberTable<MysteryLayer> t;
        t.add("bgSceneTitle", &MysteryLayer::setBgSceneTitle)
            .add("sceneTitle", &MysteryLayer::setSceneTitle)
            .add("btnBackTitle", &MysteryLayer::setBtnBackTitle)
            .add("btnBack", &MysteryLayer::setBtnBack)
            .add("btnSound", &MysteryLayer::setBtnSound)
            .add("btnNext", &MysteryLayer::setBtnNext)
            .add("btnNextTitle", &MysteryLayer::setBtnNextTitle)
            .add("touchTitle", &MysteryLayer::setTouchTitle)
            .add("logoBgRotating", &MysteryLayer::setLogoBgRotating)
            .add("cloudMystery", &MysteryLayer::setCloudMystery)
            .add("MB", &MysteryLayer::setMB)
            .add("MBBack", &MysteryLayer::setMBBack)
            .add("MBTop", &MysteryLayer::setMBTop)
            .add("MBFront", &MysteryLayer::setMBFront)
            .add("MBPremium", &MysteryLayer::setMBPremium)
            .add("qtdMysteryBoxTitle", &MysteryLayer::setQtdMysteryBoxTitle);
        return t;
    }();
    return table;
}

void playMusicOnce(const char* file) { engine::AudioEngine::shared().playBackgroundMusic(file, false); }

void placeAt(engine::Node* node, engine::Point position) {
    if (node) node->setPosition(position);
}

// A missing node gives a default point, so the layout can be recorded without checking which parts
// exist.
engine::Point positionOf(const engine::Node* node) { return node ? node->getPosition() : engine::Point{}; }

}  // namespace

const MysteryLayer::Prize& MysteryLayer::prizeForOutcome(int outcome) {
    for (const Prize& prize : kPrizes) {
        if (prize.outcome == outcome) return prize;
    }
    // The draw always lands in the table; a headstart is the commonest prize.
    return kPrizes[2];
}

// Origami type 2 gives "ccb_origami_2.png"; goods use the file named in their row.
std::string MysteryLayer::prizeImage(const Prize& prize) {
    if (prize.origamiType != 0) return "ccb_origami_" + std::to_string(prize.origamiType) + ".png";
    return prize.image;
}

void MysteryLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<MysteryLayer>(kClassName);
    registry->addSelector("MysteryLayer::touchBackButton:", &MysteryLayer::touchBackButton);
    registry->addSelector("MysteryLayer::touchNextButton:", &MysteryLayer::touchNextButton);
    registry->addSelector("MysteryLayer::touchSoundButton:", &MysteryLayer::touchSoundButton);
}

MysteryLayer::MysteryLayer() = default;
MysteryLayer::~MysteryLayer() = default;

// Returns true for names outside the table as well, so an unknown name is passed over without a
// sign.
bool MysteryLayer::assignVars(engine::Node* node, const std::string& name) {
    memberTable().assign(*this, node, name);
    return true;
}

void MysteryLayer::didLoadFromSceneFile() {
    SceneLayer::didLoadFromSceneFile();
    // Recorded now, while the parts still stand as the layout file placed them; after the first
    // pop or opening these values could no longer be read from the nodes.
    backPosition_ = positionOf(getMBBack());
    topPosition_ = positionOf(getMBTop());
    frontPosition_ = positionOf(getMBFront());
    boxPosition_ = positionOf(getMB());
    premiumPosition_ = positionOf(getMBPremium());
    if (getMBPremium()) premiumScale_ = getMBPremium()->getScale();
    if (getMB()) boxScale_ = getMB()->getScale();
    if (getCloudMystery()) cloudScale_ = getCloudMystery()->getScale();
    entrance_.keep(getBgSceneTitle());
    entrance_.keep(getSceneTitle());
    setupLanguage();
    addBoxKey();
}

// Lays a menu item over the box's parts so that pressBox can also be reached through a menu
// selector, besides the layer's own touch handling.
void MysteryLayer::addBoxKey() {
    engine::Node* box = getMB();
    if (!box) return;
    // Starts empty rather than as a zero rectangle, which would stretch the union to the origin.
    std::optional<engine::Rect> parts;
    for (const engine::Node* part : {static_cast<engine::Node*>(getMBBack()), static_cast<engine::Node*>(getMBFront()),
                                     static_cast<engine::Node*>(getMBTop())}) {
        if (part) parts = parts ? enclosing(*parts, part->boundingBox()) : part->boundingBox();
    }
    if (!parts) return;
    boxKey_ = engine::MenuItem::create(this, engine::menuSelector(&MysteryLayer::pressBox));
    boxKey_->setSelectorName("pressBox");
    boxKey_->setContentSize(parts->size);
    // Bounding boxes are in the space of a node's parent, so the key lines up with the parts only
    // while they are direct children of the box.
    boxKey_->setPosition(parts->midX(), parts->midY());
    box->addChild(boxKey_.get());
}

void MysteryLayer::onEnter() {
    SceneLayer::onEnter();
    // Whatever an earlier visit left running is over.
    stopOpening();
    // With no box left the screen is left at once, before touches are enabled or any timer of this
    // visit starts.
    if (ZDShared::getInstance()->getQtdMysteryBox() < 1) {
        openGoBackScreen();
        return;
    }
    mayGoOn_ = false;
    entrance_.restore();
    animateSprite(getBgSceneTitle(), kEntranceSeconds, 0, kEntranceDistance);
    animateNode(getSceneTitle(), kEntranceSeconds, 0, kEntranceDistance);
    setupLanguage();
    rotateBackground();
    // The timer first fires after a full interval, so the first turn is started directly above and
    // the timer supplies the following ones.
    schedule(engine::scheduleSelector(&MysteryLayer::turnBackground), kBackgroundTurnSeconds);
    setTouchEnabled(true);
    animatePreOpen();
    updateQtdMysteryBox();
}

void MysteryLayer::onExit() {
    // Timers of a box would otherwise resume on the next visit, in the middle of its first box.
    stopOpening();
    SceneLayer::onExit();
}

void MysteryLayer::registerWithTouchDispatcher() {
    // The last argument makes the layer swallow the touches it claims, and touchBegan claims all
    // it is offered, so handlers later in the order do not get them.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// --- callbacks -------------------------------------------------------------------------------------

void MysteryLayer::touchBackButton(engine::Ref*) { ZDShared::getInstance()->openScene(kHomeScreen); }

void MysteryLayer::touchNextButton(engine::Ref*) { ZDShared::getInstance()->openScene("Credits"); }

void MysteryLayer::touchSoundButton(engine::Ref*) {
    engine::log("TOUCH-SOUND-BUTTON");
    updateSoundButtonTogle(getBtnSound(), false);
    ZDSound::getInstance()->setSoundMuteUnMute();
}

bool MysteryLayer::touchBegan(engine::Touch*) {
    pressBox(this);
    return true;
}

// While a box waits, a press opens it. During an opening a press is ignored until mayGoOn_ is set,
// and from then on it skips the rest.
void MysteryLayer::pressBox(engine::Ref*) {
    if (phase_ == kPhaseWaiting) {
        openNextMysteryBox();
    } else if (mayGoOn_) {
        // Cancels the pending timer for the next box or the exit; otherwise that step would happen
        // again after the press had already brought it.
        stopOpening();
        // The count was lowered when this box was opened, so it tells what is still to come: of
        // two boxes, the first leaves 1 and the second leaves 0, which leads out.
        if (ZDShared::getInstance()->getQtdMysteryBox() > 0) {
            animatePreOpen();
        } else {
            exitMysteryBoxScene();
        }
    }
}

// --- texts ------------------------------------------------------------------------------------------

void MysteryLayer::setupLanguage() {
    setLabelText(getSceneTitle(), translatedText("MYSTERY_BOX"));
    setLabelText(getTouchTitle(), translatedText("TOUCH_MYSTERYBOX"));
}

void MysteryLayer::updateQtdMysteryBox() {
    setLabelText(getQtdMysteryBoxTitle(), std::to_string(ZDShared::getInstance()->getQtdMysteryBox()) + " x ");
}

// --- the boxes ----------------------------------------------------------------------------------------

void MysteryLayer::putPartsBack() {
    // Only the back and front fade during an opening; the top just moves, so its opacity needs no
    // reset.
    for (engine::Sprite* part : {getMBBack(), getMBFront()}) {
        if (part) part->setOpacity(255);
    }
    placeAt(getMBBack(), backPosition_);
    placeAt(getMBTop(), topPosition_);
    placeAt(getMBFront(), frontPosition_);
    placeAt(getMB(), boxPosition_);
    placeAt(getMBPremium(), premiumPosition_);
}

void MysteryLayer::stopOpening() {
    // Each part is paired with the address of its action field, so that the loop clears the member
    // itself and not a copy.
    const std::pair<engine::Node*, engine::RefPtr<engine::Action>*> running[] = {
        {getMBTop(), &topAction_}, {getMBFront(), &frontAction_}, {getMBPremium(), &premiumAction_},
        {getMBBack(), &backAction_}};
    for (const auto& [part, action] : running) {
        if (part && *action) part->stopAction(action->get());
        *action = nullptr;
    }
    // Has to follow the stopping of the actions, as a move still running would carry the parts
    // away again.
    putPartsBack();
    // These three are the timers an opening can leave pending. The background's timer is not among
    // them and keeps turning through a skip.
    unschedule(engine::scheduleSelector(&MysteryLayer::allowGoingOn));
    unschedule(engine::scheduleSelector(&MysteryLayer::exitMysteryBoxScene));
    unschedule(engine::scheduleSelector(&MysteryLayer::animatePreOpen));
}

void MysteryLayer::animatePreOpen(float) {
    // This runs both as a timer callback and by direct call from onEnter and pressBox; dropping
    // the timer keeps a pending one from restarting the box just shown.
    unschedule(engine::scheduleSelector(&MysteryLayer::animatePreOpen));
    playMusicOnce(kPreOpenMusic);
    putPartsBack();
    // The last prize waits small inside the box, behind its front, until the box opens.
    if (getMBPremium()) getMBPremium()->setScale(kPopFromScale);
    phase_ = kPhaseWaiting;
    // The layout scales are put back first, so that a pop cut short cannot pass its half-grown
    // size on to the next one.
    if (getCloudMystery()) getCloudMystery()->setScale(cloudScale_);
    if (getMB()) getMB()->setScale(boxScale_);
    scaleNode(getCloudMystery(), kPopSeconds, kPopFromScale);
    scaleNode(getMB(), kPopSeconds, kPopFromScale);
    // While the box waits the phase alone decides, but the flag must already be down when the
    // opening starts, or a second quick press would skip it.
    mayGoOn_ = false;
    if (engine::BitmapFontLabel* title = getTouchTitle()) {
        title->setString(translatedText("TOUCH_MYSTERYBOX"));
        title->stopActionByTag(kTouchTitleBlinkTag);
        // Blink works by toggling visibility, so stopping an earlier one may have left the title
        // hidden.
        title->setVisible(true);
        engine::Action* blink = engine::Blink::create(kTouchTitleBlinkSeconds, kTouchTitleBlinks);
        blink->setTag(kTouchTitleBlinkTag);
        title->runAction(blink);
    }
}

// The draw comes before the animation because showPrize replaces the MBPremium sprite; in the
// other order the growing would start on the picture about to be removed. The prize is credited
// within the same call, so leaving during the opening does not lose it.
void MysteryLayer::openNextMysteryBox() {
    ZDShared* shared = ZDShared::getInstance();
    const int waiting = shared->getQtdMysteryBox();
    if (waiting < 1) return;
    shared->setQtdMysteryBox(waiting - 1);
    sortPremium();
    animateOpening();
    updateQtdMysteryBox();
    // The variable holds the count from before this box was taken, so 1 means this was the last
    // one and 2 means one more follows. A press that skips ahead cancels whichever timer was set
    // here.
    if (waiting == 1) {
        scheduleOnce(engine::scheduleSelector(&MysteryLayer::exitMysteryBoxScene), kNextBoxAfterSeconds);
    } else {
        scheduleOnce(engine::scheduleSelector(&MysteryLayer::animatePreOpen), kNextBoxAfterSeconds);
    }
}

// The front and back drop away, gone before they reach the see-through bottom bar just below.
engine::Action* MysteryLayer::fallAndFade() {
    // Both run at the same time, the fade with a duration of its own. A new action is made per
    // call because the front and the back each need their own.
    return engine::Spawn::createWithTwoActions(engine::MoveBy::create(kOpeningSeconds, {0, -kPartsFlight}),
                                               engine::FadeOut::create(kPartsFadeSeconds));
}

void MysteryLayer::animateOpening() {
    // The moves are relative, so the parts must stand at their layout positions or the flight
    // would begin and end in the wrong place.
    putPartsBack();
    playMusicOnce(kOpenMusic);
    // From here pressBox no longer opens a box and looks at mayGoOn_, which stays false until the
    // timer set below fires.
    phase_ = kPhaseOpening;
    if (getMBTop()) topAction_ = getMBTop()->runAction(engine::MoveBy::create(kOpeningSeconds, {0, kPartsFlight}));
    if (getMBFront()) frontAction_ = getMBFront()->runAction(fallAndFade());
    if (getMBBack()) backAction_ = getMBBack()->runAction(fallAndFade());
    if (getMBPremium()) {
        // showPrize has just placed the picture at full size, so it is made small here to have
        // something to grow from.
        getMBPremium()->setScale(kPopFromScale);
        premiumAction_ = getMBPremium()->runAction(engine::ScaleTo::create(kOpeningSeconds, premiumScale_));
    }
    scheduleOnce(engine::scheduleSelector(&MysteryLayer::allowGoingOn), kSkipAfterSeconds);
}

void MysteryLayer::allowGoingOn(float) {
    unschedule(engine::scheduleSelector(&MysteryLayer::allowGoingOn));
    mayGoOn_ = true;
}

// Reached from the timer after the last box or from a press that skips ahead. phase_ stays at
// opening, so with mayGoOn_ cleared pressBox ignores further presses.
void MysteryLayer::exitMysteryBoxScene(float) {
    unschedule(engine::scheduleSelector(&MysteryLayer::exitMysteryBoxScene));
    // A touch while the screen fades out must not leave a second time.
    mayGoOn_ = false;
    playMusicOnce(kLeaveMusic);
    openGoBackScreen();
}

void MysteryLayer::openGoBackScreen() {
    ZDShared* shared = ZDShared::getInstance();
    const std::string goBack = shared->getGoBackScreen();
    // Opened with no screen to return to (by name, for a look), the way out is the home screen.
    shared->openScene(goBack.empty() ? kHomeScreen : goBack);
}

// --- the prize -------------------------------------------------------------------------------------------

bool MysteryLayer::origamiIsComplete(int origamiType) {
    engine::RefPtr<ZDAirplanes> airplanes(ZDAirplanes::create());
    ZDAirplaneData* airplane = airplanes->getAirplaneByOrigamiTypeID(static_cast<float>(origamiType));
    // The target is cut to a whole number before comparing: with 5 needed, 5 captured is complete
    // and 4 is not.
    return airplane->getQtdOrigamiCaptured() >= static_cast<int>(airplane->getOrigamiQtdHasToCapture());
}

// A rejected draw returns the result of a nested call, so only the accepted prize is shown, named
// and credited. Goods hold 150 of the 250 shares, which lets the redrawing end even when both
// origami types are complete.
int MysteryLayer::sortPremium() {
    const int outcome = ZDShared::sortRandomNumberForTIntIntMap(kPrizeThresholds, kPrizeTotal);
    const Prize& prize = prizeForOutcome(outcome);
    if (prize.origamiType != 0) {
        engine::log("premium 1,2,3");
        // A complete origami is never won: draw again.
        if (origamiIsComplete(prize.origamiType)) return sortPremium();
    }
    showPrize(prize);
    if (engine::BitmapFontLabel* title = getTouchTitle()) {
        // The prize's name stays readable: the blinking of the invitation to touch is over.
        title->stopActionByTag(kTouchTitleBlinkTag);
        title->setVisible(true);
        title->setString(touchTitleFor(prize));
    }
    // Must stay after the title, which adds the new piece itself: with 3 captured it announces 4,
    // but after crediting it would read 4 and announce 5.
    creditPrize(prize);
    return prize.outcome;
}

std::string MysteryLayer::touchTitleFor(const Prize& prize) const {
    if (prize.origamiType != 0) return origamiTitleFor(prize.origamiType);
    const ZDGood* good = zd::goodWithTag(prize.goodTag);
    // Three units give "3x " followed by the translated name. A tag with no matching good passes
    // an empty key.
    return std::to_string(prize.amount) + "x " + translatedText(good ? good->nameKey : std::string_view());
}

std::string MysteryLayer::origamiTitleFor(int origamiType) {
    engine::RefPtr<ZDAirplanes> airplanes(ZDAirplanes::create());
    const ZDAirplaneData* airplane = airplanes->getAirplaneByOrigamiTypeID(static_cast<float>(origamiType));
    if (!airplane) return translatedText(kOrigamiTitle);
    // Told before the piece is credited: this piece counts.
    const int pieces = airplane->getQtdOrigamiCaptured() + 1;
    const int needed = static_cast<int>(airplane->getOrigamiQtdHasToCapture());
    const std::string name = translatedText(airplane->getAirplaneName());
    const ZDLanguage* language = ZDLanguage::getInstance();
    // With 5 needed, 4 captured makes this the fifth piece and the completion text is used; 2
    // captured gives the progress text with 3, 5 and the airplane's name.
    if (pieces >= needed) return language->translateWith("ORIGAMI_COMPLETE", {name});
    return language->translateWith("ORIGAMI_TOWARD", {std::to_string(pieces), std::to_string(needed), name});
}

void MysteryLayer::showPrize(const Prize& prize) {
    engine::Node* box = getMB();
    if (!box) return;
    // The previous picture goes first, otherwise the prizes of successive boxes would pile up
    // inside the box.
    if (getMBPremium()) getMBPremium()->removeFromParent(true);
    engine::Sprite* picture = scene_file::pictureFileOrStandIn(prizeImage(prize));
    picture->setPosition(premiumPosition_);
    picture->setScale(premiumScale_);
    // The new sprite takes over the old one's name, place and scale, and the setter below makes it
    // the part that stopOpening and animateOpening work on.
    picture->setMemberName("MBPremium");
    box->addChild(picture, kPremiumZOrder);
    setMBPremium(picture);
}

void MysteryLayer::creditPrize(const Prize& prize) {
    ZDProgress progress;
    // Origami pieces and goods are credited by different calls. The row's amount is not read for
    // an origami; only its type is passed.
    if (prize.origamiType != 0) {
        progress.addOrigamiPiece(prize.origamiType);
        return;
    }
    // A refusal is logged by the inventory.
    progress.addUnits(ZDShared::itemIdFromTag(prize.goodTag), prize.amount);
}

// --- background ---------------------------------------------------------------------------------------------

void MysteryLayer::turnBackground(float) { rotateBackground(); }

void MysteryLayer::rotateBackground() {
    engine::Sprite* background = getLogoBgRotating();
    if (!background) return;
    // Ends a turn still running from an earlier visit, so two rotations never compete for the
    // sprite. The target is counted from the present angle: from 30 degrees it is 210.
    background->stopActionByTag(kBackgroundTurnTag);
    engine::Action* turn = engine::RotateTo::create(kBackgroundTurnSeconds, background->getRotation() + 180);
    turn->setTag(kBackgroundTurnTag);
    background->runAction(turn);
}
