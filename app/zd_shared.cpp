#include "app/zd_shared.h"

#include "app/services/zd_custom_functions.h"
#include "model/zd_goods.h"
#include "model/zd_missions.h"
#include "model/zd_progress.h"

ZDShared* ZDShared::instance_ = nullptr;

ZDShared* ZDShared::getInstance() {
    // The pointer is set before the set-up runs, so code reached from it finds the instance.
    if (!instance_) {
        instance_ = new ZDShared();
        instance_->init();
    }
    return instance_;
}

void ZDShared::destroyInstance() {
    releaseScenes();
    delete instance_;
    instance_ = nullptr;
}

void ZDShared::init() {
    deviceId.clear();
    selectedColorId = 0;
    ZDMissions::getInstance()->setup();
    updateScreenSettings();
    setupDatabaseIfFirstLaunch();
    setCurrentStoreType(1);
    setAirplaneID(1);
    ZdCustomFunctions::getInstance()->registerDevice();
    setupScenes();
}

int ZDShared::getCashValue() const { return ZDProgress().coins().value; }

void ZDShared::increaseCashValue(int amount) { ZDProgress().creditCoins(amount); }

void ZDShared::decreaseCashValue(int amount) { ZDProgress().spendCoins(amount); }

int ZDShared::getSettingsControlsID() { return ZDProgress().controlLayout(); }

void ZDShared::setSettingsControlsID(int id) { ZDProgress().setControlLayout(id); }

std::string ZDShared::itemIdFromTag(int tag) {
    const ZDGood* good = zd::goodWithTag(tag);
    return good ? std::string(good->id) : "";
}

int ZDShared::getGoodBalanceFromTag(int tag) { return ZDProgress().unitsOf(itemIdFromTag(tag)).value; }
