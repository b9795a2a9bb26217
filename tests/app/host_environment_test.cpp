#include "host_environment.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include "app/app_entry.h"
#include "app/zd_shared.h"
#include "engine/core/log.h"
#include "engine/services/file_access.h"
#include "host/game_database.h"

AppTestHost& appTestHost() {
    static AppTestHost host;
    return host;
}

ScopedServices::ScopedServices(host::AppBridge* app, host::GoodsInventory* goods) {
    zd::installHostServices({app, goods});
}

ScopedServices::~ScopedServices() {
    AppTestHost& h = appTestHost();
    zd::installHostServices({h.bridge.get(), h.goods.get()});
}

namespace {

class HostEnvironment : public testing::Environment {
public:
    void SetUp() override {
        AppTestHost& h = appTestHost();
        h.dataDir = std::filesystem::temp_directory_path() / ("zd_app_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(h.dataDir);
        h.database = host::openGameDatabase(h.dataDir);
        ASSERT_NE(h.database, nullptr);
        h.bridge = host::SqliteAppBridge::create(*h.database, [&h](const std::string& url) {
            h.openedLinks.push_back(url);
            return true;
        });
        h.goods = host::SqliteGoodsInventory::create(*h.database);
        ASSERT_NE(h.bridge, nullptr);
        ASSERT_NE(h.goods, nullptr);
        zd::installHostServices({h.bridge.get(), h.goods.get()});
        engine::FileAccess::shared().addSearchPath(ZD_TEST_DATA_DIR "/../assets");

        engine::setLogSink([&h](std::string_view line) { h.firstLaunchLog.emplace_back(line); });
        ZDShared::getInstance();
        engine::setLogSink(nullptr);
    }

    void TearDown() override {
        AppTestHost& h = appTestHost();
        zd::installHostServices({});
        h.goods.reset();
        h.bridge.reset();
        h.database.reset();
        std::filesystem::remove_all(h.dataDir);
    }
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new HostEnvironment);

}  // namespace
