#pragma once
// A player's settings in a database of their own, and bridges in front of it, for the tests of
// writes kept together.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/shared/game_database.h"
#include "host/shared/sqlite_app_bridge.h"
#include "host/shared/sqlite_database.h"
#include "host/shared/sqlite_goods_inventory.h"
#include "model/zd_missions.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/windows_skips.h"

// Passes every call on, batches included.
class ForwardingBridge : public host::AppBridge {
public:
    explicit ForwardingBridge(host::AppBridge& inner) : inner_(inner) {}
    std::optional<int> getInt(const std::string& key) override { return inner_.getInt(key); }
    bool setInt(const std::string& key, int value) override { return inner_.setInt(key, value); }
    std::optional<std::string> getString(const std::string& key) override { return inner_.getString(key); }
    bool setString(const std::string& key, const std::string& value) override { return inner_.setString(key, value); }
    void beginWriteBatch() override { inner_.beginWriteBatch(); }
    bool endWriteBatch() override { return inner_.endWriteBatch(); }
    bool logUsage(const std::string& event, const std::string& value) override { return inner_.logUsage(event, value); }
    bool registerDevice() override { return inner_.registerDevice(); }
    bool openURL(const std::string& url) override { return inner_.openURL(url); }

private:
    host::AppBridge& inner_;
};

// Stores each write at once, as a host without batches does: the game as it was before its
// writes were batched.
class WriteByWriteBridge final : public ForwardingBridge {
public:
    using ForwardingBridge::ForwardingBridge;
    void beginWriteBatch() override {}
    bool endWriteBatch() override { return true; }
};

// Ends the process, as a crash or a kill would, at the `killAt`-th write of an integer or a usage
// event.
class KillingBridge final : public ForwardingBridge {
public:
    KillingBridge(host::AppBridge& inner, int killAt) : ForwardingBridge(inner), writesLeft_(killAt) {}
    bool setInt(const std::string& key, int value) override {
        countWrite();
        return ForwardingBridge::setInt(key, value);
    }
    bool logUsage(const std::string& event, const std::string& value) override {
        countWrite();
        return ForwardingBridge::logUsage(event, value);
    }

private:
    void countWrite() {
#ifndef _WIN32
        if (--writesLeft_ == 0) ::kill(::getpid(), SIGKILL);
#endif
    }
    int writesLeft_;
};

// A data folder of its own, as a new player's.
struct NewPlayer {
    NewPlayer() { reopen(); }

    void close() {
        goods.reset();
        bridge.reset();
        db.reset();
    }
    void reopen() {
        close();
        db = host::openGameDatabase(folder.path());
        bridge = db ? host::SqliteAppBridge::create(*db, nullptr) : nullptr;
        goods = db ? host::SqliteGoodsInventory::create(*db) : nullptr;
    }
    bool ready() const { return bridge && goods; }

    // Every setting stored, "i:KEY" for the integers and "s:KEY" for the strings.
    std::map<std::string, std::string> settings() {
        std::map<std::string, std::string> all;
        addRows(all, "i:", "SELECT key, value FROM integer_settings");
        addRows(all, "s:", "SELECT key, value FROM string_settings");
        return all;
    }
    // Everything the player keeps: the settings, and "c:ID" for each coin balance, "g:ID" for each
    // good held and "u:N" for the N-th usage event logged.
    std::map<std::string, std::string> progress() {
        std::map<std::string, std::string> all = settings();
        addRows(all, "c:", "SELECT id, balance FROM currency_balances");
        addRows(all, "g:", "SELECT id, balance FROM goods_balances");
        addRows(all, "u:", "SELECT id, event || ' ' || value FROM usage_log");
        return all;
    }

    zdtest::ScratchDir folder;
    std::unique_ptr<host::SqliteDatabase> db;
    std::unique_ptr<host::SqliteAppBridge> bridge;
    std::unique_ptr<host::SqliteGoodsInventory> goods;

private:
    void addRows(std::map<std::string, std::string>& all, const std::string& prefix, const char* select) {
        auto rows = db->prepare(select);
        while (rows.step() == host::SqliteStatement::Step::Row) all[prefix + rows.columnText(0)] = rows.columnText(1);
    }
};

// A test on a new player's data folder, with the mission book built afresh.
class NewPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.ready());
        ZDMissions::getInstance()->setup();
    }

    NewPlayer player;
};

// A step of the game run on a player's services: a level-up, a game over, a purchase.
using PlayerStep = std::function<void(host::AppBridge& app, host::GoodsInventory& goods)>;

// What a step stored when each of its writes was a commit of its own.
struct WriteByWriteResult {
    std::map<std::string, std::string> progress;
    std::int64_t commits = 0;
};

// Runs `prepare` and then `step` on a player of its own whose batches store each write at once, as
// the game did before it batched them, and then both on `player`: there the step must store all
// the same in one commit. Returns what the write-by-write run stored, and in how many commits.
inline WriteByWriteResult expectStoredInOneCommit(NewPlayer& player, const PlayerStep& prepare, const PlayerStep& step) {
    NewPlayer writeByWrite;
    if (!writeByWrite.ready()) {
        ADD_FAILURE() << "no second player";
        return {};
    }
    WriteByWriteBridge unbatched(*writeByWrite.bridge);
    prepare(unbatched, *writeByWrite.goods);
    const std::int64_t unbatchedBefore = writeByWrite.db->commitCount();
    step(unbatched, *writeByWrite.goods);
    WriteByWriteResult result{writeByWrite.progress(), writeByWrite.db->commitCount() - unbatchedBefore};

    prepare(*player.bridge, *player.goods);
    const std::int64_t before = player.db->commitCount();
    step(*player.bridge, *player.goods);
    EXPECT_EQ(player.db->commitCount() - before, 1);
    EXPECT_FALSE(player.db->inBatch());
    EXPECT_EQ(player.progress(), result.progress);
    return result;
}

// Runs `cutShort` in a child process on `player`'s data folder, opened afresh there (a database
// connection must not cross a fork), and tells whether the child was killed, as a KillingBridge
// does. `player` is open again afterwards.
// The tests that call it skip themselves on Windows first (ZD_SKIP_ON_WINDOWS(kNoForkOnWindows)).
inline ::testing::AssertionResult killedWhile(NewPlayer& player, const std::function<void()>& cutShort) {
#ifdef _WIN32
    static_cast<void>(player);
    static_cast<void>(cutShort);
    return ::testing::AssertionFailure() << zdtest::kNoForkOnWindows;
#else
    player.close();
    const pid_t child = ::fork();
    if (child < 0) return ::testing::AssertionFailure() << "cannot fork";
    if (child == 0) {
        player.reopen();
        if (!player.ready()) ::_exit(2);
        cutShort();
        ::_exit(3);
    }
    int status = 0;
    const bool waited = ::waitpid(child, &status, 0) == child;
    player.reopen();
    if (waited && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the child was not killed; it ended with status " << status;
#endif
}
