#pragma once
// The one database file that keeps the player's settings, coins and goods: "zandrel.db" in the data
// folder. A file that SQLite cannot read is moved aside (never deleted) and a fresh one is started.

#include <filesystem>
#include <memory>

#include "host/sqlite_database.h"

namespace host {

inline constexpr const char* kGameDatabaseFileName = "zandrel.db";

// The data folder: $XDG_DATA_HOME/zandrel, else ~/.local/share/zandrel.
std::filesystem::path defaultDataFolder();

// Creates the folder when needed, opens the file in WAL mode with full syncs and checks it.
// nullptr when no usable file can be had there (the reason is logged).
std::unique_ptr<SqliteDatabase> openGameDatabase(const std::filesystem::path& dataFolder);

}  // namespace host
