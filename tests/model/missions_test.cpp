/*
 * The tests drive the one mission book through a settings store held in memory. A test puts a
 * level, the drawn tags or collected values into the store's maps under the game's own keys, calls
 * the book, then reads the same maps or the mission objects back. A mission's id ties the two
 * sides together: it is made of a tag from 1 to 9 and a level from 1 to 30, and it ends the key of
 * the collected value. The book comes from a singleton, so the fixture builds it again for each
 * test and gives it a store of the test's own.
 */
#include "model/zd_missions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

#include "data/zd_language.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "model/zd_key_lists.h"
#include "memory_app_bridge.h"

namespace {

class Missions : public testing::Test {
protected:
    // Only the level is preset. No tags are drawn yet, so a test that works with slots has to
    // store CURRENT_MISSIONS itself or make a draw.
    void SetUp() override {
        missions_->setup();
        bridge_.ints["MISSIONS_LEVEL"] = 1;
    }
    // Runs before the members are destroyed, so the bridge is still installed while the language
    // is set back. Without the reset, a chosen language or a fixed seed could reach the next test.
    void TearDown() override {
        ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
        engine::clearFixedSeed();
        engine::AutoreleasePool::shared().drain();
    }

    // Tag 1 at level 3 is mission 1 + 9 × 2 = 19, read from MISSION_VALUE_19. The map's [] adds a
    // missing key as 0, so a value never written and a stored 0 look the same here.
    int collected(int tag, int level) { return bridge_.ints[zd::getKeyNameFor("MISSION_VALUE_", tag + 9 * (level - 1))]; }
    void completeCurrentMissions() {
        for (ZDMission* mission : missions_->getCurrentMissions()) {
            mission->setMissionValueCollected(mission->getMissionValue());
        }
    }

