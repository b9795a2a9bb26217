/*
 * Keeps one mission's progress in the settings store and words its goal in the current language.
 * The id decides the store key, so setMissionID has to run before progress is read or written.
 * valueCollected_ is a copy of the last value read or stored, and the store stays the authority.
 */
#include "model/zd_mission.h"

#include "app/services/zd_custom_functions.h"
#include "data/zd_language.h"
#include "engine/core/log.h"
#include "engine/core/number_conversions.h"
#include "engine/services/key_value_store.h"
#include "model/zd_key_lists.h"

namespace {

std::string valueKeyFor(int missionId) { return zd::getKeyNameFor("MISSION_VALUE_", missionId); }

}  // namespace

ZDMission* ZDMission::create() { return engine::createAutoreleased<ZDMission>(); }

void ZDMission::setMissionID(int id) {
    missionId_ = id;
    valueKey_ = valueKeyFor(id);
}

int ZDMission::getMissionValueCollected() {
    valueCollected_ = ZdCustomFunctions::getInstance()->getIntegerForKey(valueKey_);
    return valueCollected_;
}

void ZDMission::setMissionValueCollected(int value) {
    ZdCustomFunctions::getInstance()->setIntegerForKey(valueKey_, value);
    engine::KeyValueStore::shared().flush();
    valueCollected_ = value;
}

void ZDMission::addValue(int amount) {
    // With 1100 stored and a target of 1200, adding 150 stores 1250. The setter also updates
    // valueCollected_, which the completion test below reads.
    setMissionValueCollected(engine::saturatingAdd(getMissionValueCollected(), amount));
    if (valueCollected_ >= mMissionValue) setMissionCompleted(true);
}

std::string ZDMission::getMissionText() const {
    const ZDLanguage* language = ZDLanguage::getInstance();
    std::string text = language->translateTo(mMissionPrefix) + " " + std::to_string(mMissionValue) + " " +
                       language->translateTo(mMissionSufix);
    // No space is put in before this part, so any gap has to come from its translation.
    if (mMissionIsOneRun) text += language->translateTo("IN_ONE_RUN");
    return text;
}

std::string ZDMission::getMissionValueKey() const {
    std::string key = valueKeyFor(missionId_);
    engine::log("missionID:%i", missionId_);
    engine::log("STR:%s", key.c_str());
    return key;
}
