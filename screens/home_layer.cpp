/*
 * Drives the home screen: its entrance animations, its timers and the touches that open the other
 * screens. Loading records where the layout file put the moving nodes and which text keys the
 * captions carry; each visit then puts the nodes back, translates the captions again and starts
 * the animations and timers. Two pictures, the personagem and the airplane, are replaced by new
 * sprites while the screen lives, so their members are reassigned and must be read afresh. Play
 * either detours through the help for a new player or shows a loading layer and starts the run
 * from a timer.
 */
#include "screens/home_layer.h"

#include "app/services/zd_custom_functions.h"
#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/services/audio.h"
#include "hud/zd_score_layer.h"
#include "model/zd_airplanes.h"
#include "model/zd_goods.h"
#include "model/zd_progress.h"
#include "scenes/label_texts.h"
#include "scenes/scene_assets.h"
#include "scenes/scene_class_registry.h"
#include "screens/help_layer.h"
#include "screens/web_links.h"

namespace {

constexpr int kRotateActionTag = 0x4F4D;  // the background's turn, replaced every 60 s
constexpr float kCloudPopSeconds = 0.3f;
constexpr float kCloudPopFromScale = 0.1f;
constexpr float kTitleSlideDistance = -3000;
constexpr float kTitleSlideSeconds = 0.5f;
constexpr float kSubtitleSlideSeconds = 1.0f;
constexpr float kLinesFadeSeconds = 2.0f;
constexpr float kLinesSlideSeconds = 0.5f;
constexpr engine::Point kLinesSlideOffset{-400, -100};
// Thirty seconds shared by five blinks makes one blink every six seconds.
constexpr float kHintBlinkSeconds = 30;
constexpr unsigned kHintBlinks = 5;

// Built once, on the first call, and shared by every later one. The strings are the member names
// the layout file uses, so renaming one here alone leaves that member unset.
const ScreenMemberTable<HomeLayer>& memberTable() {
    static const ScreenMemberTable<HomeLayer> table = [] {
        ScreenMemberTable<HomeLayer> t;
        t.add("btnPlayTitle", &HomeLayer::setBtnPlayTitle)
            .add("btnSettingsTitle", &HomeLayer::setBtnSettingsTitle)
            .add("btnStoreTitle", &HomeLayer::setBtnStoreTitle)
            .add("btnPlanesTitle", &HomeLayer::setBtnPlanesTitle)
            .add("btnMissionsTitle", &HomeLayer::setBtnMissionsTitle)
            .add("btnChallengesTitle", &HomeLayer::setBtnChallengesTitle)
            .add("btnShieldsTitle", &HomeLayer::setBtnShieldsTitle)
            .add("touchAirplaneTitle", &HomeLayer::setTouchAirplaneTitle)
            .add("facebookButton", &HomeLayer::setFacebookButton)
            .add("gameCenterButton", &HomeLayer::setGameCenterButton)
            .add("logoBgRotating", &HomeLayer::setLogoBgRotating)
            .add("bgAirplanePicture", &HomeLayer::setBgAirplanePicture)
            .add("logoCloud", &HomeLayer::setLogoCloud)
            .add("logoTitleText", &HomeLayer::setLogoTitleText)
            .add("logoSubtitleText", &HomeLayer::setLogoSubtitleText)
            .add("logoLines", &HomeLayer::setLogoLines)
            .add("logoLines1", &HomeLayer::setLogoLines1)
            .add("logoAirplaneIcon", &HomeLayer::setLogoAirplaneIcon)
            .add("personagem", &HomeLayer::setPersonagem)
            .add("bgPersonagem", &HomeLayer::setBgPersonagem);
        return t;
    }();
    return table;
}

}  // namespace

void HomeLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<HomeLayer>(kClassName);
    registry->addSelector("HomeLayer::touchPlayButton:", &HomeLayer::touchPlayButton);
    registry->addSelector("HomeLayer::touchSettingsButton:", &HomeLayer::touchSettingsButton);
    registry->addSelector("HomeLayer::touchStoreButton:", &HomeLayer::touchStoreButton);
    registry->addSelector("HomeLayer::touchPlanesButton:", &HomeLayer::touchPlanesButton);
    registry->addSelector("HomeLayer::touchMissionsButton:", &HomeLayer::touchMissionsButton);
    registry->addSelector("HomeLayer::touchChallengeButton:", &HomeLayer::touchChallengeButton);
    registry->addSelector("HomeLayer::touchFacebookButton:", &HomeLayer::touchFacebookButton);
    registry->addSelector("HomeLayer::touchGameCenterButton:", &HomeLayer::touchGameCenterButton);
    registry->addSelector("HomeLayer::touchCreditsButton:", &HomeLayer::touchCreditsButton);
    registry->addSelector("HomeLayer::touchHelpButton:", &HomeLayer::touchHelpButton);
}

