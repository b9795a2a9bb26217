/*
 * Runs the credits screen: a text roll and an airplane flight that start again on entering and on
 * a timer, and two link buttons. After the layout is read, didLoadFromSceneFile remembers where
 * the text and the airplane belong. Every roll first returns both nodes to those places and then
 * slides them in, because slideIn takes a node's current position as its destination. onEnter
 * starts the first roll itself, and the timer starts the ones after it.
 */
#include "screens/credits_layer.h"

#include "app/services/zd_custom_functions.h"
#include "app/zd_shared.h"
#include "engine/actions/actions.h"
#include "scenes/label_texts.h"
#include "scenes/scene_class_registry.h"
#include "screens/web_links.h"

namespace {

// Marks the slide actions, so slideIn can stop the earlier slide of a node and leave its other
// actions running.
constexpr int kRollTag = 0x7C01;

// What the game is built on, as THIRD-PARTY-NOTICES lists it.
constexpr const char* kLibraries[] = {"SDL2", "SDL2_mixer", "Box2D", "SQLite", "pugixml", "libpng", "zlib", "stb_image"};
constexpr const char* kFonts[] = {"Comfortaa", "Quicksand", "Dosis", "Liberation Sans Narrow", "DejaVu Sans"};

// The names, a few to a line.
template <std::size_t N>
std::string namesInLines(const char* const (&names)[N]) {
    constexpr std::size_t kPerLine = 3;
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        // The separator goes before each name but the first, and a line break takes the comma's
        // place at every third. The eight libraries give lines of 3, 3 and 2 names, the five fonts
        // lines of 3 and 2.
        if (i > 0) text += i % kPerLine == 0 ? "\n" : ", ";
        text += names[i];
    }
    return text;
}

void showLink(engine::MenuItem* button, engine::Node* caption, bool linked) {
    if (button) {
        // Button and caption are separate nodes, so both are switched; either may be missing from
        // the layout.
        button->setVisible(linked);
        button->setEnabled(linked);
    }
    if (caption) caption->setVisible(linked);
}

const ScreenMemberTable<CreditsLayer>& memberTable() {
    // Built on first use and shared by all instances. It holds only the members this class
    // declares; the title and the back, next and sound buttons are left to the base's assignVars.
    static const ScreenMemberTable<CreditsLayer> table = [] {
        ScreenMemberTable<CreditsLayer> t;
        t.add("creditsText", &CreditsLayer::setCreditsText)
            .add("titleDeveloped", &CreditsLayer::setTitleDeveloped)
            .add("titleDesign", &CreditsLayer::setTitleDesign)
            .add("titleSound", &CreditsLayer::setTitleSound)
            .add("titleThanks", &CreditsLayer::setTitleThanks)
            .add("thanksText", &CreditsLayer::setThanksText)
            .add("airplaneAnimation", &CreditsLayer::setAirplaneAnimation)
            .add("developedBy", &CreditsLayer::setDevelopedBy)
            .add("designBy", &CreditsLayer::setDesignBy)
            .add("soundBy", &CreditsLayer::setSoundBy)
            .add("btnMaker", &CreditsLayer::setBtnMaker)
            .add("btnMakerTitle", &CreditsLayer::setBtnMakerTitle);
        return t;
    }();
    return table;
}

// Slides `node` in to where it stands from `offset` away, replacing the slide it had.
void slideIn(engine::Node* node, float seconds, engine::Point offset) {
    if (!node) return;
    node->stopActionByTag(kRollTag);
    // Read as the destination, so the node must stand at its final place when this is called.
    // Called in mid-slide, it would make the halfway point the new destination.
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
    // The explicit class is needed for the inherited callbacks, whose pointers have the base's
    // type; the screen's own two are deduced.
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
    // Taken before the first slide moves the nodes; putRollBack relies on these being the layout's
    // own positions.
    if (getCreditsText()) creditsTextPosition_ = getCreditsText()->getPosition();
    if (getAirplaneAnimation()) airplanePosition_ = getAirplaneAnimation()->getPosition();
    // Must come before setupLanguage: it measures the label while it still holds the layout's
    // text, and setupLanguage then puts in the long one.
    hangThanksTextFromItsTop();
    setupLanguage();
}

