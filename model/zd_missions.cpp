/*
 * Builds the mission table, draws three missions of the current level and moves the player up once
 * their targets are reached. setup() has to run first, because every lookup by id or level
 * searches the list it fills. The store keeps tags rather than ids, and a tag becomes a mission
 * only together with the level read at that moment. Progress reports go through the same lookup,
 * and the completion check compares stored progress with the target instead of trusting the
 * completed flag.
 */
#include "model/zd_missions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>

#include "app/services/zd_custom_functions.h"
#include "engine/core/log.h"
#include "engine/core/number_conversions.h"
#include "engine/core/random.h"
#include "engine/services/key_value_store.h"
#include "model/zd_key_lists.h"

namespace {

constexpr const char* kLevelKey = "MISSIONS_LEVEL";
constexpr const char* kCurrentMissionsKey = "CURRENT_MISSIONS";

// The game's 48-bit generator as a standard random bit source, for the shuffle of the draw.
struct Lrand48Bits {
    using result_type = std::uint32_t;
    // std::shuffle scales its picks by min() and max(), so these bounds have to match the 31-bit
    // values the generator delivers.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0x7fffffff; }
    result_type operator()() const { return static_cast<result_type>(engine::random31()); }
};

}  // namespace

engine::InstanceSlot<ZDMissions>& ZDMissions::instanceSlot() {
    static engine::InstanceSlot<ZDMissions> slot("ZDMissions");
    return slot;
}

ZDMissions* ZDMissions::getInstance() { return &instanceSlot().get(); }

// n has to be above zero because it is the divisor. The result lies in 0 to n - 1, so myrandom(3)
// gives 0, 1 or 2.
std::int32_t ZDMissions::myrandom(std::int32_t n) { return engine::random31() % n; }

void ZDMissions::setup() {
    missions_.clear();
    currentMissions_.clear();
    // Targets grow in a straight line with the level: flying in one run asks for 1200 at level 1
    // and 1200 + 200 * 29 = 7000 at level 30. The prefix and suffix are language keys, translated
    // only when the text is asked for.
    for (int level = 1; level <= kMaxLevel; ++level) {
        addMission(kMissionFlyOneRun, level, 1, "M_FLY", 1200 + 200 * (level - 1), "METERS", true);
        addMission(kMissionFlyTotal, level, 1, "M_FLY", 4000 + 1000 * (level - 1), "METERS", false);
        addMission(kMissionCollectOneRun, level, 2, "M_COLLECT", 300 + 100 * (level - 1), "COINS", true);
        addMission(kMissionCollectTotal, level, 2, "M_COLLECT", 300 * level, "COINS", false);
        addMission(kMissionUseHeadstart, level, 3, "M_USE", 2 * level, "P_GOOD_HEADSTART", false);
        addMission(kMissionUseMegaHeadstart, level, 3, "M_USE", 2 * level, "P_GOOD_MEGAHEADSTART", false);
        addMission(kMissionBuyHeadstart, level, 4, "M_BUY", 2 * level, "P_GOOD_HEADSTART", false);
        addMission(kMissionBuyMegaHeadstart, level, 4, "M_BUY", 2 * level, "P_GOOD_MEGAHEADSTART", false);
        addMission(kMissionLaunchMissiles, level, 4, "M_LAUNCH_MISSILE", 10 * level, "M_TARGETS", false);
    }
}

void ZDMissions::addMission(int tag, int level, int type, const std::string& prefix, int value,
                            const std::string& suffix, bool oneRun) {
    ZDMission* mission = ZDMission::create();
    // Tag 3 at level 2 gets the id 3 + 9 * 1 = 12. With tags 1 to 9 at levels 1 to 30 the ids run
    // from 1 to 270 without a clash, and each also names the mission's progress key.
    mission->setMissionID(getMissionIdForInt(tag, level));
    mission->setMissionLevel(level);
    mission->setMissionType(type);
    mission->setMissionPrefix(prefix);
    mission->setMissionValue(value);
    mission->setMissionSufix(suffix);
    mission->setMissionIsOneRun(oneRun);
    missions_.emplace_back(mission);
}

int ZDMissions::getCurrentLevel() {
    // Read from the store on each call, so the level is right even after a batch that was not
    // kept; currentLevel_ is just a copy.
    currentLevel_ = ZdCustomFunctions::getInstance()->getIntegerForKey(kLevelKey);
    return currentLevel_;
}

void ZDMissions::setCurrentLevel(int level) {
    ZdCustomFunctions::getInstance()->setIntegerForKey(kLevelKey, level);
    engine::KeyValueStore::shared().flush();
    currentLevel_ = level;
}

ZDMission* ZDMissions::getMissionByID(int id) const {
    // Searching from the back makes the mission added last win when two share an id.
    auto found = std::find_if(missions_.rbegin(), missions_.rend(), [&](const auto& m) { return m->getMissionID() == id; });
    return found != missions_.rend() ? found->get() : ZDMission::create();
}

std::vector<ZDMission*> ZDMissions::getMissionsFromLevel(int level) const {
    std::vector<ZDMission*> result;
    for (const auto& mission : missions_) {
        if (mission->getMissionLevel() == level) result.push_back(mission.get());
    }
    return result;
}