// Gives a picture only at the ticks where it changes; the empty string means keep the present one.
// Picture 1 stands from tick 0 through 4, then 2, 3 and 2 last one tick each, and 1 is back from
// tick 8 until the count starts over.
const char* HomeLayer::personagemPictureForTick(int n) {
    switch (n) {
        case 0: return "ccb_personagem_1.png";
        case 5: return "ccb_personagem_2.png";
        case 6: return "ccb_personagem_3.png";
        case 7: return "ccb_personagem_2.png";
        case 8: return "ccb_personagem_1.png";
        default: return "";
    }
}

bool HomeLayer::assignVars(engine::Node* node, const std::string& name) {
    // The table's answer is dropped, so a name it does not know is passed over and still reported
    // as handled.
    memberTable().assign(*this, node, name);
    return true;
}

// --- set-up and each visit ------------------------------------------------------------------

void HomeLayer::didLoadFromSceneFile() {
    SceneLayer::didLoadFromSceneFile();
    // Must come before any entrance animation runs, since the positions and scales read here are
    // what every visit starts from.
    saveLayoutState();
    const auto captions = fileCaptions();
    // The text the file gives these four captions is itself their translation key. It has to be
    // read before setupLanguage() overwrites it; read later, it would be a translated text and no
    // longer a key. A missing label gets an empty key.
    for (std::size_t i = 0; i < captions.size(); ++i) fileCaptionKeys_[i] = captions[i] ? captions[i]->getString() : "";
    setupLanguage();
    missileCounter_ = nullptr;
    personagemFrame_ = 0;
}

void HomeLayer::onEnter() {
    SceneLayer::onEnter();
    ZDShared* shared = ZDShared::getInstance();
    // Zero means no colour chosen yet. It becomes 1 before refreshAirplanePicture() below uses it
    // to pick the picture's name.
    if (shared->selectedColorId == 0) shared->selectedColorId = 1;
    engine::AudioEngine::shared().playBackgroundMusic(kMusic, true);
    engine::Director::getInstance()->setDepthTest(false);
    // An earlier visit may have been left in the middle of a slide or pop, so the nodes go back to
    // their saved places before runEntranceAnimations() moves them again.
    restoreLayoutState();
    shared->updateScreenSettings();
    setupLanguage();
    runEntranceAnimations();
    schedule(engine::scheduleSelector(&HomeLayer::animatePersonagem), kPersonagemTickSeconds);
    showFanPageButton();
    // Made on the first visit and kept for later ones; only the number is refreshed each time. It
    // must exist before showMissileCount(), which uses it unchecked.
    if (!missileCounter_) {
        missileCounter_ = ZDScoreLayer::create();
        missileCounter_->setAcessoryImage(kMissileIcon);
        missileCounter_->setPosition(shared->ZDPointMake(kMissileCounterX, kMissileCounterY));
        addChild(missileCounter_);
    }
    showMissileCount();
    refreshAirplanePicture();
}

// The order is shared with savedPositions_, and setPersonagemImage() relies on index 2 being the
// personagem, so a reordering must change both. The array is built on each call because that
// sprite gets replaced.
std::array<engine::Node*, 6> HomeLayer::placedNodes() const {
    return {mLogoTitleText.get(), mLogoSubtitleText.get(), mPersonagem.get(),
            mLogoAirplaneIcon.get(), mLogoLines.get(), mLogoLines1.get()};
}

void HomeLayer::saveLayoutState() {
    const std::array<engine::Node*, 6> nodes = placedNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]) savedPositions_[i] = nodes[i]->getPosition();
    }
    if (mBgPersonagem) savedBgPersonagemScale_ = mBgPersonagem->getScale();
    if (mLogoCloud) savedLogoCloudScale_ = mLogoCloud->getScale();
    // Not put back by restoreLayoutState(): setPersonagemImage() gives this scale to each new
    // sprite instead.
    if (mPersonagem) savedPersonagemScale_ = mPersonagem->getScale();
}

void HomeLayer::restoreLayoutState() {
    const std::array<engine::Node*, 6> nodes = placedNodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]) nodes[i]->setPosition(savedPositions_[i]);
    }
    if (mBgPersonagem) mBgPersonagem->setScale(savedBgPersonagemScale_);
    if (mLogoCloud) mLogoCloud->setScale(savedLogoCloudScale_);
    showFanPageButton();
    if (mGameCenterButton) mGameCenterButton->setVisible(false);
}

