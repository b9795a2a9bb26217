/*
 * Applies the player's saved choices to the language, the sound switch and the shared state at
 * start-up. Language, difficulty and airplane come through the progress model, the sound switch
 * from the key-value store. A choice never made leaves the start value in place, so the caller
 * must set its defaults first.
 */
#include "app/zd_player_choices.h"

#include "app/zd_shared.h"
#include "data/zd_language.h"
#include "data/zd_sound.h"
#include "engine/core/log.h"
#include "engine/core/ref_ptr.h"
#include "engine/services/key_value_store.h"
#include "model/zd_airplanes.h"
#include "model/zd_progress.h"

namespace zd {
namespace {

void restoreSound() {
    ZDSound* sound = ZDSound::getInstance();
    const bool on = engine::KeyValueStore::shared().getBoolForKey(ZDSound::kSoundEnabledKey, true);
    // The sound object is changed through a toggle, so it is flipped only when its state differs
    // from the saved one; an unconditional call would invert a matching state.
    if (sound->isSoundEnabled() != on) sound->setSoundMuteUnMute();
}

void restoreAirplane(ZDShared& shared, ZDProgress& progress) {
    const int order = progress.chosenAirplane();
    if (order == 0) return;  // never chosen: the first airplane, in its first colour
    // The RefPtr keeps the catalogue alive while the airplane taken from it is in use below.
    const engine::RefPtr<ZDAirplanes> catalogue(ZDAirplanes::create());
    ZDAirplaneData* airplane = catalogue->getAirplaneByOrderID(order);
    // Returning here leaves both the airplane and the colour as the caller set them, so a saved
    // colour is not applied to a different airplane.
    if (airplane->getAirplaneID().empty() || airplane->isLocked()) {
        engine::log("SETTINGS: the airplane chosen last (%d) cannot be flown; airplane %d is", order,
                    shared.getAirplaneID());
        return;
    }
    shared.setAirplaneID(order);
    shared.selectedColorId = airplane->getChosenColorNumber();
}

}  // namespace

void restorePlayerChoices(ZDShared& shared) {
    ZDProgress progress;
    // 0 means no language has been picked, and the current one then stays.
    if (const int language = progress.language(); language != 0) {
        ZDLanguage::getInstance()->setCurrentLanguage(language);
    }
    shared.setSettingsDificultyID(progress.difficulty());
    restoreSound();
    restoreAirplane(shared, progress);
}

}  // namespace zd
