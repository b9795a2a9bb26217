/*
 * Fills the level list with generated records; lookups and star totals then scan that list.
 */
#include "model/zd_levels.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kLevelCount = 18;
// Open levels start with as many stars as their number, so a value above 4 would give a level more
// than three.
constexpr int kFirstLockedLevel = 4;

}  // namespace

ZDLevels* ZDLevels::create() { return engine::createAutoreleased<ZDLevels>(); }

bool ZDLevels::init() {
    loadLevels();
    return true;
}

void ZDLevels::loadLevels() {
    levels_.clear();
    for (int level = 1; level <= kLevelCount; ++level) {
        const bool open = level < kFirstLockedLevel;
        // Level 2 is open with 2 stars and needs 4; level 10 is locked with 0 and needs 20.
        levels_.emplace_back(ZDLevelData::novo(level, std::to_string(level), open ? level : 0, 2 * level, !open));
    }
}

ZDLevelData* ZDLevels::getLevelByID(int id) const {
    auto found = std::find_if(levels_.rbegin(), levels_.rend(), [&](const auto& l) { return l->getLevelID() == id; });
    return found != levels_.rend() ? found->get() : ZDLevelData::create();
}

int ZDLevels::getQtdTotalStars() const { return 3 * static_cast<int>(levels_.size()); }

int ZDLevels::getQtdStars() const {
    int stars = 0;
    for (const auto& level : levels_) stars += level->getQtdStars();
    return stars;
}
