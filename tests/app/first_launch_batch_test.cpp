#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/zd_shared.h"
#include "engine/core/random.h"
#include "host/game_database.h"
#include "host_environment.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

// Passes every call on but stores each write at once, as a host without batches does: the first
// launch as it was before it was batched.
class WriteByWriteBridge final : public host::AppBridge {
public:
    explicit WriteByWriteBridge(host::AppBridge& inner) : inner_(inner) {}
    std::optional<int> getInt(const std::string& key) override { return inner_.getInt(key); }
    bool setInt(const std::string& key, int value) override { return inner_.setInt(key, value); }
    std::optional<std::string> getString(const std::string& key) override { return inner_.getString(key); }
    bool setString(const std::string& key, const std::string& value) override { return inner_.setString(key, value); }
    bool logUsage(const std::string& event, const std::string& value) override { return inner_.logUsage(event, value); }
    bool registerDevice() override { return inner_.registerDevice(); }
    bool openURL(const std::string& url) override { return inner_.openURL(url); }

private:
    host::AppBridge& inner_;
};

// A data folder of its own, as a new player's.
struct NewPlayer {
    NewPlayer()
        : db(host::openGameDatabase(folder.path())),
          bridge(db ? host::SqliteAppBridge::create(*db, nullptr) : nullptr),
          goods(db ? host::SqliteGoodsInventory::create(*db) : nullptr) {}

    // Every setting stored, "i:KEY" for the integers and "s:KEY" for the strings.
    std::map<std::string, std::string> settings() {
        std::map<std::string, std::string> all;
        for (const auto& [prefix, table] : {std::pair{"i:", "integer_settings"}, std::pair{"s:", "string_settings"}}) {
            const std::string select = std::string("SELECT key, value FROM ") + table;
            auto rows = db->prepare(select);
            while (rows.step() == host::SqliteStatement::Step::Row) all[prefix + rows.columnText(0)] = rows.columnText(1);
        }
        return all;
    }

    zdtest::ScratchDir folder;
    std::unique_ptr<host::SqliteDatabase> db;
    std::unique_ptr<host::SqliteAppBridge> bridge;
    std::unique_ptr<host::SqliteGoodsInventory> goods;
};

class FirstLaunchBatch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(player.bridge && player.goods); }
    void TearDown() override { engine::clearFixedSeed(); }

    // Seeds through `app` with the same draw of missions each time.
    void seed(host::AppBridge& app) {
        ScopedServices services(&app, player.goods.get());
        engine::setFixedSeed(11);
        ZDShared::getInstance()->setupDatabaseIfFirstLaunch();
    }

    NewPlayer player;
};

TEST_F(FirstLaunchBatch, SeedsWhatWriteByWriteSeedingDidInOneCommit) {
    NewPlayer writeByWrite;
    ASSERT_TRUE(writeByWrite.bridge);
    WriteByWriteBridge unbatched(*writeByWrite.bridge);
    const std::int64_t unbatchedBefore = writeByWrite.db->commitCount();
    seed(unbatched);
    const std::map<std::string, std::string> expected = writeByWrite.settings();
    ASSERT_EQ(expected.at("s:FIRST_LAUNCH"), "false");
    ASSERT_EQ(expected.count("i:MISSION_VALUE_270"), 1u);
    EXPECT_EQ(writeByWrite.db->commitCount() - unbatchedBefore, static_cast<std::int64_t>(expected.size()));

    const std::int64_t before = player.db->commitCount();
    seed(*player.bridge);
    EXPECT_EQ(player.db->commitCount() - before, 1);
    EXPECT_EQ(player.settings(), expected);
}

TEST_F(FirstLaunchBatch, OneThatCannotBeStoredIsOneLineAndTheNextStartSeedsAgain) {
    ASSERT_TRUE(player.db->execute("PRAGMA query_only = ON"));
    {
        zdtest::LogCapture log;
        seed(*player.bridge);
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& line) { return line.starts_with("SQLITE:"); }),
                  1);
        EXPECT_FALSE(log.contains("HAS EXCEPTION"));
        EXPECT_TRUE(log.hasLine("setupInitialDatabase()"));
    }
    EXPECT_TRUE(player.settings().empty());

    ASSERT_TRUE(player.db->execute("PRAGMA query_only = OFF"));
    zdtest::LogCapture log;
    seed(*player.bridge);
    EXPECT_TRUE(log.hasLine("setupInitialDatabase()"));
    EXPECT_FALSE(log.contains("SQLITE:"));
    EXPECT_EQ(player.bridge->getString("FIRST_LAUNCH"), "false");
    EXPECT_EQ(player.bridge->getString("AIRPLANE_LOCKED"), "0,1,1,1,1,1,1,1,1");
    EXPECT_EQ(player.bridge->getInt("MISSIONS_LEVEL"), 1);
}

}  // namespace
