#include <gtest/gtest.h>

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

class LevelUpBatch : public NewPlayerTest {
protected:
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
};

TEST_F(LevelUpBatch, StoresWhatWriteByWriteLevelUpDidInOneCommit) {
    const WriteByWriteResult writeByWrite = expectStoredInOneCommit(
        player, finishLevel, [](host::AppBridge& app, host::GoodsInventory& goods) { EXPECT_TRUE(levelUp(app, goods)); });
    EXPECT_EQ(writeByWrite.progress.at("i:MISSIONS_LEVEL"), std::to_string(kLevel + 1));
    EXPECT_EQ(writeByWrite.progress.at("i:MISSION_VALUE_" + std::to_string(kEarlierMissionId)), "0");
    // The level, the draw and every mission's cleared progress, each a commit of its own.
    EXPECT_EQ(writeByWrite.commits, 2 + ZDMissions::kMaxLevel * ZDMissions::kMissionsPerLevel);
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
    ZD_SKIP_ON_WINDOWS(zdtest::kNoForkOnWindows);
    finishLevel(*player.bridge, *player.goods);
    const std::map<std::string, std::string> finished = player.settings();
    ASSERT_EQ(finished.at("i:MISSIONS_LEVEL"), std::to_string(kLevel));

    ASSERT_TRUE(killedWhile(player, [&] {
        // The level is raised and a third of the progress cleared by then.
        KillingBridge killing(*player.bridge, 100);
        levelUp(killing, *player.goods);
    }));
    ASSERT_TRUE(player.ready());
    EXPECT_EQ(player.settings(), finished);
    // The next start levels up from there.
    ASSERT_TRUE(levelUp(*player.bridge, *player.goods));
    EXPECT_EQ(player.bridge->getInt("MISSIONS_LEVEL"), kLevel + 1);
}

}  // namespace
