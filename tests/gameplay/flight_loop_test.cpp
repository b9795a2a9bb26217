// The run's frame and life cycle: world sub-steps, pause, intro timers, ceiling, cull, death and
// game over.
#include <cmath>

#include "engine/scene/scheduler.h"
#include "flight_fixture.h"
#include "levels/lh_parallax_node.h"
#include "tests/support/log_capture.h"

namespace gameplaytest {
namespace {

// Drives a run in two ways, and the choice matters in each test. tickFrames calls the layer's own
// tick, so scheduled timers stand still; runFrames and runSeconds go through the director's main
// loop at 1/60 s a frame, which also moves the intro and game-over timers. The fixture has already
// played one frame when a test body starts, so timers are one frame further on than the test's own
// count.
class FlightLoopTest : public FlightTest {
protected:
    // The scheduler is asked for target and selector together, so the answer concerns this layer's
    // own timer.
    bool isScheduled(void (GamePlay::*handler)(float)) const {
        return director()->getScheduler()->isScheduled(layer, engine::scheduleSelector(handler));
    }
    bool countdownShows() const { return hud()->getCountdownLabel()->isNodeVisible(); }
};

// Compares the distance flown in one tick with the speed at its start. A frame of 0.05 s is
// stepped in full; 0.5 s would take 30 sub-steps of 1/60 s, so it stops at 25 and moves the
// airplane for about 0.417 s.
TEST_F(FlightLoopTest, ALongFrameAdvancesTheWorldByTwentyFiveSubStepsAtMost) {
    struct Case {
        float frame;
        float steppedSeconds;
    };
    // Both cases fly the same airplane, so position and speed are read again before each tick.
    for (const Case& c : {Case{0.05f, 0.05f}, Case{0.5f, 25 * kFrame}}) {
        SCOPED_TRACE(c.frame);
        b2Body* body = airplaneBody();
        const float x0 = body->GetPosition().x;
        const float vx = body->GetLinearVelocity().x;
        // At a standstill both sides of the check would be 0 whatever was stepped. Above 1 m/s the
        // dropped 0.083 s is worth over 0.08 m, far beyond the tolerance.
        ASSERT_GT(vx, 1.0f);
        layer->tick(c.frame);
        EXPECT_NEAR(body->GetPosition().x - x0, vx * c.steppedSeconds, 1e-4f);
    }
}

TEST_F(FlightLoopTest, APausedRunStandsStill) {
    runSeconds(1);
    // The flag is process-wide; the fixture clears it in TearDown and again when a run starts.
    levels::LHSettings::sharedInstance()->levelPaused = true;
    const engine::Vec3 eye = layer->getCamera()->eye();
    const engine::Point plane = run().airplane()->getPosition();
    const b2Vec2 body = airplaneBody()->GetPosition();
    const int distance = hud()->getDistanceScore()->getCurrentValue();
    const engine::Point hudAt = hud()->getPosition();

    // The pause has to hold on both paths: the layer ticked directly, and whole frames of the
    // director.
    tickFrames(30);
    runFrames(30);

    EXPECT_EQ(layer->getCamera()->eye(), eye);
    EXPECT_EQ(run().airplane()->getPosition(), plane);
    EXPECT_EQ(airplaneBody()->GetPosition(), body);
    EXPECT_EQ(hud()->getDistanceScore()->getCurrentValue(), distance);
    EXPECT_EQ(hud()->getPosition(), hudAt);
}

TEST_F(FlightLoopTest, DistanceCounterShowsHundredsOfPointsFlown) {
    runSeconds(9);
    const float x = run().airplane()->getPosition().x;
    // Past 1000 points the counter must read at least 10, so one stuck near zero cannot pass.
    // Fractions are dropped: x 1290 shows 12.
    ASSERT_GT(x, 1000.0f);
    EXPECT_EQ(hud()->getDistanceScore()->getCurrentValue(), static_cast<int>(std::floor(x / 100)));
}

// Frames at 60 a second bracket each limit: 294 and 306 around the 300 of the help, then 594 and
// 606 around the 600 of the intro. The fixture's first frame adds one to each count and stays
// inside the brackets.
TEST_F(FlightLoopTest, FirstStartShowsHelpForFiveSecondsAndStartsTheCourseAfterTen) {
    hud()->stopShowingCountingDownTimer();  // the one HUD may still show an earlier run's count
    EXPECT_EQ(flight().startCount(), 1);
    EXPECT_TRUE(flight().showingHelp());
    runSeconds(4.9f);
    EXPECT_TRUE(flight().showingHelp());
    EXPECT_FALSE(countdownShows());
    runSeconds(0.2f);
    EXPECT_FALSE(flight().showingHelp());
    EXPECT_TRUE(countdownShows());
    EXPECT_TRUE(flight().autoPilot());
    EXPECT_FALSE(isScheduled(&GamePlay::addRandomObjects));
    runSeconds(4.8f);
    EXPECT_TRUE(flight().autoPilot());
    runSeconds(0.2f);
    EXPECT_FALSE(flight().autoPilot());
    EXPECT_TRUE(isScheduled(&GamePlay::addRandomObjects));
    EXPECT_TRUE(isScheduled(&GamePlay::generateActionsForAutoScaleObjects));
}

// The same layer carries on with a new airplane. The autopilot checks fall 290 and 308 frames
// after the restart, either side of the 300 that five seconds take.
TEST_F(FlightLoopTest, ARestartCountsDownAtOnceAndStartsTheCourseAfterFive) {
    runSeconds(1);
    layer->restartLevel(0);
    EXPECT_EQ(flight().startCount(), 2);
    EXPECT_FALSE(flight().firstRunInScene());
    ASSERT_NE(run().airplane(), nullptr);
    runFrames(2);
    EXPECT_TRUE(countdownShows());
    EXPECT_FALSE(flight().showingHelp());
    runSeconds(4.8f);
    EXPECT_TRUE(flight().autoPilot());
    runSeconds(0.3f);
    EXPECT_FALSE(flight().autoPilot());
    EXPECT_TRUE(isScheduled(&GamePlay::addRandomObjects));
}

// The new run's scenery is still held for the end of the frame when the scene goes; the layers
// must not reach back to the airplane the loader has already removed.
TEST_F(FlightLoopTest, ASceneThatGoesRightAfterARestartLeavesCleanly) {
    runSeconds(1);
    layer->restartLevel(0);
    ASSERT_NE(run().airplane(), nullptr);
    // Cleared before the reset, the order TearDown also uses. No frame is played after the
    // restart, since that would let go of the scenery this test needs still held.
    ZDShared::GameScene = nullptr;
    director()->reset();  // under the address sanitizer, a layer touching the freed airplane aborts here
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(FlightLoopTest, TheFirstTouchEndsTheIntro) {
    runSeconds(1);
    layer->touchesBegan({});
    EXPECT_FALSE(flight().autoPilot());
    EXPECT_FALSE(flight().showingHelp());
    EXPECT_TRUE(isScheduled(&GamePlay::addRandomObjects));
    // This carries the run past the five-second mark, where an untouched first start would bring
    // up its countdown.
    runSeconds(5);
    EXPECT_FALSE(countdownShows());  // the countdown was called off
}

TEST_F(FlightLoopTest, TheAirplaneHoldsRowTwoThroughTheIntro) {
    // Late enough for the airplane to have settled, yet half a second before the autopilot lets go
    // at ten.
    runSeconds(9.5f);
    EXPECT_TRUE(layer->isAirplaneAlive());
    EXPECT_NEAR(run().airplane()->getPosition().y, 2 * flight().rowHeight(), 4.0f);
    // The row has soaked up the drop from the start height: the flight begins level.
    EXPECT_LT(std::abs(airplaneBody()->GetLinearVelocity().y), 0.5f);
}

TEST_F(FlightLoopTest, AnAirplaneAboveTheCeilingIsPutBackInTheSameFrame) {
    levels::LHSprite* plane = run().airplane();
    // 100 points above the ceiling of 500, in level flight, so the drop back can come from the
    // ceiling rule alone.
    plane->transformPosition({plane->getPosition().x, 600});
    airplaneBody()->SetLinearVelocity({5, 0});
    layer->tick(kFrame);
    EXPECT_FLOAT_EQ(plane->getPosition().y, 500);
    // The body is in metres and the sprite in points. Both must be moved, or the two would
    // disagree about where the airplane is.
    EXPECT_FLOAT_EQ(airplaneBody()->GetPosition().y * run().loader()->pointsToMeterRatio(), 500);
    // Besides the move, a downward force of 2 is left for the next step. The probe steps the world
    // to measure it, so this check has to follow the position checks.
    EXPECT_NEAR(flight().pendingForcePerMass().y, -2 / airplaneBody()->GetMass(), 1e-3f);
}

TEST_F(FlightLoopTest, PassedObjectsAreCulledEveryThreeHundredFrames) {
    zdtest::LogCapture log;
    // Frames already played may have been counted, so the count starts from a known value. The
    // cull comes on the tick that finds 300, the 301st from zero, and that tick sets the counter
    // back to 0.
    flight().frameCounter() = 0;
    tickFrames(300);
    EXPECT_EQ(log.countOf("checkIfHasSpritesToBeRemovedOnScene()"), 0);
    tickFrames(1);
    EXPECT_EQ(log.countOf("checkIfHasSpritesToBeRemovedOnScene()"), 1);
    EXPECT_EQ(flight().frameCounter(), 0);

    layer->killAirplane(false);
    flight().frameCounter() = 300;
    tickFrames(1);
    EXPECT_EQ(log.countOf("checkIfHasSpritesToBeRemovedOnScene()"), 1);  // none while dead
    EXPECT_EQ(flight().frameCounter(), 301);
}

TEST_F(FlightLoopTest, AFanFarBehindBecomesAnObstacleAndGoesWithTheNextCull) {
    const float x = run().airplane()->getPosition().x;
    // The two fans stand on either side of the cull distance: 601 points behind is far enough, 500
    // is not.
    levels::LHSprite* passed = place("default_fan", FAN, {x - 601, 40});
    levels::LHSprite* near = place("default_fan", FAN, {x - 500, 40});
    levels::LHSprite* coin = place("default_coin", COIN, {x - 700, 200});
    ASSERT_TRUE(passed && near && coin);
    // Copied now, because the sprite must not be touched once the cull has taken it.
    const std::string passedName = passed->getUniqueName();

    layer->checkIfHasSpritesToBeRemovedOnScene();
    EXPECT_EQ(passed->getTag(), FIXED_OBJECT);
    EXPECT_EQ(near->getTag(), FAN);
    // This helper removes the marked sprites as it looks. That the fan is still found afterwards
    // shows it was retagged and not marked in the first pass.
    EXPECT_TRUE(isMarkedForRemoval(coin));
    ASSERT_NE(run().loader()->spriteWithUniqueName(passedName), nullptr);

    flight().frameCounter() = 300;  // five seconds later
    layer->tick(kFrame);
    // The first tick reaches the cull; the second gives the marked fan a frame in which to leave
    // the level.
    layer->tick(kFrame);
    EXPECT_EQ(run().loader()->spriteWithUniqueName(passedName), nullptr);
    EXPECT_EQ(near->getTag(), FAN);
}

TEST_F(FlightLoopTest, TheGameIsOverThreeSecondsAfterTheDeath) {
    zdtest::LogCapture log;
    layer->killAirplane(false);
    EXPECT_FALSE(layer->isAirplaneAlive());
    // Three seconds are 180 frames, so the checks at 178 and 182 enclose the limit. Whole director
    // frames are needed, as the layer's tick alone does not move the game-over timer.
    runFrames(178);
    EXPECT_FALSE(log.hasLine("Finished Level"));
    EXPECT_FALSE(levels::LHSettings::sharedInstance()->levelPaused);
    runFrames(4);
    EXPECT_EQ(log.countOf("Finished Level"), 1);
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);
}

TEST_F(FlightLoopTest, ARevivedAirplaneHasNoGameOver) {
    zdtest::LogCapture log;
    layer->killAirplane(false);
    runFrames(30);
    layer->liveAirplane();
    EXPECT_TRUE(layer->isAirplaneAlive());
    EXPECT_FLOAT_EQ(airplaneBody()->GetLinearVelocity().x, record()->getNormalSpeed());
    // Well past the three seconds counted from the death, so a timer left running would have ended
    // the game by now.
    runSeconds(4);
    EXPECT_FALSE(log.hasLine("Finished Level"));
    EXPECT_FALSE(levels::LHSettings::sharedInstance()->levelPaused);
}

TEST_F(FlightLoopTest, DeathStopsTheSceneryAndTheCourse) {
    // A touch ends the intro and starts the course at once; without it there would be no scheduled
    // course for the death to stop.
    layer->touchesBegan({});
    layer->touchesEnded({});
    ASSERT_TRUE(isScheduled(&GamePlay::addRandomObjects));
    const float vx = airplaneBody()->GetLinearVelocity().x;
    layer->killAirplane(true);
    EXPECT_FALSE(isScheduled(&GamePlay::addRandomObjects));
    EXPECT_FLOAT_EQ(run().loader()->parallaxNodeWithUniqueName("bg_grass_01")->getSpeed(), 0);
    EXPECT_FLOAT_EQ(airplaneBody()->GetLinearVelocity().x, vx);
    EXPECT_FLOAT_EQ(airplaneBody()->GetFixtureList()->GetFriction(), 0.2f);
    // The camera stops where the airplane sits at its target distance from the border: at x 575
    // with a distance of 75 it would freeze at 500. No frame runs between the death and these
    // checks, so killAirplane must set all of this itself.
    EXPECT_FLOAT_EQ(flight().cameraFreezeX(),
                    run().airplane()->getPosition().x - flight().targetDistanceFromBorder());
}

}  // namespace
}  // namespace gameplaytest