    // The order of these members matters: the bridge has to exist before scoped_ installs its
    // address, and it is destroyed after scoped_.
    MemoryAppBridge bridge_;
    ScopedAppBridge scoped_{&bridge_};
    ZDMissions* missions_ = ZDMissions::getInstance();
};

// 30 levels of 9 missions make 270. As the 270 ids are distinct and run from 1 to 270, there can
// be no gap among them.
TEST_F(Missions, BookHoldsNineMissionsForEachOfThirtyLevels) {
    ASSERT_EQ(missions_->getAllMissions().size(), 270u);
    std::set<int> ids;
    for (const auto& mission : missions_->getAllMissions()) ids.insert(mission->getMissionID());
    EXPECT_EQ(ids.size(), 270u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 270);
    EXPECT_EQ(missions_->getMissionsFromLevel(30).size(), 9u);
    EXPECT_EQ(missions_->getMaxLevel(), 30);

    missions_->setup();  // built again, not added twice
    EXPECT_EQ(missions_->getAllMissions().size(), 270u);
}

// The rows pin down the growth per level: tag 1 goes from 1200 to 1600 in two levels, 200 a level,
// and tag 2 from 4000 to 33000 in 29 levels, 1000 a level.
TEST_F(Missions, TargetsGrowWithTheLevel) {
    struct Row {
        int tag;
        int level;
        int type;
        const char* prefix;
        const char* suffix;
        int target;
        bool oneRun;
    };
    const Row rows[] = {
        {1, 1, 1, "M_FLY", "METERS", 1200, true},
        {1, 3, 1, "M_FLY", "METERS", 1600, true},
        {2, 1, 1, "M_FLY", "METERS", 4000, false},
        {2, 30, 1, "M_FLY", "METERS", 33000, false},
        {3, 4, 2, "M_COLLECT", "COINS", 600, true},
        {4, 4, 2, "M_COLLECT", "COINS", 1200, false},
        {5, 7, 3, "M_USE", "P_GOOD_HEADSTART", 14, false},
        {6, 2, 3, "M_USE", "P_GOOD_MEGAHEADSTART", 4, false},
        {7, 30, 4, "M_BUY", "P_GOOD_HEADSTART", 60, false},
        {8, 1, 4, "M_BUY", "P_GOOD_MEGAHEADSTART", 2, false},
        {9, 12, 4, "M_LAUNCH_MISSILE", "M_TARGETS", 120, false},
    };
    for (const Row& row : rows) {
        // The row of tag 9 at level 12 looks up mission 9 + 9 × 11 = 108.
        ZDMission* mission = missions_->getMissionByID(ZDMissions::getMissionIdForInt(row.tag, row.level));
        SCOPED_TRACE(testing::Message() << "tag " << row.tag << " level " << row.level);
        EXPECT_EQ(mission->getMissionID(), row.tag + 9 * (row.level - 1));
        EXPECT_EQ(mission->getMissionLevel(), row.level);
        EXPECT_EQ(mission->getMissionType(), row.type);
        EXPECT_EQ(mission->getMissionPrefix(), row.prefix);
        EXPECT_EQ(mission->getMissionSufix(), row.suffix);
        EXPECT_EQ(mission->getMissionValue(), row.target);
        EXPECT_EQ(mission->getMissionIsOneRun(), row.oneRun);
        EXPECT_FALSE(mission->getMissionCompleted());
    }
}

// Mission 18 is tag 9 at level 2, hence the 20 in its text. The same mission objects are asked
// again after the language changes, so a text must follow the current language and not the one the
// book was built in.
TEST_F(Missions, TextsInBothLanguages) {
    ZDMission* fly = missions_->getMissionByID(1);
    ZDMission* use = missions_->getMissionByID(5);
    ZDMission* launch = missions_->getMissionByID(9 + 9);
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kEnglish);
    EXPECT_EQ(fly->getMissionText(), "FLY 1200 METERS IN ONE RUN");
    EXPECT_EQ(use->getMissionText(), "USE 2 HEADSTART");
    EXPECT_EQ(launch->getMissionText(), "LAUNCH 20 ROCKETS ON TARGET");
    ZDLanguage::getInstance()->setCurrentLanguage(ZDLanguage::kPortuguese);
    EXPECT_EQ(fly->getMissionText(), "VOE 1200 METROS EM UMA TENTATIVA");
    EXPECT_EQ(use->getMissionText(), "USE 2 VANTAGENS");
    EXPECT_EQ(launch->getMissionText(), "ACERTE 20 MÍSSEIS NO ALVO");
}

// 271 is one past the last id. The lookup still returns an object, which a caller can tell from a
// real mission by its id of 0.
TEST_F(Missions, UnknownIdGivesADefaultMission) {
    ZDMission* mission = missions_->getMissionByID(271);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->getMissionID(), 0);
    EXPECT_EQ(mission->getMissionValue(), 0);
}

TEST_F(Missions, OneRunReportsKeepTheBest) {
    bridge_.ints["MISSIONS_LEVEL"] = 3;
    // The false asks for the larger of the stored and the reported value instead of their sum:
    // 1500 leaves 1550 standing, and 1700 replaces it. Level 3 puts this in mission 19, so mission
    // 1 stays at 0.
    missions_->reportValueForMission(kMissionFlyOneRun, 1550, false);
    missions_->reportValueForMission(kMissionFlyOneRun, 1500, false);
    EXPECT_EQ(collected(kMissionFlyOneRun, 3), 1550);
    missions_->reportValueForMission(kMissionFlyOneRun, 1700, false);
    EXPECT_EQ(collected(kMissionFlyOneRun, 3), 1700);
    EXPECT_EQ(collected(kMissionFlyOneRun, 1), 0);
}

