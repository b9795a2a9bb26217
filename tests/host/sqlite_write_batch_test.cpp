/*
 * Checks that writes made between beginWriteBatch() and endWriteBatch() reach the database file as
 * one commit or not at all. A settings bridge and a goods inventory write through one shared
 * SqliteDatabase, so a batch opened on the bridge also covers the inventory's changes. The tests
 * compare commitCount() before and after to see when a commit happens, then reopen the file to see
 * what it really holds. Normal, nested, killed and failing batches are covered, as well as single
 * writes outside a batch, which commit on their own.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/shared/game_database.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/windows_skips.h"

namespace {

using host::GoodsStatus;

std::string keyAt(int n) { return "KEY_" + std::to_string(n); }
// Never 0, which a missing key reads as.
int valueAt(int n) { return n + 1; }

struct Services {
    explicit Services(const std::filesystem::path& folder)
        : db(host::openGameDatabase(folder)),
          bridge(db ? host::SqliteAppBridge::create(*db, nullptr) : nullptr),
          goods(db ? host::SqliteGoodsInventory::create(*db) : nullptr) {}
    // Needs no test of db: the other two stay null when it is null.
    bool ready() const { return bridge && goods; }

    // Declared first so that it is built before the two objects made from it and destroyed after
    // them.
    std::unique_ptr<host::SqliteDatabase> db;
    std::unique_ptr<host::SqliteAppBridge> bridge;
    std::unique_ptr<host::SqliteGoodsInventory> goods;
};

class SqliteWriteBatch : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    // Resets before building, because make_unique would otherwise open the new connection while
    // the old one was still open. Reads after this come from the file rather than from uncommitted
    // state. A failed ASSERT_TRUE leaves only this function, not the test that called it.
    void reopen() {
        services.reset();
        services = std::make_unique<Services>(folder.path());
        ASSERT_TRUE(services->ready());
    }
    host::SqliteDatabase& db() { return *services->db; }
    host::SqliteAppBridge& bridge() { return *services->bridge; }
    host::SqliteGoodsInventory& goods() { return *services->goods; }
    int coins() { return goods().getCurrencyBalance("currency_coins").value; }

    // How many of KEY_0 ... KEY_<count - 1> the file holds.
    int keysHeld(int count) {
        int held = 0;
        // For n = 0 the stored value is 1, so a lost KEY_0, read as 0, is not counted.
        for (int n = 0; n < count; ++n) held += bridge().getInt(keyAt(n)) == valueAt(n) ? 1 : 0;
        return held;
    }

    // Declared before services, so the database is closed before the folder object is destroyed.
    zdtest::ScratchDir folder;
    std::unique_ptr<Services> services;
};

TEST_F(SqliteWriteBatch, StoresEveryWriteInOneCommitAndReadsSeeThemMeanwhile) {
    // Only the difference is compared, so commits made while opening the file do not matter.
    const std::int64_t commitsBefore = db().commitCount();
    bridge().beginWriteBatch();
    for (int n = 0; n < 40; ++n) EXPECT_TRUE(bridge().setInt(keyAt(n), valueAt(n)));
    EXPECT_TRUE(bridge().setString("FIRST_LAUNCH", "false"));
    // Overwrites a key already written in the same batch; the later value has to win, both now and
    // after the reopen.
    EXPECT_TRUE(bridge().setString("FIRST_LAUNCH", "false, again"));
    EXPECT_EQ(goods().addCurrencyAmount("currency_coins", 150), GoodsStatus::Ok);
    // A refused purchase undoes only itself.
    EXPECT_EQ(goods().buyVirtualGood("MEGAHEADSTART"), GoodsStatus::InsufficientFunds);
    EXPECT_EQ(bridge().getInt(keyAt(39)), valueAt(39));
    EXPECT_EQ(bridge().getString("FIRST_LAUNCH"), "false, again");
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(db().commitCount(), commitsBefore);
    EXPECT_TRUE(bridge().endWriteBatch());
    EXPECT_EQ(db().commitCount(), commitsBefore + 1);

    reopen();
    EXPECT_EQ(keysHeld(40), 40);
    EXPECT_EQ(bridge().getString("FIRST_LAUNCH"), "false, again");
    EXPECT_EQ(coins(), 150);
}

TEST_F(SqliteWriteBatch, ANestedBatchJoinsTheOuterOneWhichCommitsOnceAtItsEnd) {
    const std::int64_t commitsBefore = db().commitCount();
    bridge().beginWriteBatch();
    for (int n = 0; n < 20; ++n) EXPECT_TRUE(bridge().setInt(keyAt(n), valueAt(n)));
    bridge().beginWriteBatch();
    for (int n = 20; n < 40; ++n) EXPECT_TRUE(bridge().setInt(keyAt(n), valueAt(n)));
    EXPECT_EQ(goods().addCurrencyAmount("currency_coins", 250), GoodsStatus::Ok);
    // The inner end reports success although nothing is committed yet; inBatch() stays true until
    // the outer end.
    EXPECT_TRUE(bridge().endWriteBatch());
    EXPECT_EQ(db().commitCount(), commitsBefore);
    EXPECT_TRUE(db().inBatch());
    EXPECT_TRUE(bridge().setString("FIRST_LAUNCH", "false"));
    EXPECT_EQ(db().commitCount(), commitsBefore);
    EXPECT_TRUE(bridge().endWriteBatch());
    EXPECT_EQ(db().commitCount(), commitsBefore + 1);
    EXPECT_FALSE(db().inBatch());

    reopen();
    EXPECT_EQ(keysHeld(40), 40);
    EXPECT_EQ(bridge().getString("FIRST_LAUNCH"), "false");
    EXPECT_EQ(coins(), 250);
}

TEST_F(SqliteWriteBatch, WritesAfterABatchAreEachCommittedAtOnce) {
    bridge().beginWriteBatch();
    ASSERT_TRUE(bridge().setInt("MISSIONS_LEVEL", 1));
    ASSERT_TRUE(bridge().endWriteBatch());

    const std::int64_t commitsBefore = db().commitCount();
    // The order matters: the coins come before the purchase, which is refused when the balance is
    // too low.
    const std::vector<std::function<bool()>> writes = {
        [&] { return bridge().setInt("SETTING_CONTROLS_ID", 2); },
        [&] { return bridge().setString("AIRPLANE_COLORS", "2,1,1,1,1,1,1,1,1"); },
        [&] { return goods().addCurrencyAmount("currency_coins", 5000) == GoodsStatus::Ok; },
        [&] { return goods().buyVirtualGood("HEADSTART") == GoodsStatus::Ok; },
    };
    // Each count builds on the writes before it, so a failed write stops the test. After the third
    // write n is 2 and the count must be commitsBefore + 3.
    for (std::size_t n = 0; n < writes.size(); ++n) {
        ASSERT_TRUE(writes[n]()) << n;
        EXPECT_EQ(db().commitCount(), commitsBefore + static_cast<std::int64_t>(n) + 1) << n;
    }
}

// A crash is a kill: the writing process ends without closing anything, mid-way through.
struct KillCase {
    const char* name;
    bool endTheBatch;
    // Makes sense only together with endTheBatch; in an open batch the write would just join it.
    bool singleWriteAfter;
    int keysKept;
    const char* firstLaunchKept;
};

// Enough for the batch to spill pages into the journal before it ends.
constexpr int kKilledKeys = 3000;

class KilledWhileWriting : public SqliteWriteBatch, public ::testing::WithParamInterface<KillCase> {
protected:
#ifndef _WIN32
    // Runs in the forked child and never returns. Early exits use _exit() so that the child does
    // not run the exit handlers or flush the buffers it copied from the test process. Their codes,
    // 2 to 4, tell which step failed.
    static void writeAndDie(const std::filesystem::path& folder, const KillCase& c) {
        Services child(folder);
        if (!child.ready()) ::_exit(2);
        child.bridge->beginWriteBatch();
        // 3000 keys with 1000 bytes each make 3,000,000 bytes, well over the 1,048,576 that the
        // test demands of the journal.
        const std::string filler(1000, 'x');
        for (int n = 0; n < kKilledKeys; ++n) {
            child.bridge->setInt(keyAt(n), valueAt(n));
            child.bridge->setString(keyAt(n), filler);
        }
        child.bridge->setString("FIRST_LAUNCH", "false");
        if (c.endTheBatch && !child.bridge->endWriteBatch()) ::_exit(3);
        if (c.singleWriteAfter && !child.bridge->setString("FIRST_LAUNCH", "changed")) ::_exit(4);
        ::kill(::getpid(), SIGKILL);
    }
#endif
};

TEST_P(KilledWhileWriting, LeavesAllOrNothingOfTheBatchAndEverySingleWrite) {
#ifdef _WIN32
    GTEST_SKIP() << zdtest::kNoForkOnWindows;
#else
    const KillCase& c = GetParam();
    ASSERT_TRUE(bridge().setInt("BEST_SCORE", 77));
    // An SQLite connection must not be carried across a fork, so the parent closes its own and the
    // child opens another.
    services.reset();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeAndDie(folder.path(), c);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An early _exit() in the child fails here. The number printed is the raw wait status, so on
    // Linux exit code 3 shows as 768.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended with " << status;
    // The journal holds the batch's pages, committed or not.
    ASSERT_GT(std::filesystem::file_size(folder / "zandrel.db-wal"), 1u << 20);

    // SQLite recovers from the journal once the file is used again: pages after the last commit
    // record are ignored, which makes an unfinished batch vanish whole.
    reopen();
    EXPECT_EQ(keysHeld(kKilledKeys), c.keysKept);
    EXPECT_EQ(bridge().getString("FIRST_LAUNCH"), c.firstLaunchKept);
    EXPECT_EQ(bridge().getInt("BEST_SCORE"), 77);
    // Nothing is left half-written for the next start to trip over.
    const std::int64_t commitsBefore = db().commitCount();
    EXPECT_TRUE(bridge().setInt(keyAt(0), valueAt(0)));
    EXPECT_EQ(db().commitCount(), commitsBefore + 1);
#endif
}

INSTANTIATE_TEST_SUITE_P(Cases, KilledWhileWriting,
                         ::testing::Values(KillCase{"BatchStillOpen", false, false, 0, ""},
                                           KillCase{"BatchEnded", true, false, kKilledKeys, "false"},
                                           KillCase{"SingleWriteAfterTheBatch", true, true,
                                                    kKilledKeys, "changed"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct FailureCase {
    const char* name;
    const char* breakIt;    // run on the file before the batch
    const char* mendIt;     // run after it
    bool nested;            // KEY_20 onwards are written in a batch inside the outer one
};

// Spells out keyAt(20), so the two must change together. RAISE(ABORT) undoes only the refused
// statement and leaves the transaction open with KEY_0 to KEY_19 in it, so dropping those takes a
// rollback of the whole batch.
constexpr const char* kRefuseKey20 =
    "CREATE TRIGGER refuse_key BEFORE INSERT ON integer_settings "
    "WHEN NEW.key = 'KEY_20' BEGIN SELECT RAISE(ABORT, 'disk refused it'); END";
constexpr const char* kStopRefusing = "DROP TRIGGER refuse_key";

class BatchThatFails : public SqliteWriteBatch, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BatchThatFails, IsRolledBackWholeWithOneLogLine) {
    const FailureCase& c = GetParam();
    // Committed before the batch, which overwrites it; the rollback has to bring this value back.
    ASSERT_TRUE(bridge().setString("AIRPLANE_LOCKED", "0,0,1,1,1,1,1,1,1"));
    ASSERT_TRUE(db().execute(c.breakIt));

    {
        zdtest::LogCapture log;
        bridge().beginWriteBatch();
        for (int n = 0; n < 20; ++n) EXPECT_TRUE(bridge().setInt(keyAt(n), valueAt(n))) << n;
        if (c.nested) bridge().beginWriteBatch();
        // Inside a batch setInt() returns true even for the refused KEY_20. The failure shows only
        // in what endWriteBatch() returns.
        for (int n = 20; n < 40; ++n) EXPECT_TRUE(bridge().setInt(keyAt(n), valueAt(n))) << n;
        // The inner end tells of the failure but leaves the rolling back to the outer one.
        if (c.nested) {
            EXPECT_FALSE(bridge().endWriteBatch());
        }
        EXPECT_TRUE(log.lines.empty());
        // Writes after the failure are still accepted, but they must be dropped with the rest.
        EXPECT_TRUE(bridge().setString("AIRPLANE_LOCKED", "0,1,1,1,1,1,1,1,1"));
        EXPECT_TRUE(bridge().setString("FIRST_LAUNCH", "false"));
        EXPECT_FALSE(bridge().endWriteBatch());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines[0].starts_with("SQLITE: a batch of writes was rolled back, none of it kept (")) << log.lines[0];
    }
    // Has to come before the writes below, which would otherwise be refused as well.
    ASSERT_TRUE(db().execute(c.mendIt));

    // The writes before the failing one went with it, and the store goes on as before.
    EXPECT_EQ(keysHeld(40), 0);
    EXPECT_EQ(bridge().getString("AIRPLANE_LOCKED"), "0,0,1,1,1,1,1,1,1");
    EXPECT_EQ(bridge().getString("FIRST_LAUNCH"), "");
    zdtest::LogCapture log;
    // A single write must commit at once again, showing that the failed batch did not leave the
    // connection inside a transaction.
    const std::int64_t commitsBefore = db().commitCount();
    EXPECT_TRUE(bridge().setString("FIRST_LAUNCH", "false"));
    EXPECT_EQ(db().commitCount(), commitsBefore + 1);
    EXPECT_TRUE(log.lines.empty());
    reopen();
    EXPECT_EQ(keysHeld(40), 0);
    EXPECT_EQ(bridge().getString("FIRST_LAUNCH"), "false");
}

// A full disk: the file may not grow by another page. SQLite rolls the whole transaction back on its
// own then, so a refused write is told in one line and nothing is left half done.
TEST_F(SqliteWriteBatch, AFullDiskRefusesAWriteInOneLineAndKeepsWhatWasThere) {
    ASSERT_TRUE(bridge().setInt("BEST_SCORE", 77));
    auto pages = db().prepare("PRAGMA page_count");
    ASSERT_EQ(pages.step(), host::SqliteStatement::Step::Row);
    const std::int64_t pagesNow = pages.columnInt64(0);
    auto limit = db().prepare("PRAGMA max_page_count = " + std::to_string(pagesNow));
    ASSERT_EQ(limit.step(), host::SqliteStatement::Step::Row);
    // 65,536 bytes, about 16 new pages at SQLite's default page size of 4096.
    const std::string tooMuch(64 * 1024, 'x');

    {
        zdtest::LogCapture log;
        EXPECT_FALSE(bridge().setString("FILLER", tooMuch));
        EXPECT_EQ(log.lines, std::vector<std::string>{"SQLITE: step failed: database or disk is full"});
    }
    {
        zdtest::LogCapture log;
        bridge().beginWriteBatch();
        EXPECT_TRUE(bridge().setInt(keyAt(0), valueAt(0)));
        EXPECT_TRUE(bridge().setString("FILLER", tooMuch));
        // By now SQLite has ended the transaction itself, so this small write could be committed
        // alone if it were simply run. keysHeld(2) being 0 proves that neither KEY_0 nor KEY_1
        // stayed.
        EXPECT_TRUE(bridge().setInt(keyAt(1), valueAt(1)));
        EXPECT_FALSE(bridge().endWriteBatch());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines[0].starts_with("SQLITE: a batch of writes was rolled back, none of it kept ("))
            << log.lines[0];
    }
    EXPECT_EQ(keysHeld(2), 0);
    EXPECT_EQ(bridge().getString("FILLER"), "");
    // The page limit belongs to the connection, not to the file, so a new connection can store the
    // same text.
    reopen();  // room again
    EXPECT_EQ(bridge().getInt("BEST_SCORE"), 77);
    EXPECT_TRUE(bridge().setString("FILLER", tooMuch));
}

// query_only refuses the batch from its first write, the trigger only from the twenty-first. The
// last two cases differ only in whether that write falls in an inner batch.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchThatFails,
    ::testing::Values(FailureCase{"ReadOnlyDatabase", "PRAGMA query_only = ON", "PRAGMA query_only = OFF", false},
                      FailureCase{"WriteRefusedHalfway", kRefuseKey20, kStopRefusing, false},
                      FailureCase{"WriteRefusedInANestedBatch", kRefuseKey20, kStopRefusing, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
