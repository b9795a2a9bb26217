/*
 * Checks that the game database runs with the journal it is asked for and leaves the matching
 * files in its folder. Both tests run once for each journal case, in a scratch folder of their
 * own. One writes singly and in a batch, then looks at the folder and reads through a second
 * connection while the first is still open. The other opens an existing write-ahead database again
 * with the case's journal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/shared/game_database.h"
#include "host/shared/sqlite_database.h"
#include "tests/support/scratch_dir.h"

namespace {

using host::DatabaseJournal;

struct JournalCase {
    const char* name;
    DatabaseJournal journal;
    std::string mode;                      // what SQLite reports
    std::set<std::string> filesWhileOpen;  // the folder between two transactions
};

const JournalCase kJournalCases[] = {
    {"WriteAheadLog", DatabaseJournal::WriteAheadLog, "wal", {"zandrel.db", "zandrel.db-shm", "zandrel.db-wal"}},
    // The browser copies the folder to its storage after each commit: the file alone must then be
    // the whole database.
    {"RollbackJournal", DatabaseJournal::RollbackJournal, "delete", {"zandrel.db"}},
};

class DatabaseJournalTest : public ::testing::TestWithParam<JournalCase> {
protected:
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static std::string journalMode(host::SqliteDatabase& db) {
        auto mode = db.prepare("PRAGMA journal_mode");
        return mode.step() == host::SqliteStatement::Step::Row ? mode.columnText(0) : "(none)";
    }

    // The commit is tried only if the insert succeeded; the result is true when both did.
    static bool write(host::SqliteDatabase& db, int value) {
        host::SqliteDatabase::Transaction transaction(db);
        return db.prepare("INSERT INTO t VALUES (?)").bind(1, value).run() && transaction.commit();
    }

    // A failed count gives -1, which no real number of rows can equal.
    static std::int64_t rows(host::SqliteDatabase& db) {
        auto count = db.prepare("SELECT count(*) FROM t");
        return count.step() == host::SqliteStatement::Step::Row ? count.columnInt64(0) : -1;
    }

    zdtest::ScratchDir folder;
};

TEST_P(DatabaseJournalTest, CommittedWritesLeaveTheFilesOfTheirJournal) {
    const JournalCase& c = GetParam();
    auto db = host::openGameDatabase(folder.path(), c.journal);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(journalMode(*db), c.mode);
    ASSERT_TRUE(db->execute("CREATE TABLE t (v INTEGER)"));
    ASSERT_TRUE(write(*db, 1));
    // The two writes keep their own transactions inside the batch, and both must be visible after
    // endBatch.
    db->beginBatch();
    ASSERT_TRUE(write(*db, 2));
    ASSERT_TRUE(write(*db, 3));
    ASSERT_TRUE(db->endBatch());
    // Must run while db is open: SQLite removes the -wal and -shm files when the last connection
    // closes.
    EXPECT_EQ(filesInFolder(), c.filesWhileOpen);

    // What another reader of the folder sees now, with the game's connection still open.
    std::string error;
    auto reader = host::SqliteDatabase::open(folder / host::kGameDatabaseFileName, error);
    ASSERT_NE(reader, nullptr) << error;
    // One single write and two in the batch make three rows.
    EXPECT_EQ(rows(*reader), 3);
}

TEST_P(DatabaseJournalTest, TheModeHoldsWhenTheFileIsOpenedAgain) {
    const JournalCase& c = GetParam();
    // SQLite stores write-ahead mode in the database file, so the rollback case has to switch the
    // file back on the next open.
    ASSERT_NE(host::openGameDatabase(folder.path(), DatabaseJournal::WriteAheadLog), nullptr);
    auto db = host::openGameDatabase(folder.path(), c.journal);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(journalMode(*db), c.mode);
}

// Names each run after its case, so a failure shows the journal.
INSTANTIATE_TEST_SUITE_P(Journals, DatabaseJournalTest, ::testing::ValuesIn(kJournalCases),
                         [](const ::testing::TestParamInfo<JournalCase>& named) { return std::string(named.param.name); });

}  // namespace