TEST_F(Missions, AddedReportsAccumulateAndComplete) {
    bridge_.strings["CURRENT_MISSIONS"] = "2,5,9";
    // Without the third argument the reports add up. Three times 1500 is 4500, which passes the
    // target of 4000 and is kept whole, not cut down to it.
    for (int run = 0; run < 3; ++run) missions_->reportValueForMission(kMissionFlyTotal, 1500);
    EXPECT_EQ(collected(kMissionFlyTotal, 1), 4500);
    EXPECT_FALSE(missions_->hasCompletedLevel());
    // Every slot is checked, so the done one is marked even though the others are not.
    EXPECT_TRUE(missions_->getMissionByCode(1)->getMissionCompleted());
    EXPECT_FALSE(missions_->getMissionByCode(2)->getMissionCompleted());
}

// Tag 9 is not among the drawn 1, 2 and 3, yet its value grows: a report looks at the tag and the
// level, not at the draw.
TEST_F(Missions, ReportsGoToTheTagEvenWhenNotDrawn) {
    bridge_.strings["CURRENT_MISSIONS"] = "1,2,3";
    missions_->reportValueForMission(kMissionLaunchMissiles, 2);
    EXPECT_EQ(collected(kMissionLaunchMissiles, 1), 2);
}

// A store that hands out a level or progress no mission can have (a damaged save, a host that
// keeps its own files) is read within range, and progress then holds at the top.
TEST_F(Missions, StoredValuesOutOfRangeAreReadClampedAndProgressHoldsAtTheTop) {
    bridge_.ints["MISSIONS_LEVEL"] = INT_MAX;
    bridge_.strings["CURRENT_MISSIONS"] = "2,5,9";
    EXPECT_EQ(missions_->getCurrentLevel(), ZDMissions::kMaxLevel);
    // Slot 1 holds tag 2, so with the level held at 30 it gives mission 2 + 9 × 29 = 263.
    EXPECT_EQ(missions_->getMissionByCode(1)->getMissionID(), ZDMissions::getMissionIdForInt(2, ZDMissions::kMaxLevel));

    // The lower end of the range is 0, not the first level.
    bridge_.ints["MISSIONS_LEVEL"] = -4;
    EXPECT_EQ(missions_->getCurrentLevel(), 0);

    bridge_.ints["MISSIONS_LEVEL"] = 1;
    // At level 1 a mission's id equals its tag, so the tag can end the key directly. Adding 1500
    // to INT_MAX - 10 would overflow an int, so the sum has to stop at INT_MAX.
    bridge_.ints[zd::getKeyNameFor("MISSION_VALUE_", kMissionFlyTotal)] = INT_MAX - 10;
    missions_->reportValueForMission(kMissionFlyTotal, 1500);
    EXPECT_EQ(collected(kMissionFlyTotal, 1), INT_MAX);
    // A negative stored value counts as 0, which makes the sum 1500 and not 1497.
    bridge_.ints[zd::getKeyNameFor("MISSION_VALUE_", kMissionFlyTotal)] = -3;
    missions_->reportValueForMission(kMissionFlyTotal, 1500);
    EXPECT_EQ(collected(kMissionFlyTotal, 1), 1500);

    // addValue on the mission itself has to stop at the top as well, apart from the book's
    // reports.
    ZDMission* mission = missions_->getMissionByID(5);
    mission->setMissionValueCollected(INT_MAX);
    mission->addValue(1);
    EXPECT_EQ(mission->getMissionValueCollected(), INT_MAX);
}

TEST_F(Missions, AddValueCompletesAtTheTarget) {
    ZDMission* mission = missions_->getMissionByID(5);  // use 2 headstarts
    mission->setMissionValueCollected(0);
    mission->addValue(1);
    EXPECT_FALSE(mission->getMissionCompleted());
    mission->addValue(1);
    EXPECT_TRUE(mission->getMissionCompleted());
    EXPECT_EQ(mission->getMissionValueCollected(), 2);
}

