#pragma once
// A small RAII layer over SQLite. Statements are fixed texts with '?' placeholders; every value a
// caller passes goes through bind(), so no outside text ever becomes part of the SQL.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class SqliteDatabase;

class SqliteStatement {
public:
    enum class Step { Row, Done, Error };

    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Placeholders count from 1. A failed bind makes the next step() fail.
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }

    Step step();
    // Steps to the end; true when the statement ran to completion.
    bool run();

    std::int64_t columnInt64(int column) const;
    std::string columnText(int column) const;
    bool columnIsNull(int column) const;
    // False for text, real, blob and null values, which SQLite converts when read as integers.
    bool columnIsInteger(int column) const;

private:
    friend class SqliteDatabase;
    SqliteStatement(SqliteDatabase& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}

    SqliteDatabase* db_;
    sqlite3_stmt* stmt_;
    bool failed_ = false;
};

class SqliteDatabase {
public:
    // Opens (creating when absent) the file. nullptr when it cannot be opened; `error` says why.
    // A path that is or passes through a symbolic link cannot be opened: resolve the folder first.
    static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& file, std::string& error);
    // A private database in memory, for when no file can be used.
    static std::unique_ptr<SqliteDatabase> openInMemory(std::string& error);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // `sql` must be fixed text. A statement that fails to prepare steps as Error.
    SqliteStatement prepare(std::string_view sql);
    // Runs a fixed statement without parameters (schema, pragmas).
    bool execute(std::string_view sql);

    // The primary result code of the last failure (SQLITE_CORRUPT, SQLITE_NOTADB, ...), 0 when none.
    int lastFailureCode() const { return lastFailure_; }
    void clearFailure() { lastFailure_ = 0; }
    // Failures are logged as they happen unless the caller reports them itself.
    void setLogFailures(bool on) { logFailures_ = on; }
    const std::filesystem::path& file() const { return file_; }

    // Write transactions committed on this connection since it was opened. Under synchronous=FULL
    // each one is a sync of the journal, the cost a batch saves.
    std::int64_t commitCount() const { return commits_; }

    // A batch: the transactions begun until endBatch() become parts of one transaction (each part
    // a savepoint), so they reach the file together, all or none, with one sync. Reads in between
    // see the batch's writes. A failure inside it (the batch or a part that cannot begin, a
    // statement that fails) is not logged as it happens and makes every later part fail at once;
    // endBatch() then rolls the whole batch back, logs the first failure in one line and returns
    // false. Batches nest: a batch begun inside another joins it, so a step kept together can be
    // part of a larger one. Only the outermost endBatch() commits or rolls back; an inner one
    // returns whether the batch has held so far.
    void beginBatch();
    bool endBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    // Every write runs inside one: BEGIN IMMEDIATE on construction, ROLLBACK on destruction unless
    // commit() succeeded (and SQLite has not rolled it back already). Inside a batch it is a part
    // of the batch instead: it commits with it and rolls back alone.
    class Transaction {
    public:
        explicit Transaction(SqliteDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool active() const { return active_; }
        bool commit();

    private:
        SqliteDatabase& db_;
        bool partOfBatch_;
        bool active_ = false;
    };

private:
    friend class SqliteStatement;
    SqliteDatabase(sqlite3* handle, std::filesystem::path file);
    void reportFailure(int code, std::string_view what);
    // False once SQLite has ended the transaction itself, as it may after a full disk.
    bool inTransaction() const;
    static int countCommit(void* self);

    sqlite3* handle_;
    std::filesystem::path file_;
    int lastFailure_ = 0;
    bool logFailures_ = true;
    std::int64_t commits_ = 0;
    int batchDepth_ = 0;  // batches begun and not yet ended, the joined inner ones included
    std::string batchFailure_;  // the first failure inside the open batch; empty while none
};

}  // namespace host
