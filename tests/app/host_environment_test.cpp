#include "host_environment.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app_entry.h"
#include "app/zd_shared.h"
#include "engine/services/file_access.h"
#include "host/shared/game_database.h"
#include "tests/support/fresh_game_root.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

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

// Every test starts as a first launch: a game root of its own (an empty scene class registry, a
// ZDShared started afresh, its start-up log kept for the test), its own data folder and database.
// Nothing one test writes is seen by the next, in whatever order they run.
class FreshHostPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        root_ = std::make_unique<zdtest::FreshGameRoot>();
        AppTestHost& h = appTestHost();
        h = AppTestHost{};
        scratch_ = std::make_unique<zdtest::ScratchDir>();
        h.dataDir = scratch_->path();
        h.database = host::openGameDatabase(h.dataDir);
        if (!h.database) {
            ADD_FAILURE() << "no test database in " << h.dataDir;
            return;
        }
        h.bridge = host::SqliteAppBridge::create(*h.database, [&h](const std::string& url) {
            h.openedLinks.push_back(url);
            return true;
        });
        h.goods = host::SqliteGoodsInventory::create(*h.database);
        if (!h.bridge || !h.goods) ADD_FAILURE() << "no test services";
        zd::installHostServices({h.bridge.get(), h.goods.get()});
        engine::FileAccess::shared().addSearchPath(ZD_TEST_DATA_DIR "/../assets");

        zdtest::LogCapture log;
        ZDShared::getInstance();
        h.firstLaunchLog = log.lines;
    }

    void OnTestEnd(const testing::TestInfo&) override {
        root_.reset();  // before the services it was lent
        appTestHost() = AppTestHost{};
        scratch_.reset();
    }

private:
    std::unique_ptr<zdtest::FreshGameRoot> root_;
    std::unique_ptr<zdtest::ScratchDir> scratch_;
};

[[maybe_unused]] const bool listenerInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHostPerTest);
    return true;
}();

}  // namespace
