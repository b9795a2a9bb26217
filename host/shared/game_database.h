#pragma once
// The one database file that keeps the player's settings, coins and goods: "zandrel.db" in the data
// folder. A file that SQLite cannot read is moved aside (never deleted) and a fresh one is started.
// The folder may be a symbolic link; the database's own files may not: when the file or one of its
// journals is a link (or anything but a regular file), nothing is opened, followed or changed.

#include <filesystem>
#include <memory>

#include "host/shared/sqlite_database.h"

namespace host {

inline constexpr const char* kGameDatabaseFileName = "zandrel.db";

// The data folder: $XDG_DATA_HOME/zandrel, else ~/.local/share/zandrel.
std::filesystem::path defaultDataFolder();

// Where SQLite keeps a transaction until it is whole: a write-ahead log beside the file, or a
// rollback journal, for a file system without the shared memory the log's index lives in (the
// browser's).
enum class DatabaseJournal { WriteAheadLog, RollbackJournal };

// Creates the folder when needed, opens the file with `journal` and full syncs and checks it.
// nullptr when no usable file can be had there (the reason is logged).
std::unique_ptr<SqliteDatabase> openGameDatabase(const std::filesystem::path& dataFolder,
                                                 DatabaseJournal journal = DatabaseJournal::WriteAheadLog);

}  // namespace host
