#pragma once
// The game's 18 levels for the level-selection grid, built in code on every construction.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "model/zd_level_data.h"

class ZDLevels : public engine::Ref {
public:
    static ZDLevels* create();
    bool init();

    // Builds the table anew, replacing the list.
    void loadLevels();
    const std::vector<engine::RefPtr<ZDLevelData>>& getLevels() const { return levels_; }

    // The last record with that id; a new empty record (autoreleased) when none has it.
    ZDLevelData* getLevelByID(int id) const;
    int getQtdTotalStars() const;
    int getQtdStars() const;

private:
    std::vector<engine::RefPtr<ZDLevelData>> levels_;
};
