/*
 * Checks the level catalogue: its size, star totals, lock states and menu pictures, with each test
 * working on a freshly created list. No settings are installed, so the stars and locks expected
 * here come with the catalogue itself.
 */
#include "model/zd_levels.h"

#include <gtest/gtest.h>

namespace {

class Levels : public testing::Test {
protected:
    // Releases the catalogue before draining, so autoreleased objects don't pile up from test to
    // test.
    void TearDown() override {
        levels_.reset();
        engine::AutoreleasePool::shared().drain();
    }
    engine::RefPtr<ZDLevels> levels_ = ZDLevels::create();
};

TEST_F(Levels, CatalogueOfEighteenLevels) {
    ASSERT_EQ(levels_->getLevels().size(), 18u);
    // Eighteen levels at three stars each make 54; the six earned are 1 + 2 + 3 from the first
    // three levels.
    EXPECT_EQ(levels_->getQtdTotalStars(), 54);
    EXPECT_EQ(levels_->getQtdStars(), 6);
    levels_->loadLevels();
    EXPECT_EQ(levels_->getLevels().size(), 18u);
}

TEST_F(Levels, StarsLocksAndButtonImages) {
    struct Row {
        int id;
        int stars;
        int toUnlock;
        bool locked;
        const char* image;
    };
    // The stars needed are twice the level number, up to 36 for level 18.
    const Row rows[] = {
        {1, 1, 2, false, "ccb_selectlevel_1stars.png"},  {2, 2, 4, false, "ccb_selectlevel_2stars.png"},
        {3, 3, 6, false, "ccb_selectlevel_3stars.png"},  {4, 0, 8, true, "ccb_selectlevel_locked.png"},
        {18, 0, 36, true, "ccb_selectlevel_locked.png"},
    };
    for (const Row& row : rows) {
        ZDLevelData* level = levels_->getLevelByID(row.id);
        SCOPED_TRACE(row.id);
        EXPECT_EQ(level->getLevelID(), row.id);
        EXPECT_EQ(level->getTitle(), std::to_string(row.id));
        EXPECT_EQ(level->getQtdStars(), row.stars);
        EXPECT_EQ(level->getQtdStarsToUnlock(), row.toUnlock);
        EXPECT_EQ(level->isLocked(), row.locked);
        EXPECT_EQ(level->getLevelMenuSpriteFile(), row.image);
        EXPECT_TRUE(level->getlevelsSequence().empty());
    }
}

TEST_F(Levels, ImageForUnusualStarCounts) {
    engine::RefPtr<ZDLevelData> open = ZDLevelData::novo(1, "1", 0, 2, false);
    EXPECT_EQ(open->getLevelMenuSpriteFile(), "ccb_selectlevel_0stars.png");
    // Five stars has no picture, so the zero-star one is used, even though this level is locked.
    engine::RefPtr<ZDLevelData> odd = ZDLevelData::novo(2, "2", 5, 4, true);
    EXPECT_EQ(odd->getLevelMenuSpriteFile(), "ccb_selectlevel_0stars.png");
}

TEST_F(Levels, UnknownLevelGivesAnEmptyRecord) {
    // One past the last level.
    ZDLevelData* level = levels_->getLevelByID(19);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLevelID(), 0);
    EXPECT_EQ(level->getTitle(), "");
    EXPECT_EQ(level->getQtdStars(), 0);
}

}  // namespace
