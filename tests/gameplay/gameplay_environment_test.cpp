// The process-wide set-up of the gameplay tests: the generated resources, an in-memory settings
// store, the real goods inventory over a database in a scratch folder, the game's singleton and
// the one HUD every run borrows.
#include <gtest/gtest.h>

#include <memory>

#include "app/services/host_services.h"
#include "app/zd_shared.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/services/file_access.h"
#include "gameplay_fixture.h"
#include "host/shared/game_database.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "hud/zd_game_layer.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace gameplaytest {

namespace {

struct Services {
    zdtest::ScratchDir dataDir;
    std::unique_ptr<host::SqliteDatabase> database;
    std::unique_ptr<host::SqliteGoodsInventory> goods;
    MemoryAppBridge settings;
};

std::unique_ptr<Services>& services() {
    static std::unique_ptr<Services> instance;
    return instance;
}

class GamePlayEnvironment : public testing::Environment {
public:
    void SetUp() override {
        services() = std::make_unique<Services>();
        Services& s = *services();
        s.database = host::openGameDatabase(s.dataDir.path());
        ASSERT_NE(s.database, nullptr);
        s.goods = host::SqliteGoodsInventory::create(*s.database);
        ASSERT_NE(s.goods, nullptr);
        zd::installHostServices({&s.settings, s.goods.get()});
        engine::FileAccess::shared().addSearchPath(ZD_RESOURCES_DIR);
        engine::FileAccess::shared().addSearchPath(ZD_TEST_DATA_DIR "/../assets");
        // The first launch logs its seeding and the screens it finds no layout for.
        const zdtest::LogCapture quiet;
        ZDShared::getInstance();
        ZDGameLayer* hud = ZDGameLayer::create();
        hud->setup();
        ZDShared::keepGameButtonsLayer(hud);  // the game keeps its HUD for the whole process
    }

    void TearDown() override {
        ZDShared::keepGameButtonsLayer(nullptr);
        zd::installHostServices({});
        services().reset();
        // A run of only the tests that never draw a frame leaves the HUD's set-up in the pool.
        engine::AutoreleasePool::shared().drain();
    }
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new GamePlayEnvironment);

}  // namespace

void setGoodBalance(int tag, int balance) {
    host::GoodsInventory& goods = *services()->goods;
    const std::string id = ZDShared::itemIdFromTag(tag);
    const int now = goods.getGoodBalance(id).value;
    if (balance > now) goods.addGoodAmount(id, balance - now);
    if (balance < now) goods.removeGoodAmount(id, now - balance);
}

int goodBalance(int tag) { return services()->goods->getGoodBalance(ZDShared::itemIdFromTag(tag)).value; }

}  // namespace gameplaytest
