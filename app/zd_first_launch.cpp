// Seeding of the settings stores on the first start of the game.
#include "app/services/zd_custom_functions.h"
#include "app/zd_shared.h"
#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "model/zd_missions.h"

void ZDShared::setupDatabaseIfFirstLaunch() {
    std::optional<std::string> firstLaunch = ZdCustomFunctions::getInstance()->readStringForKey("FIRST_LAUNCH");
    engine::log("FIRST_LAUNCH_VALUE:%s", firstLaunch.value_or("").c_str());
    if (!firstLaunch) {
        // Seeding now would overwrite the player's saved progress with first-launch values.
        engine::logLine("FIRST_LAUNCH could not be read: the saved settings are kept");
        return;
    }
    if (firstLaunch->empty()) {
        setupInitialDatabase();
    } else {
        engine::logLine("didn't setupInitialDatabase();");
    }
}

void ZDShared::setupInitialDatabase() {
    engine::logLine("setupInitialDatabase()");
    ZdCustomFunctions* settings = ZdCustomFunctions::getInstance();
    engine::KeyValueStore& store = engine::KeyValueStore::shared();

    // One batch: the first start stores its settings in one step, and a start cut short stores
    // none of them, so the next one seeds again instead of finding half a player.
    settings->writeTogether([&] {
        deviceId = settings->getNewDeviceUDID();
        settings->setStringForKey("DEVICE_UDID", deviceId);

        store.setBoolForKey("HAS_ENABLED_GAMECENTER", false);
        store.setBoolForKey("HAS_PUBLISHED_FACEBOOK", false);

        settings->setStringForKey("AIRPLANE_LOCKED", "0,1,1,1,1,1,1,1,1");
        settings->setStringForKey("AIRPLANE_COLORS", "1,1,1,1,1,1,1,1,1");

        for (int origami = 1; origami <= 7; ++origami) settings->setIntegerForKey(getKeyNameFor("AIRPLANE_ORIGAMI_QTD_", origami), 0);
        settings->setIntegerForKey("SETTING_CONTROLS_ID", 1);
        settings->setIntegerForKey("BEST_SCORE", 0);
        settings->setIntegerForKey("MISSIONS_LEVEL", 1);

        // Marked seeded only once the missions are drawn: a start cut short before that seeds again.
        ZDMissions::getInstance()->sortNewMissionsForLevel();
        settings->setStringForKey("FIRST_LAUNCH", "false");
    });

    store.flush();
}