ZDMission* ZDMissions::getMissionByCode(int slot) {
    std::vector<std::string> tags =
        zd::splitToList(ZdCustomFunctions::getInstance()->getStringForKey(kCurrentMissionsKey), ',');
    // Slots count from 1 and the list from 0. A slot outside the list gives 0, as does text that
    // atoi cannot read, and the range check below turns both away.
    const int tag = slot >= 1 && slot <= static_cast<int>(tags.size()) ? std::atoi(tags[slot - 1].c_str()) : 0;
    // A slot without a valid tag must not land on a mission of another level.
    if (tag < 1 || tag > kMissionsPerLevel) return ZDMission::create();
    // Without the range check, tag 0 at level 5 would give 0 + 9 * 4 = 36, which is tag 9 of level
    // 4.
    return getMissionByID(getMissionIdForInt(tag, getCurrentLevel()));
}

std::vector<ZDMission*> ZDMissions::getCurrentMissions() {
    currentMissions_.clear();
    std::vector<ZDMission*> result;
    for (int slot = 1; slot <= 3; ++slot) {
        ZDMission* mission = getMissionByCode(slot);
        // The returned pointers own nothing. This list holds the references, which matters for a
        // default mission that is not in missions_; the next call or draw releases them.
        currentMissions_.emplace_back(mission);
        result.push_back(mission);
    }
    return result;
}

void ZDMissions::reportValueForMission(int tag, int value, bool add) {
    ZDMission* mission = getMissionByID(getMissionIdForInt(tag, getCurrentLevel()));
    const int collected = mission->getMissionValueCollected();
    // Adding turns a stored 500 and a report of 450 into 950. Keeping the best leaves 500 for a
    // report of 450 and stores 620 for one of 620.
    if (add) {
        // Progress read near the top of its range holds there instead of overflowing.
        mission->setMissionValueCollected(engine::saturatingAdd(collected, value));
    } else if (collected < value) {
        mission->setMissionValueCollected(value);
    }
}

void ZDMissions::skipMission(int slot) {
    ZDMission* mission = getMissionByCode(slot);
    // Progress is raised to the target because hasCompletedLevel() judges by the stored value;
    // setting the flag alone would not finish the mission.
    mission->setMissionValueCollected(mission->getMissionValue());
    mission->setMissionCompleted(true);
}

bool ZDMissions::hasCompletedLevel() {
    bool allDone = true;
    // The loop does not stop at the first unfinished mission, so a finished one in a later slot is
    // still marked.
    for (int slot = 1; slot <= 3; ++slot) {
        ZDMission* mission = getMissionByCode(slot);
        if (mission->getMissionValueCollected() >= mission->getMissionValue()) {
            mission->setMissionCompleted(true);
        } else {
            allDone = false;
        }
    }
    return allDone;
}

bool ZDMissions::checkForNextLevel() {
    const int level = getCurrentLevel();
    // There is no level past the last one to draw missions from.
    if (level >= kMaxLevel || !hasCompletedLevel()) return false;
    // One batch: a level-up cut short keeps the old level with its missions and their progress,
    // never the new level with the old missions or half the progress cleared. One that could not
    // be stored is no level-up: the player stays where the store says and is not told otherwise.
    return ZdCustomFunctions::getInstance()->writeTogether([&] {
        // The level has to be set first: the draw reads it back through getCurrentLevel() and
        // would otherwise pick from the old level.
        setCurrentLevel(level + 1);
        sortNewMissionsForLevel();
    });
}

void ZDMissions::sortNewMissionsForLevel() {
    const int level = getCurrentLevel();
    const int count = static_cast<int>(getMissionsFromLevel(level).size());
    engine::log("qtdMissions: %i", count);
    // The draw below reads tags[0] to tags[2], so fewer than three missions would run past the
    // vector. Returning here leaves the stored draw and progress as they were.
    if (count < 3) {
        engine::log("No missions to draw at mission level %i", level);
        return;
    }

    // A run with a fixed seed was seeded once by the host and must stay reproducible.
    engine::reseedFromClockUnlessFixed();
    std::vector<int> tags(static_cast<std::size_t>(count));
    std::iota(tags.begin(), tags.end(), 1);
    std::shuffle(tags.begin(), tags.end(), Lrand48Bits());
    // A second mixing pass: each position k swaps with one from 0 to k, so the list stays a
    // permutation and no tag can be drawn twice.
    for (int k = 1; k < count; ++k) std::swap(tags[k], tags[myrandom(k + 1)]);

    // Tags 4, 1 and 9 are stored as "4,1,9", the form getMissionByCode() splits again. At level 2
    // they stand for the missions 13, 10 and 18.
    const std::string stored = std::to_string(tags[0]) + "," + std::to_string(tags[1]) + "," + std::to_string(tags[2]);
    // The draw and the cleared progress go together: no new missions with old progress.
    ZdCustomFunctions::getInstance()->writeTogether([&] {
        ZdCustomFunctions::getInstance()->setStringForKey(kCurrentMissionsKey, stored);
        engine::log("CURRENT_MISSIONS:%s", stored.c_str());
        clearMissionsValues();
    });

    currentMissions_.clear();
    for (int slot = 0; slot < 3; ++slot) {
        ZDMission* mission = getMissionByID(getMissionIdForInt(tags[slot], level));
        currentMissions_.emplace_back(mission);
        engine::log("MISSION %i: %i - %s", slot + 1, mission->getMissionID(), mission->getMissionText().c_str());
    }
}

void ZDMissions::clearMissionsValues() {
    // This covers the missions of all levels, not just the three drawn, so progress left under any
    // of their keys starts again from 0.
    for (const auto& mission : missions_) mission->setMissionValueCollected(0);
}

void ZDMissions::clearMissionsOneRunValues() {
    for (const auto& mission : missions_) {
        // Totals gathered over several runs keep their progress.
        if (mission->getMissionIsOneRun()) mission->setMissionValueCollected(0);
    }
}

void ZDMissions::setValueCollectedForMissionId(int id, int value) { getMissionByID(id)->setMissionValueCollected(value); }
