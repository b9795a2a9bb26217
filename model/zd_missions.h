#pragma once
// The mission book: 30 mission levels of nine missions, three of the current level drawn at a
// time. The level, the three tags drawn and every mission's progress live in the settings store.

#include <cstdint>
#include <string>
#include <vector>

#include "app/services/setting_ranges.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref_ptr.h"
#include "model/zd_mission.h"

class ZDMissions {
public:
    static constexpr int kMaxLevel = zd::kMissionLevels;
    static constexpr int kMissionsPerLevel = 9;

    static ZDMissions* getInstance();  // the current game root's
    static engine::InstanceSlot<ZDMissions>& instanceSlot();

    // Builds all 270 missions, replacing any built before.
    void setup();
    void addMission(int tag, int level, int type, const std::string& prefix, int value, const std::string& suffix,
                    bool oneRun);

    static int getMissionIdForTag(Missions_TAG tag, int level) { return getMissionIdForInt(tag, level); }
    static int getMissionIdForInt(int tag, int level) { return tag + kMissionsPerLevel * (level - 1); }

    int getMaxLevel() const { return kMaxLevel; }
    int getCurrentLevel();
    void setCurrentLevel(int level);

    // The last mission with that id; a new default mission (autoreleased) when none has it.
    ZDMission* getMissionByID(int id) const;
    std::vector<ZDMission*> getMissionsFromLevel(int level) const;
    // The missions of the current level whose tags "CURRENT_MISSIONS" holds, slot 1 to 3.
    std::vector<ZDMission*> getCurrentMissions();
    ZDMission* getMissionByCode(int slot);
    const std::vector<engine::RefPtr<ZDMission>>& getAllMissions() const { return missions_; }

    // Progress of the current level's mission with that tag: added, or kept as the best value.
    void reportValueForMission(int tag, int value, bool add = true);
    void skipMission(int slot);

    // Marks each current mission that reached its target; true when all three have.
    bool hasCompletedLevel();
    // Goes up one level and draws new missions when the current three are done; true when it did
    // and the store kept it.
    bool checkForNextLevel();
    // Draws three of the current level's missions and clears all progress.
    void sortNewMissionsForLevel();

    void clearMissionsValues();
    void clearMissionsOneRunValues();
    void setValueCollectedForMissionId(int id, int value);

    // The game's 48-bit generator modulo n.
    static std::int32_t myrandom(std::int32_t n);

private:
    friend class engine::Installed<ZDMissions>;
    ZDMissions() = default;

    std::vector<engine::RefPtr<ZDMission>> missions_;
    std::vector<engine::RefPtr<ZDMission>> currentMissions_;
    int currentLevel_ = 0;
};
