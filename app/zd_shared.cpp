/*
 * Starts the game's shared state on first use and gives the screens short calls for coins,
 * controls and goods. Start-up fills the state and then sets up the scenes. The coin, control and
 * goods calls hold no copy of their own: each goes to the player's progress through a temporary
 * ZDProgress.
 */
#include "app/zd_shared.h"

#include "app/services/zd_custom_functions.h"
#include "app/zd_player_choices.h"
#include "model/zd_goods.h"
#include "model/zd_missions.h"
#include "model/zd_progress.h"

engine::InstanceSlot<ZDShared>& ZDShared::instanceSlot() {
    static engine::InstanceSlot<ZDShared> slot("ZDShared");
    return slot;
}

ZDShared* ZDShared::getInstance() {
    return &engine::startedOnFirstUse(instanceSlot(), &ZDShared::started_, &ZDShared::init);
}

void ZDShared::init() {
    initState();
    setupScenes();
}

void ZDShared::initState() {
    deviceId.clear();
    selectedColorId = 0;
    // Order matters from here on: first-launch seeding draws missions, so they are set up before
    // it, and the saved choices are restored after both the seeding and the default airplane,
    // which they may replace.
    ZDMissions::getInstance()->setup();
    updateScreenSettings();
    setupDatabaseIfFirstLaunch();
    setCurrentStoreType(1);
    setAirplaneID(1);
    zd::restorePlayerChoices(*this);
    ZdCustomFunctions::getInstance()->registerDevice();
}

int ZDShared::getCashValue() const { return ZDProgress().coins().value; }

void ZDShared::increaseCashValue(int amount) { ZDProgress().creditCoins(amount); }

void ZDShared::decreaseCashValue(int amount) { ZDProgress().spendCoins(amount); }

int ZDShared::getSettingsControlsID() { return ZDProgress().controlLayout(); }

void ZDShared::setSettingsControlsID(int id) { ZDProgress().setControlLayout(id); }

// An unknown tag gives an empty id, which the balance lookup below passes on as it is.
std::string ZDShared::itemIdFromTag(int tag) {
    const ZDGood* good = zd::goodWithTag(tag);
    return good ? std::string(good->id) : "";
}

int ZDShared::getGoodBalanceFromTag(int tag) { return ZDProgress().unitsOf(itemIdFromTag(tag)).value; }
