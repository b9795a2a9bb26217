#include "host_environment.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/app_entry.h"
#include "app/zd_shared.h"
#include "engine/core/ref.h"
#include "engine/services/file_access.h"
#include "host/shared/game_database.h"
#include "scenes/scene_class_registry.h"
#include "tests/support/fresh_singletons.h"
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

// Every test starts as a first launch: its own data folder and database, fresh singletons, an
// empty scene class registry, and a ZDShared built afresh (its start-up log kept for the test).
// Nothing one test writes is seen by the next, in whatever order they run.
class FreshHostPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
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
        savedRoots_ = engine::FileAccess::shared().searchPaths();
        engine::FileAccess::shared().addSearchPath(ZD_TEST_DATA_DIR "/../assets");

        zdtest::resetSingletons();
        zdtest::LogCapture log;
        ZDShared::getInstance();
        h.firstLaunchLog = log.lines;
    }

    void OnTestEnd(const testing::TestInfo&) override {
        AppTestHost& h = appTestHost();
        ZDShared::destroyInstance();
        SceneClassRegistry::getInstance()->reset();
        zdtest::resetSingletons();
        engine::FileAccess::shared().setSearchPaths(savedRoots_);
        zd::installHostServices({});
        engine::AutoreleasePool::shared().drain();
        h = AppTestHost{};
        scratch_.reset();
    }

private:
    std::unique_ptr<zdtest::ScratchDir> scratch_;
    std::vector<std::string> savedRoots_;
};

[[maybe_unused]] const bool listenerInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHostPerTest);
    return true;
}();

}  // namespace
