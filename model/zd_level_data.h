#pragma once
// One level of the level-selection grid: its stars and lock state.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "model/zd_property.h"

class ZDLevelData : public engine::Ref {
public:
    static ZDLevelData* create();
    static ZDLevelData* novo(int id, const std::string& title, int stars, int starsToUnlock, bool locked);
    ZDLevelData() = default;
    bool init() { return true; }

    ZD_PROPERTY(int, LevelID)
    ZD_PROPERTY(std::string, Title)
    ZD_PROPERTY(bool, Locked)
    ZD_PROPERTY(int, QtdStars)
    ZD_PROPERTY(int, QtdStarsToUnlock)

public:
    virtual std::vector<int> getlevelsSequence() const { return levelsSequence_; }
    virtual void setlevelsSequence(std::vector<int> sequence) { levelsSequence_ = std::move(sequence); }

    bool isLocked() const { return mLocked; }
    // The level button image for its stars and lock state.
    std::string getLevelMenuSpriteFile() const;


private:
    std::vector<int> levelsSequence_;
};
