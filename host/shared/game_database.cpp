#include "host/shared/game_database.h"

#include <SDL.h>
#include <sqlite3.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/native_files.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// SQLite keeps a database in its file and in these beside it: the write-ahead log, the log's
// index and the rollback journal of a file not yet in WAL mode. They belong to the file.
constexpr std::array<const char*, 3> kJournalSuffixes = {"-wal", "-shm", "-journal"};

// `path` with `suffix` added to its last part; no narrow-text detour, so any name survives.
fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path named = path;
    named += engine::pathFromText(suffix);
    return named;
}

std::vector<fs::path> fileAndJournals(const fs::path& file) {
    std::vector<fs::path> parts = {file};
    for (const char* suffix : kJournalSuffixes) parts.push_back(withSuffix(file, suffix));
    return parts;
}

bool isPresent(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The database's files are the folder's own: a symbolic link among them would lead the player's
// progress (and the modes set below) to a file elsewhere, and a FIFO would hold the open for good.
// Logs the first that is not a regular file. One that cannot be looked at is left to SQLite to report.
bool filesAreTheFoldersOwn(const fs::path& file) {
    for (const fs::path& part : fileAndJournals(file)) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(part, ec);
        if (ec || !fs::exists(status) || fs::is_regular_file(status)) continue;
        engine::log(fs::is_symlink(status) ? "DATABASE: %s is a symbolic link, which is not followed"
                                           : "DATABASE: %s is not a regular file",
                    engine::quotedPathForLog(engine::pathText(part)).c_str());
        return false;
    }
    return true;
}

enum class FileState { Usable, Damaged, Unavailable };

FileState failureState(const SqliteDatabase& db) {
    const int code = db.lastFailureCode();
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? FileState::Damaged : FileState::Unavailable;
}

// The rollback journal is deleted when its transaction is committed, so between transactions the
// folder holds the database file alone.
const char* journalModeStatement(DatabaseJournal journal) {
    switch (journal) {
        case DatabaseJournal::WriteAheadLog: return "PRAGMA journal_mode=WAL";
        case DatabaseJournal::RollbackJournal: break;
    }
    return "PRAGMA journal_mode=DELETE";
}

// Sets the journal up and reads the whole file once.
FileState configureAndCheck(SqliteDatabase& db, DatabaseJournal journal) {
    auto mode = db.prepare(journalModeStatement(journal));
    if (mode.step() != SqliteStatement::Step::Row) return failureState(db);
    if (!db.execute("PRAGMA synchronous=FULL")) return failureState(db);
    auto check = db.prepare("PRAGMA quick_check");
    if (check.step() != SqliteStatement::Step::Row) return failureState(db);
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
#ifdef _WIN32
    localtime_s(&parts, &now);
#else
    localtime_r(&now, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Renames the file (and its journal files, which belong to it) to a free "*.corrupt-<time>" name.
bool moveAside(const fs::path& file) {
    const fs::path base = withSuffix(file, ".corrupt-" + timestamp());
    fs::path aside = base;
    for (int n = 2; isPresent(aside); ++n) aside = withSuffix(base, "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        engine::log("DATABASE: cannot move %s aside: %s", engine::quotedPathForLog(engine::pathText(file)).c_str(),
                    ec.message().c_str());
        return false;
    }
    for (const char* suffix : kJournalSuffixes) {
        const fs::path journal = withSuffix(file, suffix);
        if (isPresent(journal)) fs::rename(journal, withSuffix(aside, suffix), ec);
    }
    engine::log("DATABASE: %s could not be read; moved aside to %s, starting a fresh one",
                engine::quotedPathForLog(engine::pathText(file)).c_str(),
                engine::quotedPathForLog(engine::pathText(aside)).c_str());
    return true;
}

#ifdef _WIN32
// Windows has no owner-only modes: the per-user folder the data is kept in (under %APPDATA%) is the
// player's alone through its access list, which files made in it take on.
void makePrivate(const fs::path&, const fs::path&, bool) {}
#else
// The saved progress is the player's alone: the folder is 0700 and every file of the database
// 0600, whatever the umask. SQLite gives its -wal and -shm files the database file's mode, so a
// database made read-only by hand would otherwise leave read-only journals behind. No mode is
// set through a link: one that appears meanwhile is left as it is.
void makePrivate(const fs::path& dataFolder, const fs::path& file, bool folderIsNew) {
    std::error_code ec;
    if (folderIsNew) fs::permissions(dataFolder, fs::perms::owner_all, fs::perm_options::replace, ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);  // O_EXCL: never through a link
    if (fd >= 0) ::close(fd);
    for (const fs::path& part : fileAndJournals(file)) {
        const int changed = ::fchmodat(AT_FDCWD, part.c_str(), S_IRUSR | S_IWUSR, AT_SYMLINK_NOFOLLOW);
        if (changed == 0 || errno == ENOENT) continue;
        engine::log("DATABASE: cannot make %s private: %s", engine::quotedPathForLog(engine::pathText(part)).c_str(),
                    std::strerror(errno));
    }
}
#endif

}  // namespace

#ifdef _WIN32
// The player's own application data folder, %APPDATA%\zandrel, as SDL finds it (and makes it).
std::filesystem::path defaultDataFolder() {
    char* folder = SDL_GetPrefPath("", "zandrel");
    if (folder == nullptr) return std::filesystem::path(".") / "zandrel";
    const std::filesystem::path path = engine::pathFromText(folder);
    SDL_free(folder);
    return path;
}
#else
std::filesystem::path defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "zandrel";
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / "zandrel";
}
#endif

std::unique_ptr<SqliteDatabase> openGameDatabase(const std::filesystem::path& dataFolder, DatabaseJournal journal) {
    std::error_code ec;
    const bool folderIsNew = fs::create_directories(dataFolder, ec);
    // The folder may be a link the player chose; SQLite follows none, so it is named as it is.
    const fs::path folder = ec ? fs::path() : fs::canonical(dataFolder, ec);
    if (ec) {
        engine::log("DATABASE: cannot create %s: %s", engine::quotedPathForLog(engine::pathText(dataFolder)).c_str(),
                    ec.message().c_str());
        return nullptr;
    }
    const fs::path file = folder / kGameDatabaseFileName;

    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!filesAreTheFoldersOwn(file)) return nullptr;
        makePrivate(folder, file, folderIsNew && attempt == 0);
        std::string error;
        auto db = SqliteDatabase::open(file, error);
        if (!db) {
            engine::log("DATABASE: cannot open %s: %s", engine::quotedPathForLog(engine::pathText(file)).c_str(), error.c_str());
            return nullptr;
        }
        db->setLogFailures(false);  // a damaged file gets one line, below
        const FileState state = configureAndCheck(*db, journal);
        db->setLogFailures(true);
        if (state == FileState::Usable) return db;
        const int failure = db->lastFailureCode();
        db.reset();  // closed before the file is renamed
        if (state == FileState::Unavailable) {
            engine::log("DATABASE: cannot use %s: %s", engine::quotedPathForLog(engine::pathText(file)).c_str(),
                        sqlite3_errstr(failure));
            return nullptr;
        }
        if (attempt > 0) {
            engine::log("DATABASE: a fresh %s cannot be used either", engine::quotedPathForLog(engine::pathText(file)).c_str());
            return nullptr;
        }
        if (!moveAside(file)) return nullptr;
    }
    return nullptr;
}

}  // namespace host
