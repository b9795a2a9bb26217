/*
 * Reads and writes settings, usage events and the device count as rows in SQLite tables, and
 * passes web links on to an opener. The factory hands out a bridge only after its tables exist, so
 * the other methods can count on them. Each write prepares and binds one statement, then goes
 * through a single helper that wraps it in a transaction. Reads run directly and tell a missing
 * row from a failed query.
 */
#include "host/shared/sqlite_app_bridge.h"

#include <ctime>

#include "app/services/setting_ranges.h"
#include "engine/core/log.h"
#include "host/shared/web_link.h"

namespace host {
namespace {

using Step = SqliteStatement::Step;

std::int64_t secondsNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The stored value read whole, so one too large for an int is clamped rather than cut. Text where
// a number belongs (a hand-edited file) is read as SQLite reads it as a number, in range, with one
// line naming the key.
int integerSettingAt(const SqliteStatement& query, const std::string& key) {
    const std::int64_t stored = query.columnInt64(0);
    if (query.columnIsInteger(0)) return zd::integerSettingRead(key, stored);
    // SQLite turns text into a number by its leading digits: "12abc" gives 12 and "abc" gives 0.
    // nearest() then moves it into the key's range.
    const int value = zd::integerSettingRange(key).nearest(stored);
    engine::log("SETTINGS: %s holds \"%s\" where a number belongs; read as %d", key.c_str(),
                engine::quotedForLog(query.columnText(0)).c_str(), value);
    return value;
}

}  // namespace

std::unique_ptr<SqliteAppBridge> SqliteAppBridge::create(SqliteDatabase& db, LinkOpener openLink) {
    // The constructor is private, so std::make_unique cannot reach it. The bridge keeps a
    // reference to `db`, which must outlive it.
    std::unique_ptr<SqliteAppBridge> bridge(new SqliteAppBridge(db, std::move(openLink)));
    if (!bridge->setUp()) {
        engine::logLine("SETTINGS: cannot set up the settings tables");
        return nullptr;
    }
    return bridge;
}

// Chained with &&, the first failure skips the rest, and the transaction's destructor rolls back
// what was done, so a failed set-up leaves no half set of new tables. On later starts IF NOT
// EXISTS leaves the stored rows alone.
bool SqliteAppBridge::setUp() {
    SqliteDatabase::Transaction transaction(db_);
    return transaction.active() &&
           db_.execute("CREATE TABLE IF NOT EXISTS integer_settings ("
                       "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)") &&
           db_.execute("CREATE TABLE IF NOT EXISTS string_settings ("
                       "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)") &&
           db_.execute("CREATE TABLE IF NOT EXISTS usage_log ("
                       "id INTEGER PRIMARY KEY, time INTEGER NOT NULL, event TEXT NOT NULL, value TEXT NOT NULL)") &&
           db_.execute("CREATE TABLE IF NOT EXISTS device_registration ("
                       "id INTEGER PRIMARY KEY CHECK (id = 1), first_registered INTEGER NOT NULL, "
                       "registration_count INTEGER NOT NULL)") &&
           transaction.commit();
}

bool SqliteAppBridge::writeInTransaction(SqliteStatement statement) {
    SqliteDatabase::Transaction transaction(db_);
    // If one of the three fails, `transaction` rolls back when it leaves scope. A statement that
    // failed to prepare or bind also fails in run(), so the callers need not check it.
    const bool written = transaction.active() && statement.run() && transaction.commit();
    // Inside a batch a write is only taken; whether it was kept, endWriteBatch() tells.
    return written || db_.inBatch();
}

void SqliteAppBridge::beginWriteBatch() { db_.beginBatch(); }

bool SqliteAppBridge::endWriteBatch() { return db_.endBatch(); }

std::optional<int> SqliteAppBridge::getInt(const std::string& key) {
    auto query = db_.prepare("SELECT value FROM integer_settings WHERE key = ?");
    query.bind(1, key);
    switch (query.step()) {
        case Step::Row: return integerSettingAt(query, key);
        // No row is no error: a key never written reads as 0, while nullopt means the query
        // failed.
        case Step::Done: return 0;
        case Step::Error: break;
    }
    return std::nullopt;
}

bool SqliteAppBridge::setInt(const std::string& key, int value) {
    auto write = db_.prepare("INSERT INTO integer_settings (key, value) VALUES (?, ?) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    write.bind(1, key).bind(2, value);
    return writeInTransaction(std::move(write));
}

std::optional<std::string> SqliteAppBridge::getString(const std::string& key) {
    auto query = db_.prepare("SELECT value FROM string_settings WHERE key = ?");
    query.bind(1, key);
    switch (query.step()) {
        case Step::Row: return query.columnText(0);
        case Step::Done: return std::string();
        case Step::Error: break;
    }
    return std::nullopt;
}

bool SqliteAppBridge::setString(const std::string& key, const std::string& value) {
    auto write = db_.prepare("INSERT INTO string_settings (key, value) VALUES (?, ?) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    write.bind(1, key).bind(2, value);
    return writeInTransaction(std::move(write));
}

bool SqliteAppBridge::logUsage(const std::string& event, const std::string& value) {
    auto write = db_.prepare("INSERT INTO usage_log (time, event, value) VALUES (?, ?, ?)");
    write.bind(1, secondsNow()).bind(2, event).bind(3, value);
    return writeInTransaction(std::move(write));
}

bool SqliteAppBridge::registerDevice() {
    // The table holds at most one row, with id 1. The first call inserts it with count 1; the next
    // hits the conflict, raises the count to 2 and leaves first_registered as it was.
    auto write = db_.prepare("INSERT INTO device_registration (id, first_registered, registration_count) "
                             "VALUES (1, ?, 1) ON CONFLICT(id) DO UPDATE SET "
                             "registration_count = registration_count + 1");
    write.bind(1, secondsNow());
    return writeInTransaction(std::move(write));
}

bool SqliteAppBridge::openURL(const std::string& url) {
    if (!isWebLink(url)) {
        engine::log("OPEN-URL: refused %s (only http and https links open)", printableLink(url).c_str());
        return false;
    }
    // An empty opener counts as a link not opened; without this test, calling it would throw.
    return openLink_ && openLink_(url);
}

}  // namespace host
