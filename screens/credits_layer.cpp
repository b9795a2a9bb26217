/*
 * Runs the credits roll on top of the shared titled screen. The layout reader stores the nodes
 * through assignVars, and didLoadFromSceneFile then records where the text and the airplane stand.
 * Those two recorded positions are the fixed reference for the roll: animate returns both nodes to
 * them before each slide, because a slide ends wherever its node stands when it begins. onEnter
 * starts the first roll directly and leaves the repeats to a timer.
 */
#include "screens/credits_layer.h"

#include "app/services/zd_custom_functions.h"
#include "app/zd_shared.h"
#include "engine/actions/actions.h"
#include "scenes/label_texts.h"
#include "scenes/scene_class_registry.h"

namespace {

// Marks the slides started here, so that one can be stopped without touching other actions on the
// same node.
constexpr int kRollTag = 0x7C01;

const ScreenMemberTable<CreditsLayer>& memberTable() {
    static const ScreenMemberTable<CreditsLayer> table = [] {
        ScreenMemberTable<CreditsLayer> t;
        t.add("creditsText", &CreditsLayer::setCreditsText)
            .add("titleDeveloped", &CreditsLayer::setTitleDeveloped)
            .add("titleDesign", &CreditsLayer::setTitleDesign)
            .add("titleSound", &CreditsLayer::setTitleSound)
            .add("titleThanks", &CreditsLayer::setTitleThanks)
            .add("thanksText", &CreditsLayer::setThanksText)
            .add("airplaneAnimation", &CreditsLayer::setAirplaneAnimation);
        return t;
    }();
    return table;
}

// Slides `node` in to where it stands from `offset` away, replacing the slide it had.
void slideIn(engine::Node* node, float seconds, engine::Point offset) {
    if (!node) return;
    node->stopActionByTag(kRollTag);
    // Taken before the node is moved away, since it is both the end of the slide and the base for
    // its start.
    const engine::Point target = node->getPosition();
    node->setPosition(target + offset);
    engine::Action* move = engine::MoveTo::create(seconds, target);
    move->setTag(kRollTag);
    node->runAction(move);
}

}  // namespace

void CreditsLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<CreditsLayer>(kClassName);
    // Back and sound are inherited, so the class is spelled out; the two callbacks declared by
    // this class let it be deduced.
    registry->addSelector<CreditsLayer>("CreditsLayer::touchBackButton:", &CreditsLayer::touchBackButton);
    registry->addSelector("CreditsLayer::touchNextButton:", &CreditsLayer::touchNextButton);
    registry->addSelector<CreditsLayer>("CreditsLayer::touchSoundButton:", &CreditsLayer::touchSoundButton);
    registry->addSelector("CreditsLayer::touchPellorinButton:", &CreditsLayer::touchPellorinButton);
}

bool CreditsLayer::assignVars(engine::Node* node, const std::string& name) {
    if (!memberTable().assign(*this, node, name)) TitledScreenLayer::assignVars(node, name);
    return true;
}

void CreditsLayer::didLoadFromSceneFile() {
    TitledScreenLayer::didLoadFromSceneFile();
    // Must be read before the first slide, while the nodes still stand where the layout put them.
    if (getCreditsText()) creditsTextPosition_ = getCreditsText()->getPosition();
    if (getAirplaneAnimation()) airplanePosition_ = getAirplaneAnimation()->getPosition();
    setupLanguage();
}

void CreditsLayer::onEnter() {
    TitledScreenLayer::onEnter();
    putRollBack();
    animateButtons();
    // Removes the timer of an earlier visit, so the 40 s count starts anew together with the roll
    // below.
    unschedule(engine::scheduleSelector(&CreditsLayer::roll));
    // The timer first fires after a full interval, so without this call the screen would stand
    // still for 40 s.
    animate();
    schedule(engine::scheduleSelector(&CreditsLayer::roll), kRollSeconds);
    setupLanguage();
    updateSoundButtonTogle(getBtnSound(), true);
    startTurningBackground();
    ZdCustomFunctions::getInstance()->logUsage("CREDITS", "");
}

void CreditsLayer::roll(float) { animate(); }

// Sets positions but stops nothing; a slide still running is stopped by slideIn, which follows in
// animate.
void CreditsLayer::putRollBack() {
    if (getCreditsText()) getCreditsText()->setPosition(creditsTextPosition_);
    if (getAirplaneAnimation()) getAirplaneAnimation()->setPosition(airplanePosition_);
}

void CreditsLayer::animate() {
    // Both factors are doubled on this platform, so the distances stand as written.
    const float sx = ZDShared::getScaleXFactor() * 2;
    const float sy = ZDShared::getScaleYFactor() * 2;
    putRollBack();
    // With a vertical factor of 0.5, sy is 1 and the text starts 2900 points below its place, then
    // climbs back to it in 40 s.
    slideIn(getCreditsText(), kRollSeconds, {0, -kRollDistance * sy});
    // The airplane starts far to the left and below, reaches its place after 10 s and rests there
    // until the next roll.
    slideIn(getAirplaneAnimation(), kFlightSeconds, {kFlightOffset.x * sx, kFlightOffset.y * sy});
}

void CreditsLayer::touchNextButton(engine::Ref*) {
    ZdCustomFunctions* host = ZdCustomFunctions::getInstance();
    host->logUsage("SITE", "");
    host->openURL(kSiteLink);
}

void CreditsLayer::touchPellorinButton(engine::Ref*) {
    ZdCustomFunctions* host = ZdCustomFunctions::getInstance();
    host->logUsage("PELLORIN", "");
    host->openURL(kPellorinLink);
}

void CreditsLayer::setupLanguage() {
    setTranslatedText(getSceneTitle(), "CREDITS");
    setTranslatedText(getBtnBackTitle(), "BACK");
    setTranslatedText(getBtnNextTitle(), "SITE");
    setTranslatedText(getTitleDeveloped(), "CREDITS_DEVELOPED");
    setTranslatedText(getTitleDesign(), "CREDITS_DESIGN");
    setTranslatedText(getTitleSound(), "CREDITS_SOUND");
    setTranslatedText(getTitleThanks(), "CREDITS_THANKS");
    setTranslatedText(getThanksText(), "CREDITS_THANKS_TEXT");
}
