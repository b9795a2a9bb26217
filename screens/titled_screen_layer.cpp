/*
 * Gives several screens their shared members, entrance slide, sound and back callbacks, and
 * turning background. Loading assigns the members by name and then records where the sliding nodes
 * stand; animateButtons puts them back there before it starts the slides. A derived screen calls
 * animateButtons and startTurningBackground itself, as nothing here does so on entry.
 */
#include "screens/titled_screen_layer.h"

#include <initializer_list>

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "scenes/label_texts.h"

namespace {

constexpr int kBackgroundTurnTag = 0x7A11;

// One table serves every derived screen, because it stores setters and no nodes.
const ScreenMemberTable<TitledScreenLayer>& memberTable() {
    static const ScreenMemberTable<TitledScreenLayer> table = [] {
        ScreenMemberTable<TitledScreenLayer> t;
        t.add("logoBgRotating", &TitledScreenLayer::setLogoBgRotating)
            .add("bgSceneTitle", &TitledScreenLayer::setBgSceneTitle)
            .add("sceneTitle", &TitledScreenLayer::setSceneTitle)
            .add("btnBackTitle", &TitledScreenLayer::setBtnBackTitle)
            .add("btnBack", &TitledScreenLayer::setBtnBack)
            .add("btnSound", &TitledScreenLayer::setBtnSound)
            .add("btnNext", &TitledScreenLayer::setBtnNext)
            .add("btnNextTitle", &TitledScreenLayer::setBtnNextTitle);
        return t;
    }();
    return table;
}

}  // namespace

bool TitledScreenLayer::assignVars(engine::Node* node, const std::string& name) {
    memberTable().assign(*this, node, name);
    return true;
}

void TitledScreenLayer::didLoadFromSceneFile() {
    SceneLayer::didLoadFromSceneFile();
    // Positions are recorded here, after the base class has finished loading and before any slide
    // can move a node. The background is left out because it only turns.
    for (engine::Node* node : std::initializer_list<engine::Node*>{getBgSceneTitle(), getSceneTitle(), getBtnBack(),
                                                                   getBtnBackTitle(), getBtnNext(), getBtnNextTitle(),
                                                                   getBtnSound()}) {
        keepLayoutPosition(node);
    }
}

void TitledScreenLayer::keepLayoutPosition(engine::Node* node) { layoutPositions_.keep(node); }

void TitledScreenLayer::touchBackButton(engine::Ref*) { ZDShared::getInstance()->openScene("Home"); }

void TitledScreenLayer::touchSoundButton(engine::Ref*) {
    engine::log("TOUCH-SOUND-BUTTON");
    updateSoundButtonTogle(getBtnSound(), false);
    ZDSound::getInstance()->setSoundMuteUnMute();
}

void TitledScreenLayer::animateButtons() {
    // Must come before the slides: they are given distances, not positions, so a node left halfway
    // would end up in the wrong place.
    layoutPositions_.restore();
    animateMenuItem(getBtnSound(), kEntranceSeconds, 0, -kEntranceDistance);
    animateMenuItemWithTitle(getBtnBack(), getBtnBackTitle(), kEntranceSeconds, 0, -kEntranceDistance);
    animateMenuItemWithTitle(getBtnNext(), getBtnNextTitle(), kEntranceSeconds, 0, -kEntranceDistance);
    animateSprite(getBgSceneTitle(), kEntranceSeconds, 0, kEntranceDistance);
    animateNode(getSceneTitle(), kEntranceSeconds, 0, kEntranceDistance);
}

void TitledScreenLayer::startTurningBackground() {
    // The timer first fires after a full interval, so the first turn is started by hand.
    rotateBackground();
    schedule(engine::scheduleSelector(&TitledScreenLayer::turnBackground), kBackgroundTurnSeconds);
}

void TitledScreenLayer::turnBackground(float) { rotateBackground(); }

void TitledScreenLayer::rotateBackground() {
    engine::Sprite* background = getLogoBgRotating();
    if (!background) return;
    // The turn of the last minute ends as this one starts; two at once would fight.
    background->stopActionByTag(kBackgroundTurnTag);
    // Half a turn in 60 s is 3 degrees a second; starting from 0 the targets are 180, then 360.
    engine::Action* turn =
        engine::RotateTo::create(kBackgroundTurnSeconds, background->getRotation() + kBackgroundTurnDegrees);
    turn->setTag(kBackgroundTurnTag);
    background->runAction(turn);
}
