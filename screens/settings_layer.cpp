/*
 * Runs a screen of three stepping settings. The scene loader hands named nodes to assignVars,
 * didLoadFromSceneFile notes where the rows belong, and each onEnter slides them in and sets the
 * texts. A touch on a row's button computes the next value with nextValue, hands it to its owner
 * and calls setupLanguage, which reads the values back from their owners; this class keeps no copy
 * of them.
 */
#include "screens/settings_layer.h"

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "engine/core/log.h"
#include "model/zd_progress.h"
#include "scenes/label_texts.h"
#include "scenes/scene_class_registry.h"

namespace {

// Built on the first call and shared by every instance. The keys must match the layout file's
// member names exactly; a name not listed here goes on to the base class in assignVars.
const ScreenMemberTable<SettingsLayer>& memberTable() {
    static const ScreenMemberTable<SettingsLayer> table = [] {
        ScreenMemberTable<SettingsLayer> t;
        t.add("bgSetting1", &SettingsLayer::setBgSetting1)
            .add("bgSetting2", &SettingsLayer::setBgSetting2)
            .add("bgSetting3", &SettingsLayer::setBgSetting3)
            .add("btnSetting1", &SettingsLayer::setBtnSetting1)
            .add("btnSetting2", &SettingsLayer::setBtnSetting2)
            .add("btnSetting3", &SettingsLayer::setBtnSetting3)
            .add("setting1Title", &SettingsLayer::setSetting1Title)
            .add("setting2Title", &SettingsLayer::setSetting2Title)
            .add("setting3Title", &SettingsLayer::setSetting3Title)
            .add("setting1Value", &SettingsLayer::setSetting1Value)
            .add("setting2Value", &SettingsLayer::setSetting2Value)
            .add("setting3Value", &SettingsLayer::setSetting3Value);
        return t;
    }();
    return table;
}

}  // namespace

void SettingsLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<SettingsLayer>(kClassName);
    // The class is spelled out for these two because the handlers are inherited: the address of an
    // inherited method has the base class's pointer type, so deduction would pick the base. The
    // three below are declared here and deduce correctly.
    registry->addSelector<SettingsLayer>("SettingsLayer::touchBackButton:", &SettingsLayer::touchBackButton);
    registry->addSelector<SettingsLayer>("SettingsLayer::touchSoundButton:", &SettingsLayer::touchSoundButton);
    registry->addSelector("SettingsLayer::touchSetting1Button:", &SettingsLayer::touchSetting1Button);
    registry->addSelector("SettingsLayer::touchSetting2Button:", &SettingsLayer::touchSetting2Button);
    registry->addSelector("SettingsLayer::touchSetting3Button:", &SettingsLayer::touchSetting3Button);
}

// Any id outside the range restarts at 1: with count 3, 2 gives 3, while 3, 0 and -1 all give 1.
int SettingsLayer::nextValue(int id, int count) { return id >= 1 && id < count ? id + 1 : 1; }

int SettingsLayer::shownDifficulty(int id) { return id >= 1 && id <= kDifficulties ? id : kDefaultDifficulty; }

bool SettingsLayer::assignVars(engine::Node* node, const std::string& name) {
    if (!memberTable().assign(*this, node, name)) TitledScreenLayer::assignVars(node, name);
    return true;
}

// animateRows moves these sprites on every entry, so their layout places are noted once, at load.
void SettingsLayer::didLoadFromSceneFile() {
    TitledScreenLayer::didLoadFromSceneFile();
    for (engine::Node* node : {getBgSetting1(), getBgSetting2(), getBgSetting3()}) keepLayoutPosition(node);
}

void SettingsLayer::onEnter() {
    TitledScreenLayer::onEnter();
    animateButtons();
    animateRows();
    updateSoundButtonTogle(getBtnSound(), true);
    setupLanguage();
    startTurningBackground();
}

void SettingsLayer::animateRows() {
    engine::Sprite* rows[] = {getBgSetting1(), getBgSetting2(), getBgSetting3()};
    for (int i = 0; i < 3; ++i) {
        if (!rows[i]) continue;
        // Each row starts its own width to the left, so wider rows travel further; the durations
        // differ by row.
        animateSprite(rows[i], kRowSlideSeconds[i], -rows[i]->getContentSize().width, 0);
    }
}

// --- the three steps --------------------------------------------------------------------------

void SettingsLayer::touchSetting1Button(engine::Ref*) {
    engine::log("TOUCH-Setting1-BUTTON");
    ZDShared* shared = ZDShared::getInstance();
    // Stepping starts from the shown value, not the stored one: a stored 0 shows as 2, so the
    // first touch gives 3. Stepping from the raw 0 would give 1.
    const int id = nextValue(shownDifficulty(shared->getSettingsDificultyID()), kDifficulties);
    ZDProgress().setDifficulty(id);
    shared->setSettingsDificultyID(id);
    setupLanguage();
}

void SettingsLayer::touchSetting2Button(engine::Ref*) {
    engine::log("TOUCH-Setting2-BUTTON");
    ZDLanguage* language = ZDLanguage::getInstance();
    const int id = nextValue(language->getCurrentLanguage(), kLanguages);
    ZDProgress().setLanguage(id);
    // Must come before setupLanguage, which builds the value's key from the current language and
    // translates every label.
    language->setCurrentLanguage(id);
    setupLanguage();
}

void SettingsLayer::touchSetting3Button(engine::Ref*) {
    engine::log("TOUCH-Setting3-BUTTON");
    ZDShared::setSettingsControlsID(nextValue(ZDShared::getSettingsControlsID(), kControlLayouts));
    setupLanguage();
}

// --- texts ------------------------------------------------------------------------------------

void SettingsLayer::setupLanguage() {
    // Value captions are looked up by numbered keys, so a stored difficulty of 0 reads
    // "SETTING1_VALUE_2". A new value needs a text under its number.
    const std::string difficulty =
        "SETTING1_VALUE_" + std::to_string(shownDifficulty(ZDShared::getInstance()->getSettingsDificultyID()));
    const std::string language = "SETTING2_VALUE_" + std::to_string(ZDLanguage::getInstance()->getCurrentLanguage());
    const std::string controls = "SETTING3_VALUE_" + std::to_string(ZDShared::getSettingsControlsID());
    setTranslatedText(getSceneTitle(), "SETTINGS");
    setTranslatedText(getBtnBackTitle(), "BACK");
    setTranslatedText(getSetting1Title(), "SETTING1_TITLE");
    setTranslatedText(getSetting2Title(), "SETTING2_TITLE");
    setTranslatedText(getSetting3Title(), "SETTING3_TITLE");
    setTranslatedText(getSetting1Value(), difficulty);
    setTranslatedText(getSetting2Value(), language);
    setTranslatedText(getSetting3Value(), controls);
}