void HomeLayer::setupLanguage() {
    setTranslatedText(mBtnStoreTitle.get(), "STORE");
    setTranslatedText(mBtnMissionsTitle.get(), "MISSIONS");
    setTranslatedText(mTouchAirplaneTitle.get(), "TOUCH_AIRPLANE_TO_PLAY");
    const auto captions = fileCaptions();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // An empty key marks a label that was missing or had no text when loaded; it is left
        // alone.
        if (!fileCaptionKeys_[i].empty()) setTranslatedText(captions[i], fileCaptionKeys_[i].c_str());
    }
}

std::array<engine::BitmapFontLabel*, 4> HomeLayer::fileCaptions() const {
    return {mBtnPlayTitle.get(), mBtnSettingsTitle.get(), mBtnPlanesTitle.get(), mBtnChallengesTitle.get()};
}

void HomeLayer::runEntranceAnimations() {
    scaleSprite(mLogoCloud.get(), kCloudPopSeconds, kCloudPopFromScale);
    animateSprite(mLogoTitleText.get(), kTitleSlideSeconds, kTitleSlideDistance, 0);
    animateSprite(mLogoSubtitleText.get(), kSubtitleSlideSeconds, kTitleSlideDistance, 0);
    for (engine::Node* node : {static_cast<engine::Node*>(mLogoLines.get()), static_cast<engine::Node*>(mLogoLines1.get()),
                               static_cast<engine::Node*>(mLogoAirplaneIcon.get())}) {
        if (!node) continue;
        node->runAction(engine::FadeIn::create(kLinesFadeSeconds));
        animateSprite(node, kLinesSlideSeconds, kLinesSlideOffset.x, kLinesSlideOffset.y);
    }
    if (mTouchAirplaneTitle) mTouchAirplaneTitle->runAction(engine::Blink::create(kHintBlinkSeconds, kHintBlinks));
    // Starts the first turn at once; the timer then starts the next one each time a turn has run
    // its length.
    rotateBackground(0);
    schedule(engine::scheduleSelector(&HomeLayer::rotateBackground), kBackgroundTurnSeconds);
}

void HomeLayer::showMissileCount() {
    // The score is added to, not set, so without the reset a balance of 3 would be counted on top
    // of the number from the last visit.
    missileCounter_->resetScore();
    missileCounter_->increaseScore(static_cast<float>(ZDShared::getGoodBalanceFromTag(ITEM_MISSILE_TIME)));
}

// --- timers ---------------------------------------------------------------------------------

void HomeLayer::rotateBackground(float) {
    if (!mLogoBgRotating) return;
    // The turn of the last minute ends as this one starts; two at once would fight.
    mLogoBgRotating->stopActionByTag(kRotateActionTag);
    // The target is counted from the present angle, so a turn stopped early is continued from
    // where it stands, without a jump.
    engine::Action* turn = engine::RotateTo::create(kBackgroundTurnSeconds,
                                                    mLogoBgRotating->getRotation() + kBackgroundTurnDegrees);
    turn->setTag(kRotateActionTag);
    mLogoBgRotating->runAction(turn);
}

void HomeLayer::animatePersonagem(float) {
    // The tick is taken before the count moves on, so the ticks run from 0 to kPersonagemTicks -
    // 1. The count is not reset on entering; a new visit goes on from where the last one stopped.
    const int n = personagemFrame_++;
    if (const char* picture = personagemPictureForTick(n); *picture) setPersonagemImage(picture);
    if (personagemFrame_ >= kPersonagemTicks) personagemFrame_ = 0;
}

void HomeLayer::play(float) {
    // A scheduled callback repeats, so it removes itself first and the run is opened only once per
    // touch.
    unschedule(engine::scheduleSelector(&HomeLayer::play));
    ZDShared::getInstance()->openScene("GamePlay");
}

// --- pictures -------------------------------------------------------------------------------

void HomeLayer::setPersonagemImage(const std::string& file) {
    if (mPersonagem) mPersonagem->removeFromParent(true);
    engine::Sprite* sprite = scene_file::pictureFileOrStandIn(file);
    sprite->setPosition(savedPositions_[2]);
    sprite->setScale(savedPersonagemScale_);
    // The saved position is that of the lower left corner, so each new sprite needs the same
    // anchor to stay in place.
    sprite->setAnchorPoint({0, 0});
    sprite->setMemberName("personagem");
    addChild(sprite, kPersonagemZOrder);
    setPersonagem(sprite);
}

