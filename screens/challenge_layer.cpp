/*
 * Ties the challenge screen's nodes, touch callbacks and texts together. setupSceneFile registers
 * the class and callback names, assignVars stores the layout's named nodes, and
 * didLoadFromSceneFile writes the texts once the tree is complete. onEnter writes them again, so a
 * new best score shows on each visit.
 */
#include "screens/challenge_layer.h"

#include "app/zd_shared.h"
#include "model/zd_progress.h"
#include "scenes/label_texts.h"
#include "scenes/scene_class_registry.h"

namespace {

const ScreenMemberTable<ChallengeLayer>& memberTable() {
    static const ScreenMemberTable<ChallengeLayer> table = [] {
        ScreenMemberTable<ChallengeLayer> t;
        t.add("bestScoreTitle", &ChallengeLayer::setBestScoreTitle)
            .add("bestScoreValue", &ChallengeLayer::setBestScoreValue);
        return t;
    }();
    return table;
}

}  // namespace

void ChallengeLayer::setupSceneFile() {
    SceneClassRegistry* registry = SceneClassRegistry::getInstance();
    registry->addNewClass<ChallengeLayer>(kClassName);
    // The class is spelled out because a pointer to an inherited method has the base's type, from
    // which ChallengeLayer could not be deduced.
    registry->addSelector<ChallengeLayer>("ChallengeLayer::touchBackButton:", &ChallengeLayer::touchBackButton);
    registry->addSelector("ChallengeLayer::touchNextButton:", &ChallengeLayer::touchNextButton);
    registry->addSelector<ChallengeLayer>("ChallengeLayer::touchSoundButton:", &ChallengeLayer::touchSoundButton);
}

bool ChallengeLayer::assignVars(engine::Node* node, const std::string& name) {
    // Names this table lacks go on to the base. The result is true either way, so it does not tell
    // whether a member took the node.
    if (!memberTable().assign(*this, node, name)) TitledScreenLayer::assignVars(node, name);
    return true;
}

void ChallengeLayer::didLoadFromSceneFile() {
    TitledScreenLayer::didLoadFromSceneFile();
    setupLanguage();
}

void ChallengeLayer::onEnter() {
    TitledScreenLayer::onEnter();
    animateButtons();
    updateSoundButtonTogle(getBtnSound(), true);
    setupLanguage();
}

void ChallengeLayer::touchNextButton(engine::Ref*) { ZDShared::getInstance()->openScene("Credits"); }

void ChallengeLayer::setupLanguage() {
    setTranslatedText(getSceneTitle(), "CHALLENGE");
    setTranslatedText(getBtnBackTitle(), "BACK");
    setTranslatedText(getBtnNextTitle(), "CREDITS");
    setTranslatedText(getBestScoreTitle(), "BEST_SCORE");
    if (getBestScoreValue()) {
        getBestScoreValue()->setString(std::to_string(ZDProgress().bestScore()));
    }
}
