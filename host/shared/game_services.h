#pragma once
// The services the desktop host lends the core for one run: the settings and goods kept in the game
// database, and the engine's key-value file beside it. Installed in the core while alive.

#include <filesystem>
#include <memory>

#include "host/shared/game_database.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_database.h"
#include "host/shared/sqlite_goods_inventory.h"

namespace host {

inline constexpr const char* kKeyValueFileName = "key_values.txt";

class GameServices {
public:
    // When the data folder cannot hold the database, the run goes on with one in memory (logged).
    // nullptr only when not even that can be set up.
    static std::unique_ptr<GameServices> start(const std::filesystem::path& dataFolder,
                                               SqliteAppBridge::LinkOpener openLink,
                                               DatabaseJournal journal = DatabaseJournal::WriteAheadLog);
    // Flushes the key-value file and takes the services back from the core.
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

private:
    GameServices() = default;

    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<SqliteAppBridge> app_;
    std::unique_ptr<SqliteGoodsInventory> goods_;
};

}  // namespace host