void CreditsLayer::onEnter() {
    TitledScreenLayer::onEnter();
    putRollBack();
    animateButtons();
    // Drops the timer of an earlier visit, so the next roll comes a full kRollSeconds after the
    // one started here.
    unschedule(engine::scheduleSelector(&CreditsLayer::roll));
    animate();
    schedule(engine::scheduleSelector(&CreditsLayer::roll), kRollSeconds);
    setupLanguage();
    showLinkButtons();
    updateSoundButtonTogle(getBtnSound(), true);
    startTurningBackground();
    ZdCustomFunctions::getInstance()->logUsage("CREDITS", "");
}

// The timer's period equals the duration of the text's slide, so a new roll begins as the last one
// arrives.
void CreditsLayer::roll(float) { animate(); }

void CreditsLayer::putRollBack() {
    if (getCreditsText()) getCreditsText()->setPosition(creditsTextPosition_);
    if (getAirplaneAnimation()) getAirplaneAnimation()->setPosition(airplanePosition_);
}

void CreditsLayer::animate() {
    // Both factors are doubled on this platform, so the distances stand as written.
    const float sx = ZDShared::getScaleXFactor() * 2;
    const float sy = ZDShared::getScaleYFactor() * 2;
    // Needed before slideIn, which would otherwise aim at wherever an unfinished slide had brought
    // the nodes.
    putRollBack();
    // With sy at 1 the text starts 2900 below its layout place and climbs 72.5 a second for 40
    // seconds.
    slideIn(getCreditsText(), kRollSeconds, {0, -kRollDistance * sy});
    // The airplane starts to the left and below, arrives after 10 seconds and stays at its layout
    // place until the next roll.
    slideIn(getAirplaneAnimation(), kFlightSeconds, {kFlightOffset.x * sx, kFlightOffset.y * sy});
}

void CreditsLayer::touchNextButton(engine::Ref*) {
    ZdCustomFunctions* host = ZdCustomFunctions::getInstance();
    host->logUsage("SITE", "");
    host->openURL(ZDWebLinks::current().site);
}

void CreditsLayer::touchPellorinButton(engine::Ref*) {
    ZdCustomFunctions* host = ZdCustomFunctions::getInstance();
    host->logUsage("PELLORIN", "");
    host->openURL(ZDWebLinks::current().maker);
}

void CreditsLayer::hangThanksTextFromItsTop() {
    engine::BitmapFontLabel* text = getThanksText();
    if (!text) return;
    // Moves the anchor to the top edge without moving the text: for a height of 40 and an anchor
    // of 0.5, the position goes up by 20 while the anchor becomes 1. Lines added later then extend
    // downwards only. A second call changes no position, as 1 - anchor.y is 0 by then.
    const float height = text->getContentSize().height * text->getScaleY();
    const engine::Point anchor = text->getAnchorPoint();
    text->setPosition(text->getPosition() + engine::Point{0, height * (1 - anchor.y)});
    text->setAnchorPoint({anchor.x, 1});
    text->setAlignment(engine::TextAlignment::Center);
}

void CreditsLayer::showLinkButtons() {
    const ZDWebLinks& links = ZDWebLinks::current();
    // An empty address hides the button and its caption together.
    showLink(getBtnNext(), getBtnNextTitle(), !links.site.empty());
    showLink(getBtnMaker(), getBtnMakerTitle(), !links.maker.empty());
}

std::string CreditsLayer::thanksText() {
    return translatedText("CREDITS_THANKS_TEXT") + "\n\n" + translatedText("CREDITS_BUILT_WITH") + "\n" +
           namesInLines(kLibraries) + "\n\n" + translatedText("CREDITS_FONTS") + "\n" + namesInLines(kFonts);
}

void CreditsLayer::setupLanguage() {
    setTranslatedText(getSceneTitle(), "CREDITS");
    setTranslatedText(getBtnBackTitle(), "BACK");
    setTranslatedText(getBtnNextTitle(), "SITE");
    setTranslatedText(getTitleDeveloped(), "CREDITS_DEVELOPED");
    setTranslatedText(getTitleDesign(), "CREDITS_DESIGN");
    setTranslatedText(getTitleSound(), "CREDITS_SOUND");
    setTranslatedText(getTitleThanks(), "CREDITS_THANKS");
    // thanksText() is already translated and put together, so it is set as plain text and not
    // looked up as a key.
    setLabelText(getThanksText(), thanksText());
    for (engine::BitmapFontLabel* maker : {getDevelopedBy(), getDesignBy(), getSoundBy()}) {
        setTranslatedText(maker, "CREDITS_PROJECT");
    }
    setTranslatedText(getBtnMakerTitle(), "CREDITS_MAKER");
}
