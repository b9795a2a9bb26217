#include "host/shared/sqlite_database.h"

#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/core/native_files.h"

namespace host {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), failed_(other.failed_) {
    other.stmt_ = nullptr;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    if (!stmt_) return *this;
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) {
        failed_ = true;
        db_->reportFailure(rc, "bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    if (!stmt_) return *this;
    const int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) {
        failed_ = true;
        db_->reportFailure(rc, "bind");
    }
    return *this;
}

SqliteStatement::Step SqliteStatement::step() {
    if (!stmt_ || failed_) return Step::Error;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return Step::Row;
    if (rc == SQLITE_DONE) return Step::Done;
    failed_ = true;
    db_->reportFailure(rc, "step");
    return Step::Error;
}

bool SqliteStatement::run() {
    for (;;) {
        switch (step()) {
            case Step::Row: break;
            case Step::Done: return true;
            case Step::Error: return false;
        }
    }
}

std::int64_t SqliteStatement::columnInt64(int column) const {
    return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

std::string SqliteStatement::columnText(int column) const {
    if (!stmt_) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

bool SqliteStatement::columnIsNull(int column) const {
    return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool SqliteStatement::columnIsInteger(int column) const {
    return stmt_ && sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& file, std::string& error) {
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    // SQLite takes its file names as UTF-8 on every system.
    const int rc = sqlite3_open_v2(engine::pathText(file).c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        return nullptr;
    }
    sqlite3_extended_result_codes(handle, 0);
    // A second copy of the game holding the file waits a moment instead of failing at once.
    sqlite3_busy_timeout(handle, 2000);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(handle, file));
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openInMemory(std::string& error) {
    return open(":memory:", error);
}

SqliteDatabase::SqliteDatabase(sqlite3* handle, std::filesystem::path file) : handle_(handle), file_(std::move(file)) {
    sqlite3_commit_hook(handle_, &SqliteDatabase::countCommit, this);
}

int SqliteDatabase::countCommit(void* self) {
    ++static_cast<SqliteDatabase*>(self)->commits_;
    return 0;  // 0 lets the commit go on
}

// close_v2 lets a statement still alive finish first instead of leaking the connection.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(handle_); }

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reportFailure(rc, "prepare");
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    return SqliteStatement(*this, stmt);
}

bool SqliteDatabase::execute(std::string_view sql) { return prepare(sql).run(); }

void SqliteDatabase::reportFailure(int code, std::string_view what) {
    lastFailure_ = code & 0xff;
    if (inBatch()) {
        if (batchFailure_.empty()) batchFailure_ = std::string(what) + " failed: " + sqlite3_errmsg(handle_);
        return;
    }
    if (!logFailures_) return;
    engine::log("SQLITE: %.*s failed: %s", static_cast<int>(what.size()), what.data(), sqlite3_errmsg(handle_));
}

// After a full disk or an I/O error SQLite may have rolled the whole transaction back on its own;
// a ROLLBACK then would only fail again with "no transaction is active".
bool SqliteDatabase::inTransaction() const { return sqlite3_get_autocommit(handle_) == 0; }

void SqliteDatabase::beginBatch() {
    if (batchDepth_++ > 0) return;  // joins the open batch
    batchFailure_.clear();
    execute("BEGIN IMMEDIATE");  // a failure is kept for endBatch()
}

bool SqliteDatabase::endBatch() {
    if (batchDepth_ == 0) return false;
    if (batchDepth_ > 1) {
        --batchDepth_;
        return batchFailure_.empty();  // the outermost end decides
    }
    const bool kept = batchFailure_.empty() && execute("COMMIT");
    if (!kept && inTransaction()) execute("ROLLBACK");
    batchDepth_ = 0;
    if (!kept) engine::log("SQLITE: a batch of writes was rolled back, none of it kept (%s)", batchFailure_.c_str());
    batchFailure_.clear();
    return kept;
}

SqliteDatabase::Transaction::Transaction(SqliteDatabase& db) : db_(db), partOfBatch_(db.inBatch()) {
    if (!partOfBatch_) {
        active_ = db_.execute("BEGIN IMMEDIATE");
    } else {
        // After a failure the batch may have been rolled back already: a part run now would commit alone.
        active_ = db_.batchFailure_.empty() && db_.execute("SAVEPOINT batch_part");
    }
}

SqliteDatabase::Transaction::~Transaction() {
    if (!active_ || !db_.inTransaction()) return;
    if (!partOfBatch_) {
        db_.execute("ROLLBACK");
    } else {
        db_.execute("ROLLBACK TO batch_part");
        db_.execute("RELEASE batch_part");
    }
}

bool SqliteDatabase::Transaction::commit() {
    if (!active_) return false;
    if (!db_.execute(partOfBatch_ ? "RELEASE batch_part" : "COMMIT")) return false;  // the destructor rolls back
    active_ = false;
    return true;
}

}  // namespace host
