#include "app/zd_shared.h"

#include "app/services/zd_custom_functions.h"
#include "app/zd_inventory.h"
#include "engine/services/key_value_store.h"
#include "model/zd_missions.h"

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
    setCashValue(ZDInventory::getCurrencyBalance(ZDInventory::kCoins).value);
    ZdCustomFunctions::getInstance()->registerDevice();
    setupScenes();
}

namespace {

// After a refused change the copy takes the inventory's balance again, so it never shows coins
// the inventory does not hold.
void resyncAfterFailure(const InventoryStatus& error, int& cashValue) {
    if (!error) return;
    if (InventoryResult<int> balance = ZDInventory::getCurrencyBalance(ZDInventory::kCoins); balance.ok()) {
        cashValue = balance.value;
    }
}

}  // namespace

void ZDShared::increaseCashValue(int amount) {
    mCashValue += amount;
    resyncAfterFailure(ZDInventory::addCurrencyAmount(ZDInventory::kCoins, amount), mCashValue);
}

void ZDShared::decreaseCashValue(int amount) {
    mCashValue -= amount;
    resyncAfterFailure(ZDInventory::removeCurrencyAmount(ZDInventory::kCoins, amount), mCashValue);
}

int ZDShared::getSettingsControlsID() { return ZdCustomFunctions::getInstance()->getIntegerForKey("SETTING_CONTROLS_ID"); }

void ZDShared::setSettingsControlsID(int id) {
    ZdCustomFunctions::getInstance()->setIntegerForKey("SETTING_CONTROLS_ID", id);
    engine::KeyValueStore::shared().flush();
}

int ZDShared::getGoodBalanceFromTag(int tag) { return ZDInventory::getGoodBalance(itemIdFromTag(tag)).value; }
