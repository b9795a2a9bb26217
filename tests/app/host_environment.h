#pragma once
// The host the app tests run against: the real database services in a temporary data folder of
// the running test, installed before the game's singleton is built for it (the test's first
// launch).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_database.h"
#include "host/shared/sqlite_goods_inventory.h"

struct AppTestHost {
    std::filesystem::path dataDir;
    std::unique_ptr<host::SqliteDatabase> database;
    std::unique_ptr<host::SqliteAppBridge> bridge;
    std::unique_ptr<host::SqliteGoodsInventory> goods;
    std::vector<std::string> openedLinks;
    // What the game logged while its singleton was built.
    std::vector<std::string> firstLaunchLog;
};

AppTestHost& appTestHost();

// Installs other services (or none) for the life of the object.
class ScopedServices {
public:
    ScopedServices(host::AppBridge* app, host::GoodsInventory* goods);
    ~ScopedServices();
};

