/*
 * Runs the help screen, whose next button leads either to the credits or into a run. The choice is
 * not kept in the layer: openLeadingTo() stores it as ZDShared's go-back screen, and leadsToRun()
 * reads it back both for the button's caption and for the touch. Changing the go-back screen while
 * the help is showing would therefore change what the button does without changing its caption.
 */
#include "screens/help_layer.h"

#include "app/zd_shared.h"
#include "scenes/label_texts.h"
#include "scenes/scene_class_registry.h"

namespace {

const ScreenMemberTable<HelpLayer>& memberTable() {
    static const ScreenMemberTable<HelpLayer> table = [] {
        ScreenMemberTable<HelpLayer> t;
        t.add("avoidTitle", &HelpLayer::setAvoidTitle)
            .add("avoidText", &HelpLayer::setAvoidText)
            .add("collectTitle", &HelpLayer::setCollectTitle)
            .add("collectText", &HelpLayer::setCollectText);
        return t;
    }();
    return table;
}

}  // namespace

void HelpLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<HelpLayer>(kClassName);
    registry->addSelector<HelpLayer>("HelpLayer::touchBackButton:", &HelpLayer::touchBackButton);
    registry->addSelector("HelpLayer::touchNextButton:", &HelpLayer::touchNextButton);
    registry->addSelector<HelpLayer>("HelpLayer::touchSoundButton:", &HelpLayer::touchSoundButton);
}

bool HelpLayer::assignVars(engine::Node* node, const std::string& name) {
    // Names missing from this screen's own table go on to the base class, which holds the shared
    // members. The answer is true even when neither knows the name.
    if (!memberTable().assign(*this, node, name)) TitledScreenLayer::assignVars(node, name);
    return true;
}

void HelpLayer::didLoadFromSceneFile() {
    TitledScreenLayer::didLoadFromSceneFile();
    setupLanguage();
}

void HelpLayer::onEnter() {
    TitledScreenLayer::onEnter();
    animateButtons();
    updateSoundButtonTogle(getBtnSound(), true);
    // The caption of the next button depends on who opened the help, so the texts are set again on
    // each visit.
    setupLanguage();
}

void HelpLayer::openLeadingTo(const char* next) {
    ZDShared* shared = ZDShared::getInstance();
    // Set before the scene opens, because entering it already reads this value for the caption.
    shared->setGoBackScreen(next);
    shared->openScene("Help");
}

bool HelpLayer::leadsToRun() { return ZDShared::getInstance()->getGoBackScreen() == kRunScene; }

void HelpLayer::touchNextButton(engine::Ref*) {
    ZDShared* shared = ZDShared::getInstance();
    if (!leadsToRun()) {
        shared->openScene(kCreditsScene);
        return;
    }
    shared->setCurrentLevel(1);
    shared->openScene(kRunScene);
}

void HelpLayer::setupLanguage() {
    setTranslatedText(getSceneTitle(), "HELP");
    setTranslatedText(getBtnBackTitle(), "BACK");
    setTranslatedText(getBtnNextTitle(), leadsToRun() ? "PLAY" : "CREDITS");
    setTranslatedText(getAvoidTitle(), "HELP_AVOID_TITLE");
    setTranslatedText(getAvoidText(), "HELP_AVOID_TEXT");
    setTranslatedText(getCollectTitle(), "HELP_COLLECT_TITLE");
    setTranslatedText(getCollectText(), "HELP_COLLECT_TEXT");
}
