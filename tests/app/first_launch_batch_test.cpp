/*
 * Checks that first-launch seeding reaches the database as one commit, or not at all. One test
 * seeds two new databases from the same random seed, one through a bridge that commits write by
 * write, and compares the stored settings. The other seeds while the database refuses writes, then
 * again once it accepts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/zd_shared.h"
#include "engine/core/random.h"
#include "host_environment.h"
#include "settings_store_player.h"
#include "tests/support/log_capture.h"

namespace {

class FirstLaunchBatch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(player.ready()); }
    void TearDown() override { engine::clearFixedSeed(); }

    // Seeds through `app` with the same draw of missions each time.
    void seed(host::AppBridge& app) {
        // Its destructor puts the test host's services back, so `app` is in use for this seeding
        // alone.
        ScopedServices services(&app, player.goods.get());
        // Without a fixed seed the two databases could draw different missions and the comparison
        // of settings would fail.
        engine::setFixedSeed(11);
        ZDShared::getInstance()->setupDatabaseIfFirstLaunch();
    }

    NewPlayer player;
};

TEST_F(FirstLaunchBatch, SeedsWhatWriteByWriteSeedingDidInOneCommit) {
    NewPlayer writeByWrite;
    ASSERT_TRUE(writeByWrite.ready());
    WriteByWriteBridge unbatched(*writeByWrite.bridge);
    const std::int64_t unbatchedBefore = writeByWrite.db->commitCount();
    seed(unbatched);
    const std::map<std::string, std::string> expected = writeByWrite.settings();
    ASSERT_EQ(expected.at("s:FIRST_LAUNCH"), "false");
    ASSERT_EQ(expected.count("i:MISSION_VALUE_270"), 1u);
    // One commit for each stored key, so a key written twice would show up here.
    EXPECT_EQ(writeByWrite.db->commitCount() - unbatchedBefore, static_cast<std::int64_t>(expected.size()));

    const std::int64_t before = player.db->commitCount();
    seed(*player.bridge);
    EXPECT_EQ(player.db->commitCount() - before, 1);
    EXPECT_EQ(player.settings(), expected);
}

TEST_F(FirstLaunchBatch, OneThatCannotBeStoredIsOneLineAndTheNextStartSeedsAgain) {
    // With query_only on, SQLite still reads but refuses to write, so the launch is recognised as
    // the first and the storing fails.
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
