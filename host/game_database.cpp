#include "host/game_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace host {
namespace {

enum class FileState { Usable, Damaged, Unavailable };

// Only the two codes that speak of the file's content count as damage. Others, such as a locked
// file or a full disk, give Unavailable, so the file is not moved aside for a passing trouble.
FileState failureState(const SqliteDatabase& db) {
    const int code = db.lastFailureCode();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? FileState::Damaged : FileState::Unavailable;
}

// Sets the journal up and reads the whole file once.
FileState configureAndCheck(SqliteDatabase& db) {
    auto mode = db.prepare("PRAGMA journal_mode=WAL");
    if (mode.step() != SqliteStatement::Step::Row) return failureState(db);
    if (!db.execute("PRAGMA synchronous=FULL")) return failureState(db);
    auto check = db.prepare("PRAGMA quick_check");
    if (check.step() != SqliteStatement::Step::Row) return failureState(db);
    // quick_check gives a single row "ok", or rows of problems; the first is enough to judge by
    // and to log.
    const std::string verdict = check.columnText(0);
    if (verdict != "ok") {
        engine::log("DATABASE: check found \"%s\"", verdict.c_str());
        return FileState::Damaged;
    }
    return FileState::Usable;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Renames the file (and its journal files, which belong to it) to a free "*.corrupt-<time>" name.
bool moveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + timestamp();
    std::filesystem::path aside = base;
    // A rename would replace an existing file, so a taken name gets "-2", then "-3" and so on.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        engine::log("DATABASE: cannot move %s aside: %s", engine::quotedPathForLog(file.native()).c_str(),
                    ec.message().c_str());
        return false;
    }
    // SQLite finds these files by the database's name plus the suffix. Renaming them alike keeps
    // them paired with the old file and out of the fresh one's way.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path journal = file.string() + suffix;
        if (std::filesystem::exists(journal, ec)) std::filesystem::rename(journal, aside.string() + suffix, ec);
    }
    engine::log("DATABASE: %s could not be read; moved aside to %s, starting a fresh one", file.c_str(),
                aside.c_str());
    return true;
}

// The saved progress is the player's alone: the folder is 0700 and every file of the database
// 0600, whatever the umask. SQLite gives its -wal and -shm files the database file's mode, so a
// database made read-only by hand would otherwise leave read-only journals behind.
void makePrivate(const std::filesystem::path& dataFolder, const std::filesystem::path& file, bool folderIsNew) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that was already there keeps its mode.
    if (folderIsNew) fs::permissions(dataFolder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!fs::exists(file, ec)) {
        // Creates the file empty, which SQLite takes as a new database, so its mode is set before
        // any data is written. O_EXCL makes this create a file or do nothing.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path part = file.string() + suffix;
        if (!fs::exists(part, ec)) continue;
        fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        if (ec) {
            engine::log("DATABASE: cannot make %s private: %s", engine::quotedPathForLog(part.native()).c_str(),
                        ec.message().c_str());
        }
    }
}

}  // namespace

std::filesystem::path defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset, here and for HOME; with neither, the path is relative to
    // the working directory.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "zandrel";
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / "zandrel";
}

std::unique_ptr<SqliteDatabase> openGameDatabase(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    const bool folderIsNew = std::filesystem::create_directories(dataFolder, ec);
    if (ec) {
        engine::log("DATABASE: cannot create %s: %s", engine::quotedPathForLog(dataFolder.native()).c_str(),
                    ec.message().c_str());
        return nullptr;
    }
    const std::filesystem::path file = dataFolder / kGameDatabaseFileName;

    // The first pass takes the file as found, the second the fresh one that replaces it after
    // moveAside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        makePrivate(dataFolder, file, folderIsNew && attempt == 0);
        std::string error;
        auto db = SqliteDatabase::open(file, error);
        if (!db) {
            engine::log("DATABASE: cannot open %s: %s", engine::quotedPathForLog(file.native()).c_str(), error.c_str());
            return nullptr;
        }
        db->setLogFailures(false);  // a damaged file gets one line, below
        const FileState state = configureAndCheck(*db);
        db->setLogFailures(true);
        if (state == FileState::Usable) return db;
        // Read while the connection still exists, for the log line below.
        const int failure = db->lastFailureCode();
        db.reset();  // closed before the file is renamed
        if (state == FileState::Unavailable) {
            engine::log("DATABASE: cannot use %s: %s", engine::quotedPathForLog(file.native()).c_str(),
                        sqlite3_errstr(failure));
            return nullptr;
        }
        if (attempt > 0) {
            engine::log("DATABASE: a fresh %s cannot be used either", engine::quotedPathForLog(file.native()).c_str());
            return nullptr;
        }
        if (!moveAside(file)) return nullptr;
    }
    return nullptr;
}

}  // namespace host