void HomeLayer::refreshAirplanePicture() {
    ZDShared* shared = ZDShared::getInstance();
    ZDAirplaneData* airplane = ZDAirplanes::create()->getAirplaneByOrderID(shared->getAirplaneID());
    float scale = 1;
    engine::Point position;
    if (mBgAirplanePicture) {
        // Read before the old sprite is removed, so the layout's place and size pass from picture
        // to picture. The horizontal scale is used for both axes.
        scale = mBgAirplanePicture->getScaleX();
        position = mBgAirplanePicture->getPosition();
        mBgAirplanePicture->removeFromParent(true);
    }
    engine::Sprite* sprite = scene_file::pictureFileOrStandIn(airplane->getPictureNameForColorID(shared->selectedColorId));
    sprite->setScale(scale);
    sprite->setPosition(position);
    sprite->setMemberName("bgAirplanePicture");
    addChild(sprite, kAirplaneZOrder);
    setBgAirplanePicture(sprite);
}

// --- touch callbacks ------------------------------------------------------------------------

engine::Size HomeLayer::loadingArea() const {
    const float c = engine::Director::getInstance()->getContentScaleFactor();
    // Dividing by the layer's own scale cancels it for something shown inside the layer: at scale
    // 0.5 the size returned is twice as large.
    return {ZDShared::getDefaultResWidth() * ZDShared::getScaleXFactor() * c / getScaleX(),
            ZDShared::getDefaultResHeight() * ZDShared::getScaleYFactor() * c / getScaleY()};
}

// True when the help was opened instead of the run. A player with a best score above zero is not
// new and skips it, even if the key was never set.
bool HomeLayer::showHelpBeforeFirstRun() {
    ZdCustomFunctions* settings = ZdCustomFunctions::getInstance();
    if (settings->getIntegerForKey(kHelpBeforeFirstRunKey) != 0 || ZDProgress().bestScore() > 0) return false;
    // Noted before the help opens, so a player who leaves it without starting the run is not sent
    // there again by the next touch.
    settings->setIntegerForKey(kHelpBeforeFirstRunKey, 1);
    HelpLayer::openLeadingTo(HelpLayer::kRunScene);
    return true;
}

void HomeLayer::touchPlayButton(engine::Ref*) {
    // Nothing more is done here in that case: the help's next button sets the level and opens the
    // run itself.
    if (showHelpBeforeFirstRun()) return;
    const engine::Size area = loadingArea();
    showLoadingLayer(area.width, area.height, engine::Director::getInstance()->getContentScaleFactor());
    ZDShared::getInstance()->setCurrentLevel(1);
    // The run opens from a timer rather than here, which leaves time for the loading layer to be
    // drawn before the scene changes.
    schedule(engine::scheduleSelector(&HomeLayer::play), kPlayDelaySeconds);
}

void HomeLayer::touchStoreButton(engine::Ref*) {
    ZDShared* shared = ZDShared::getInstance();
    shared->setCurrentStoreType(1);
    shared->openScene("Store");
}

void HomeLayer::touchPlanesButton(engine::Ref*) {
    ZDShared* shared = ZDShared::getInstance();
    shared->setEnableBackButtonSelectPlane(false);
    shared->openScene("SelectPlane");
}

void HomeLayer::touchMissionsButton(engine::Ref*) { ZDShared::getInstance()->openScene("Missions"); }

void HomeLayer::touchSettingsButton(engine::Ref*) { ZDShared::getInstance()->openScene("Settings"); }

void HomeLayer::touchCreditsButton(engine::Ref*) { ZDShared::getInstance()->openScene("Credits"); }

void HomeLayer::touchHelpButton(engine::Ref*) { HelpLayer::openLeadingTo(HelpLayer::kCreditsScene); }

void HomeLayer::touchFacebookButton(engine::Ref*) {
    ZdCustomFunctions::getInstance()->openURL(ZDWebLinks::current().fanPage);
}

// Without a fan page address the button is both hidden and disabled. touchFacebookButton() does
// not test the address itself and relies on this.
void HomeLayer::showFanPageButton() {
    if (!mFacebookButton) return;
    const bool linked = !ZDWebLinks::current().fanPage.empty();
    mFacebookButton->setEnabled(linked);
    mFacebookButton->setVisible(linked);
}

void HomeLayer::touchChallengeButton(engine::Ref*) {}

void HomeLayer::touchGameCenterButton(engine::Ref*) {}