// Slots count from 1, so slot 2 holds tag 7, whose target at level 1 is 2. The skip fills in
// exactly that target and leaves the neighbours at 0.
TEST_F(Missions, SkipCompletesExactlyThatSlot) {
    bridge_.strings["CURRENT_MISSIONS"] = "4,7,1";
    missions_->skipMission(2);
    EXPECT_EQ(collected(7, 1), 2);
    EXPECT_TRUE(missions_->getMissionByCode(2)->getMissionCompleted());
    EXPECT_EQ(collected(4, 1), 0);
    EXPECT_EQ(collected(1, 1), 0);
    EXPECT_FALSE(missions_->getMissionByCode(1)->getMissionCompleted());
    EXPECT_FALSE(missions_->getMissionByCode(3)->getMissionCompleted());
}

// At level 2 each tag moves up by 9: 4, 7 and 1 become 13, 16 and 10. The stored order is the slot
// order and is not sorted.
TEST_F(Missions, CurrentMissionsFollowTheStoredTags) {
    bridge_.ints["MISSIONS_LEVEL"] = 2;
    bridge_.strings["CURRENT_MISSIONS"] = "4,7,1";
    std::vector<ZDMission*> current = missions_->getCurrentMissions();
    ASSERT_EQ(current.size(), 3u);
    EXPECT_EQ(current[0]->getMissionID(), 13);
    EXPECT_EQ(current[1]->getMissionID(), 16);
    EXPECT_EQ(current[2]->getMissionID(), 10);
}

TEST_F(Missions, SlotWithoutAValidTagGivesADefaultMission) {
    bridge_.ints["MISSIONS_LEVEL"] = 2;
    // The range check must be on the tag, not on the id made from it: at level 2, tag 0 would give
    // 9 and tag 12 would give 21, both real missions of other levels. The remaining cases ask for
    // a slot that is empty or outside the list.
    const std::pair<const char*, int> cases[] = {{"", 1}, {"4,7", 3}, {"4,0,1", 2}, {"4,12,1", 2}, {"4,7,1", 4}, {"4,7,1", 0}};
    for (const auto& [stored, slot] : cases) {
        bridge_.strings["CURRENT_MISSIONS"] = stored;
        EXPECT_EQ(missions_->getMissionByCode(slot)->getMissionID(), 0) << stored << " slot " << slot;
    }
}

// Seeds the game's generator the way a run with a fixed seed does, then draws.
std::string drawWithSeed(ZDMissions* missions, MemoryAppBridge& bridge, long seed) {
    // Seeding before every draw makes the result depend on the seed alone, not on the draws before
    // it. The bridge passed in must be the installed one, since the result is read from its map.
    engine::setFixedSeed(seed);
    missions->sortNewMissionsForLevel();
    return bridge.strings["CURRENT_MISSIONS"];
}

TEST_F(Missions, DrawStoresThreeDistinctTagsOfTheLevel) {
    bridge_.ints["MISSIONS_LEVEL"] = 5;
    std::set<std::string> draws;
    for (long seed = 1; seed <= 40; ++seed) {
        const std::string stored = drawWithSeed(missions_, bridge_, seed);
        SCOPED_TRACE(stored);
        draws.insert(stored);
        std::vector<std::string> tags = zd::splitToList(stored, ',');
        ASSERT_EQ(tags.size(), 3u);
        std::set<int> distinct;
        for (const std::string& tag : tags) {
            int value = std::atoi(tag.c_str());
            EXPECT_GE(value, 1);  // tags, not mission ids (which would be 37..45 here)
            EXPECT_LE(value, 9);
            // atoi would also accept a tag with a leading space or zero, so the text is compared
            // as well.
            EXPECT_EQ(std::to_string(value), tag);
            distinct.insert(value);
        }
        EXPECT_EQ(distinct.size(), 3u);
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(missions_->getMissionByCode(slot)->getMissionID(),
                      ZDMissions::getMissionIdForInt(std::atoi(tags[slot - 1].c_str()), 5));
        }
    }
    // Three distinct tags out of nine can be drawn in 9 × 8 × 7 = 504 orders, so 40 seeds may
    // repeat a few. A draw that ignored the seed would leave a single entry.
    EXPECT_GT(draws.size(), 10u);  // the draw depends on the generator
}

