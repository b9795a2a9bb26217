// The course step's decisions: the weighted kind, the row, the spawn x and the cursor.

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "gameplay/zd_course_plan.h"
#include "tests/support/seeded_draws.h"

namespace {

using zdtest::Draw;
using zdtest::seedForDraws;

constexpr float kUnit = 15;  // phones and Android: one screen is 480 points

TEST(CoursePlan, WeightDrawsPickTheKindOfTheirRange) {
    const std::pair<long, int> cases[] = {
        {0, kCourseCoins},      {99, kCourseCoins},          {100, kCourseTarget},         {149, kCourseTarget},
        {150, kCourseMysteryBox}, {155, kCourseMissileBox},  {160, kCourseWheatervane},    {220, kCourseMagnet},
        {250, kCourseParachuteTarget}, {259, kCourseParachuteTarget}, {260, kCourseFan}, {279, kCourseFan},
    };
    for (const auto& [r, kind] : cases) {
        seedForDraws({{r, r, ZDCoursePlan::kTotalWeight}});
        EXPECT_EQ(ZDCoursePlan::pickKind(0), kind) << "r = " << r;
    }
}

TEST(CoursePlan, NoParachuteTargetTwiceInARow) {
    // Two parachute draws, then a fan: after a parachute only the fan can come out.
    const Draw parachute{250, 259, ZDCoursePlan::kTotalWeight};
    const Draw fan{260, 279, ZDCoursePlan::kTotalWeight};
    seedForDraws({parachute, parachute, fan});
    EXPECT_EQ(ZDCoursePlan::pickKind(kCourseParachuteTarget), kCourseFan);
    // Any other kind may repeat, and a parachute may follow anything else.
    seedForDraws({parachute});
    EXPECT_EQ(ZDCoursePlan::pickKind(kCourseFan), kCourseParachuteTarget);
    seedForDraws({fan});
    EXPECT_EQ(ZDCoursePlan::pickKind(kCourseFan), kCourseFan);
}

TEST(CoursePlan, RowIsDrawnAfterTheKindOnEveryStep) {
    seedForDraws({{0, 0, ZDCoursePlan::kTotalWeight}, {4, 4, ZDCoursePlan::kRows}});
    const ZDCourseStep step = ZDCoursePlan::next(75, 0, 0, kUnit);
    EXPECT_EQ(step.kind, kCourseCoins);
    EXPECT_EQ(step.row, 5);
}

TEST(CoursePlan, SpawnOneScreenAheadAndCursorThreeScreensAhead) {
    engine::seedRandom(1);
    const ZDCourseStep step = ZDCoursePlan::next(1000, 0, 0, kUnit);
    EXPECT_EQ(step.spawnX, 1480);
    EXPECT_FLOAT_EQ(step.cursor, 1000 + 3 * 480);
}

TEST(CoursePlan, AfterAHeadStartTheNextObjectGoesHalfAScreenBeyondTheCursor) {
    // A head start places nothing, so the cursor stays three screens ahead of the airplane.
    engine::seedRandom(1);
    const float airplaneX = 2000;
    const ZDCourseStep idle = ZDCoursePlan::next(airplaneX, 0, 0, kUnit);
    ASSERT_FLOAT_EQ(idle.cursor, airplaneX + 1440);
    // The airplane has moved on a little, but not past the cursor.
    const ZDCourseStep next = ZDCoursePlan::next(airplaneX + 100, idle.cursor, idle.kind, kUnit);
    EXPECT_EQ(next.spawnX, static_cast<int>(airplaneX + 1440 + 240));
    EXPECT_NE(next.spawnX, static_cast<int>(airplaneX + 100 + 480));
}

TEST(CoursePlan, TargetTypesFromRows) {
    const int types[] = {1, 2, 3, 1, 2};
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(ZDCoursePlan::targetTypeForRow(row), types[row - 1]) << row;
}

}  // namespace
