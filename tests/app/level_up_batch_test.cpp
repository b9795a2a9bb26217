/*
 * Checks that a level-up is stored whole or not at all. Each test brings a player to the end of a
 * level with finishLevel() and then calls levelUp(), both with fixed seeds so that separate
 * databases draw the same missions. The level-up is compared with one stored write by write, tried
 * on a database that refuses writes, and cut off by killing a forked process halfway.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "engine/core/random.h"
#include "host_environment.h"
#include "model/zd_missions.h"
#include "settings_store_player.h"

namespace {

constexpr int kLevel = 4;
// A mission of an earlier level with progress left over, which a level-up clears too.
const int kEarlierMissionId = ZDMissions::getMissionIdForInt(kMissionFlyTotal, 2);

// Ends the process, as a crash or a kill would, at the `killAt`-th integer write.
class KillingBridge final : public ForwardingBridge {
public:
    // `killAt` counts from 1: with 100, the first 99 integer writes are passed on and the process
    // dies in the next, before that one reaches the store.
    KillingBridge(host::AppBridge& inner, int killAt) : ForwardingBridge(inner), writesLeft_(killAt) {}
    bool setInt(const std::string& key, int value) override {
        // SIGKILL cannot be caught, so no destructor gets the chance to commit or roll back the
        // open batch.
        if (--writesLeft_ == 0) ::kill(::getpid(), SIGKILL);
        return ForwardingBridge::setInt(key, value);
    }

private:
    int writesLeft_;
};

class LevelUpBatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.ready());
        ZDMissions::getInstance()->setup();
    }
    void TearDown() override { engine::clearFixedSeed(); }

    // A player at kLevel who has done all three current missions, through `app`.
    static void finishLevel(host::AppBridge& app, host::GoodsInventory& goods) {
        ScopedServices services(&app, &goods);
        ZDMissions* missions = ZDMissions::getInstance();
        engine::setFixedSeed(11);
        missions->setCurrentLevel(kLevel);
        missions->sortNewMissionsForLevel();
        // Skipping all three current missions is enough for checkForNextLevel() to raise the
        // level.
        for (int slot = 1; slot <= 3; ++slot) missions->skipMission(slot);
        // A value other than 0 is needed here, or the test could not see that the level-up clears
        // missions outside the current level.
        missions->setValueCollectedForMissionId(kEarlierMissionId, 7);
    }

    static bool levelUp(host::AppBridge& app, host::GoodsInventory& goods) {
        ScopedServices services(&app, &goods);
        // Fixed again because the level-up draws new missions, which must match between the two
        // databases.
        engine::setFixedSeed(23);
        return ZDMissions::getInstance()->checkForNextLevel();
    }

    NewPlayer player;
};

TEST_F(LevelUpBatch, StoresWhatWriteByWriteLevelUpDidInOneCommit) {
    NewPlayer writeByWrite;
    ASSERT_TRUE(writeByWrite.ready());
    WriteByWriteBridge unbatched(*writeByWrite.bridge);
    finishLevel(unbatched, *writeByWrite.goods);
    // Counted after finishLevel(), so that its own writes are left out of the difference.
    const std::int64_t unbatchedBefore = writeByWrite.db->commitCount();
    ASSERT_TRUE(levelUp(unbatched, *writeByWrite.goods));
    const std::map<std::string, std::string> expected = writeByWrite.settings();
    ASSERT_EQ(expected.at("i:MISSIONS_LEVEL"), std::to_string(kLevel + 1));
    ASSERT_EQ(expected.at("i:MISSION_VALUE_" + std::to_string(kEarlierMissionId)), "0");
    // The level, the draw and every mission's cleared progress, each a commit of its own.
    EXPECT_EQ(writeByWrite.db->commitCount() - unbatchedBefore,
              2 + ZDMissions::kMaxLevel * ZDMissions::kMissionsPerLevel);

    finishLevel(*player.bridge, *player.goods);
    const std::int64_t before = player.db->commitCount();
    ASSERT_TRUE(levelUp(*player.bridge, *player.goods));
    EXPECT_EQ(player.db->commitCount() - before, 1);
    // A batch left open would swallow later writes until something closed it.
    EXPECT_FALSE(player.db->inBatch());
    EXPECT_EQ(player.settings(), expected);
}

TEST_F(LevelUpBatch, ALevelUpTheStoreCannotKeepIsReportedAsNone) {
    finishLevel(*player.bridge, *player.goods);
    const std::map<std::string, std::string> finished = player.settings();
    ASSERT_TRUE(player.db->execute("PRAGMA query_only = ON"));
    EXPECT_FALSE(levelUp(*player.bridge, *player.goods)) << "a level-up that was rolled back was reported done";
    ASSERT_TRUE(player.db->execute("PRAGMA query_only = OFF"));
    EXPECT_EQ(player.settings(), finished);
    EXPECT_EQ(player.bridge->getInt("MISSIONS_LEVEL"), kLevel);
}

TEST_F(LevelUpBatch, AKillHalfwayKeepsTheOldLevelAndItsProgress) {
    finishLevel(*player.bridge, *player.goods);
    const std::map<std::string, std::string> finished = player.settings();
    ASSERT_EQ(finished.at("i:MISSIONS_LEVEL"), std::to_string(kLevel));
    // An open SQLite connection must not be carried across fork(), so the parent closes it first
    // and each process opens its own.
    player.close();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        player.reopen();
        // The exit codes tell the parent what went wrong: 2 when the database did not open, 3 when
        // the level-up ended without the kill. _exit() leaves without running the parent's copied
        // exit handlers.
        if (!player.ready()) ::_exit(2);
        // The level is raised and a third of the progress cleared by then.
        KillingBridge killing(*player.bridge, 100);
        levelUp(killing, *player.goods);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that left with an exit code fails here, and the printed status holds that code.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the level-up ended with " << status;

    // On the next access SQLite discards what the killed process had not committed, so the
    // settings must equal those saved before the fork.
    player.reopen();
    ASSERT_TRUE(player.ready());
    EXPECT_EQ(player.settings(), finished);
    // The next start levels up from there.
    ASSERT_TRUE(levelUp(*player.bridge, *player.goods));
    EXPECT_EQ(player.bridge->getInt("MISSIONS_LEVEL"), kLevel + 1);
}

}  // namespace