TEST_F(Missions, DrawRepeatsWithTheSameSeed) {
    EXPECT_EQ(drawWithSeed(missions_, bridge_, 99), drawWithSeed(missions_, bridge_, 99));
}

// Missions 1 and 270 are the first of level 1 and the last of level 30, so the clearing has to
// cover the whole book and not just the current level.
TEST_F(Missions, DrawClearsAllProgress) {
    bridge_.ints["MISSION_VALUE_1"] = 100;
    bridge_.ints["MISSION_VALUE_270"] = 7;
    missions_->sortNewMissionsForLevel();
    EXPECT_EQ(bridge_.ints["MISSION_VALUE_1"], 0);
    EXPECT_EQ(bridge_.ints["MISSION_VALUE_270"], 0);
}

TEST_F(Missions, LevelUpDrawsAnewAndClearsEveryMission) {
    bridge_.strings["CURRENT_MISSIONS"] = "1,5,9";
    EXPECT_FALSE(missions_->checkForNextLevel());
    EXPECT_EQ(bridge_.ints["MISSIONS_LEVEL"], 1);

    completeCurrentMissions();
    // Mission 200 is tag 2 of level 23, far from the level being played, and its progress has to
    // go too.
    bridge_.ints["MISSION_VALUE_200"] = 3;
    EXPECT_TRUE(missions_->checkForNextLevel());
    EXPECT_EQ(missions_->getCurrentLevel(), 2);
    for (const auto& mission : missions_->getAllMissions()) {
        EXPECT_EQ(bridge_.ints[zd::getKeyNameFor("MISSION_VALUE_", mission->getMissionID())], 0)
            << mission->getMissionID();
    }
    for (ZDMission* mission : missions_->getCurrentMissions()) EXPECT_EQ(mission->getMissionLevel(), 2);
}

// With everything complete at level 30 the check answers false and leaves the drawn tags as they
// are, so there is neither a new draw nor a return to an earlier level.
TEST_F(Missions, NoLevelPastTheLast) {
    bridge_.ints["MISSIONS_LEVEL"] = 30;
    bridge_.strings["CURRENT_MISSIONS"] = "1,2,3";
    completeCurrentMissions();
    EXPECT_FALSE(missions_->checkForNextLevel());
    EXPECT_EQ(bridge_.ints["MISSIONS_LEVEL"], 30);
    EXPECT_EQ(bridge_.strings["CURRENT_MISSIONS"], "1,2,3");
}

TEST_F(Missions, ClearingOneRunValuesKeepsTheOthers) {
    bridge_.ints["MISSION_VALUE_1"] = 10;  // one run
    bridge_.ints["MISSION_VALUE_2"] = 20;
    bridge_.ints["MISSION_VALUE_12"] = 30;  // level 2, tag 3: one run
    // Clearing goes by the kind of mission and reaches past the current level: mission 12 belongs
    // to level 2 while level 1 is being played.
    missions_->clearMissionsOneRunValues();
    EXPECT_EQ(bridge_.ints["MISSION_VALUE_1"], 0);
    EXPECT_EQ(bridge_.ints["MISSION_VALUE_2"], 20);
    EXPECT_EQ(bridge_.ints["MISSION_VALUE_12"], 0);
    // Sets the value outright: 20 becomes 5, not 25.
    missions_->setValueCollectedForMissionId(2, 5);
    EXPECT_EQ(bridge_.ints["MISSION_VALUE_2"], 5);
}

// The key ends in the mission id, not in the tag: 12 is tag 3 of level 2.
TEST_F(Missions, ValueKeyNamesTheMission) { EXPECT_EQ(missions_->getMissionByID(12)->getMissionValueKey(), "MISSION_VALUE_12"); }

}  // namespace
