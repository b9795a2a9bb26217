/*
 * Builds the database, then the settings and goods services on top of it, and lends both to the
 * core as raw pointers. The GameServices object owns all three, so it must outlive the core's use
 * of them.
 */
#include "host/shared/game_services.h"

#include "app/app_entry.h"
#include "engine/core/log.h"
#include "engine/core/native_files.h"
#include "engine/services/key_value_store.h"
#include "host/shared/game_database.h"

namespace host {

std::unique_ptr<GameServices> GameServices::start(const std::filesystem::path& dataFolder,
                                                  SqliteAppBridge::LinkOpener openLink, DatabaseJournal journal) {
    std::unique_ptr<GameServices> services(new GameServices());
    services->db_ = openGameDatabase(dataFolder, journal);
    if (services->db_) {
        services->app_ = SqliteAppBridge::create(*services->db_, openLink);
        services->goods_ = SqliteGoodsInventory::create(*services->db_);
    }
    // Covers both a database that did not open and one on which either service could not be
    // created.
    if (!services->app_ || !services->goods_) {
        engine::log("DATABASE: progress of this run will not be saved (no usable database in %s)",
                    engine::quotedPathForLog(engine::pathText(dataFolder)).c_str());
        // The services go before the database they were created on is replaced.
        services->goods_.reset();
        services->app_.reset();
        std::string error;
        services->db_ = SqliteDatabase::openInMemory(error);
        if (!services->db_) {
            engine::log("DATABASE: no database at all: %s", error.c_str());
            return nullptr;
        }
        services->app_ = SqliteAppBridge::create(*services->db_, openLink);
        services->goods_ = SqliteGoodsInventory::create(*services->db_);
        if (!services->app_ || !services->goods_) return nullptr;
    }
    engine::KeyValueStore::shared().open(engine::pathText(dataFolder / kKeyValueFileName));
    zd::installHostServices({services->app_.get(), services->goods_.get()});
    return services;
}

// The body runs before the members are destroyed, so the core gives up its pointers while they are
// still valid.
GameServices::~GameServices() {
    engine::KeyValueStore::shared().flush();
    zd::installHostServices({});
}

}  // namespace host
