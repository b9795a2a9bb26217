/*
 * Forwards settings, usage logging, device registration and link opening to the host's bridge, and
 * turns a missing bridge or a failed call into a log line or a default value. Integer reads also
 * pass through the range table, so callers get a value within the key's range whatever was stored.
 * Nothing is cached here: each call goes back to the installed services.
 */
#include "app/services/zd_custom_functions.h"

#include "app/services/app_bridge.h"
#include "app/services/host_services.h"
#include "app/services/setting_ranges.h"
#include "engine/core/log.h"

namespace {

// Null until the host has installed its services, so callers test it before use.
host::AppBridge* bridge() { return zd::hostServices().app; }

// The lines the game has always logged for a settings call that failed.
void logReadFailure() { engine::logLine("GETINTJNI HAS EXCEPTION"); }
void logWriteFailure() { engine::logLine("SETINTJNI HAS EXCEPTION"); }

void logCallFailure(const char* call) { engine::log("%s HAS EXCEPTION", call); }

}  // namespace

engine::InstanceSlot<ZdCustomFunctions>& ZdCustomFunctions::instanceSlot() {
    static engine::InstanceSlot<ZdCustomFunctions> slot("ZdCustomFunctions");
    return slot;
}

ZdCustomFunctions* ZdCustomFunctions::getInstance() { return &instanceSlot().get(); }

int ZdCustomFunctions::getIntegerForKey(const std::string& key) {
    // No bridge and a failed host call both end up as nullopt, and so share the log line and the 0
    // below. That 0 skips the range table: SETTING_CONTROLS_ID, whose range starts at 1, still
    // reads 0 here.
    std::optional<int> value = bridge() ? bridge()->getInt(key) : std::nullopt;
    if (!value) {
        logReadFailure();
        return 0;
    }
    return zd::integerSettingRead(key, *value);
}

void ZdCustomFunctions::setIntegerForKey(const std::string& key, int value) {
    if (!bridge() || !bridge()->setInt(key, value)) logWriteFailure();
}

// Logs nothing itself; first-launch seeding relies on nullopt to avoid overwriting saved progress
// when the store cannot be read.
std::optional<std::string> ZdCustomFunctions::readStringForKey(const std::string& key) {
    return bridge() ? bridge()->getString(key) : std::nullopt;
}

std::string ZdCustomFunctions::getStringForKey(const std::string& key) {
    return readStringForKey(key).value_or("");
}

void ZdCustomFunctions::setStringForKey(const std::string& key, const std::string& value) {
    if (!bridge() || !bridge()->setString(key, value)) logWriteFailure();
}

bool ZdCustomFunctions::writeTogether(const std::function<void()>& writes) {
    // The pointer is held so that the batch begins and ends on the same bridge. Without one the
    // writes still run, and each setter logs its own failure.
    host::AppBridge* app = bridge();
    if (app) app->beginWriteBatch();
    writes();
    return !app || app->endWriteBatch();
}

void ZdCustomFunctions::logUsage(const std::string& event, const std::string& value, int, int) {
    if (!bridge() || !bridge()->logUsage(event, value)) logCallFailure("logUsage");
}

void ZdCustomFunctions::registerDevice() {
    if (!bridge() || !bridge()->registerDevice()) logCallFailure("registerDevice");
}

void ZdCustomFunctions::openURL(const std::string& url) {
    if (!bridge() || !bridge()->openURL(url)) logCallFailure("openURL");
}
