#pragma once
// One mission: a goal of a mission level, with its progress kept in the settings store under
// "MISSION_VALUE_" + id.

#include <string>

#include "engine/core/ref.h"
#include "model/zd_property.h"

// The nine missions of a mission level.
enum Missions_TAG {
    kMissionFlyOneRun = 1,
    kMissionFlyTotal = 2,
    kMissionCollectOneRun = 3,
    kMissionCollectTotal = 4,
    kMissionUseHeadstart = 5,
    kMissionUseMegaHeadstart = 6,
    kMissionBuyHeadstart = 7,
    kMissionBuyMegaHeadstart = 8,
    kMissionLaunchMissiles = 9,
};

class ZDMission : public engine::Ref {
public:
    static ZDMission* create();
    ZDMission() = default;
    bool init() { return true; }

    ZD_PROPERTY(int, MissionLevel)
    ZD_PROPERTY(int, MissionType)
    ZD_PROPERTY(std::string, MissionPrefix)
    ZD_PROPERTY(std::string, MissionSufix)
    ZD_PROPERTY(int, MissionValue)
    ZD_PROPERTY(bool, MissionCompleted)
    ZD_PROPERTY(bool, MissionIsOneRun)

public:
    int getMissionID() const { return missionId_; }
    void setMissionID(int id);

    // Reads the stored progress (0 when absent).
    int getMissionValueCollected();
    // Stores the progress and flushes.
    void setMissionValueCollected(int value);
    // Adds to the progress; the mission is completed once it reaches the target.
    void addValue(int amount);

    // Such as "FLY 1200 METERS IN ONE RUN", in the current language.
    std::string getMissionText() const;
    std::string getMissionValueKey() const;


private:
    int missionId_ = 0;
    int valueCollected_ = 0;
    std::string valueKey_;
};
