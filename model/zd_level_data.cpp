/*
 * Creates level records and picks the button image from the star count, with the lock as a second
 * test.
 */
#include "model/zd_level_data.h"

ZDLevelData* ZDLevelData::create() { return engine::createAutoreleased<ZDLevelData>(); }

ZDLevelData* ZDLevelData::novo(int id, const std::string& title, int stars, int starsToUnlock, bool locked) {
    ZDLevelData* level = create();
    level->setLevelID(id);
    level->setTitle(title);
    level->setQtdStars(stars);
    level->setQtdStarsToUnlock(starsToUnlock);
    level->setLocked(locked);
    return level;
}

// The lock shows only at zero stars: a locked level with 2 stars still gets the two-star image.
// Counts outside 0 to 3 use the zero-star image.
std::string ZDLevelData::getLevelMenuSpriteFile() const {
    switch (mQtdStars) {
        case 0: return mLocked ? "ccb_selectlevel_locked.png" : "ccb_selectlevel_0stars.png";
        case 1: return "ccb_selectlevel_1stars.png";
        case 2: return "ccb_selectlevel_2stars.png";
        case 3: return "ccb_selectlevel_3stars.png";
        default: return "ccb_selectlevel_0stars.png";
    }
}
