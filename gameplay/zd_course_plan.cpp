/*
 * Plans a course step from a weighted draw, a row draw and the positions passed in. It keeps
 * nothing between calls, so the caller has to supply the previous pick.
 */
#include "gameplay/zd_course_plan.h"

#include "app/zd_shared.h"
#include "model/zd_missions.h"

// Each number is the running total at the end of a kind's share: the target has 150 - 100 = 50 of
// 280, the mystery box 5.
const std::map<int, int>& ZDCoursePlan::cumulativeWeights() {
    static const std::map<int, int> weights = {
        {kCourseCoins, 100},      {kCourseTarget, 150},          {kCourseMysteryBox, 155},
        {kCourseMissileBox, 160}, {kCourseWheatervane, 220},     {kCourseMagnet, 250},
        {kCourseParachuteTarget, 260}, {kCourseFan, 280},
    };
    return weights;
}

int ZDCoursePlan::pickKind(int previousPick) {
    int pick = ZDShared::sortRandomNumberForTIntIntMap(cumulativeWeights(), kTotalWeight);
    // A second parachute right behind the first would hang in the same spot of sky.
    while (pick == kCourseParachuteTarget && previousPick == kCourseParachuteTarget) {
        pick = ZDShared::sortRandomNumberForTIntIntMap(cumulativeWeights(), kTotalWeight);
    }
    return pick;
}

ZDCourseStep ZDCoursePlan::next(float airplaneX, float lastObjectX, int previousPick, float horizontalUnit) {
    ZDCourseStep step;
    step.kind = pickKind(previousPick);
    step.row = static_cast<int>(ZDMissions::myrandom(kRows)) + 1;
    const int screen = screenDistance(horizontalUnit);
    step.spawnX = static_cast<int>(screen + airplaneX);
    // With a screen of 320, an airplane at 100 and a last object at 500, 420 is not past 500, so
    // the object goes to 500 + 160 = 660.
    if (step.spawnX <= lastObjectX) step.spawnX = static_cast<int>(lastObjectX + screen / 2);
    const float farthest = kScreensAhead * screen + airplaneX;
    step.cursor = lastObjectX <= farthest ? farthest : lastObjectX;
    return step;
}
