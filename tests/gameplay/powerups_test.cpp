// Head starts, the weathervanes' wind boost and turbo wind, the magnet and missiles.

#include <gtest/gtest.h>

#include "engine/physics/box2d_adapter.h"
#include "gameplay_fixture.h"
#include "levels/lh_parallax_node.h"
#include "levels/lh_settings.h"
#include "model/zd_missions.h"

namespace gameplaytest {
namespace {

using levels::LHSprite;

// Helpers the power-up tests share. The tests call the layer's own handlers directly and then read
// the run state, the score record and the HUD.
class PowerUps : public GamePlayTest {
protected:
    // Timers only: no world steps, so nothing the course lays can end the run meanwhile.
    void freezeFlight() { layer->stopTick(); }

    // Stands in for flying into a weathervane: the sprite is placed 200 points ahead and the
    // collision handler gets a made-up contact. No world step is needed, so it works while the
    // flight is frozen.
    void takeWeathervane() {
        LHSprite* vane = place("default_wheatervane_1", WHEATERVANE, {airplaneX() + 200, 200});
        layer->airplaneWheatervaneCollision(airplaneTouches(vane));
    }
    float airplaneX() const { return run().airplane()->getPosition().x; }
    float normalSpeed() const { return record()->getNormalSpeed(); }
    // The mission is looked up for the current level, so the absolute value depends on the
    // player's progress. Tests compare readings taken before and after an action.
    int missionCollected(int tag) const {
        ZDMissions* missions = ZDMissions::getInstance();
        return missions->getMissionByID(ZDMissions::getMissionIdForInt(tag, missions->getCurrentLevel()))
            ->getMissionValueCollected();
    }
    float parallaxSpeed(const char* name) const { return run().loader()->parallaxNodeWithUniqueName(name)->getSpeed(); }
};

// Each upgrade level adds 10 to the speed: 51 to 71 for a head start and 101 to 121 for a mega
// one, both over two levels.
TEST_F(PowerUps, HeadStartsFlyByTheirUpgradeForFiveSeconds) {
    struct Case {
        bool mega;
        int level;
        float speed;          // the airplane's
        float sceneryFactor;  // scenery speed of "bg_grass_01" per unit of the airplane's
    };
    // The factor is 1 where the scenery keeps pace with the airplane. A mega head start moves it
    // by 66 or 80 instead of 101 or 121, so the grass lags behind.
    const Case cases[] = {{false, 0, 51, 1}, {false, 2, 71, 1}, {true, 0, 101, 66.0f / 101}, {true, 2, 121, 80.0f / 121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mega ? "mega, level " : "head start, level ") << c.level);
        // Every case needs a fresh run. The pair is called by hand here; gtest's own SetUp and
        // TearDown still enclose the whole body, so the calls stay balanced.
        TearDown();
        SetUp();
        // Must follow SetUp, which makes the run whose tick is stopped. The timers still advance
        // in runSeconds.
        freezeFlight();
        const int consumable = c.mega ? ITEM_MEGAHEADSTART : ITEM_HEADSTART;
        const int mission = c.mega ? kMissionUseMegaHeadstart : kMissionUseHeadstart;
        // The upgrade level has to be in the inventory before the head start is used, as the speed
        // comes from it.
        setGoodBalance(c.mega ? ITEM_MEGAHEADSTART_TIME : ITEM_HEADSTART_TIME, c.level);
        setGoodBalance(consumable, 1);
        // Read before the use, so that the check below sees exactly one more use reported.
        const int reported = missionCollected(mission);
        c.mega ? layer->useMegaHeadStart() : layer->useHeadStart();
        EXPECT_FLOAT_EQ(record()->getSpeed(), c.speed);
        EXPECT_FLOAT_EQ(airplaneBody()->GetLinearVelocity().x, c.speed);
        // Scenery moves against the flight, hence the minus sign. For a mega head start at level 0
        // this is -101 * 66 / 101 * 0.5 = -33.
        EXPECT_FLOAT_EQ(parallaxSpeed("bg_grass_01"), -c.speed * c.sceneryFactor * 0.5f);
        EXPECT_TRUE(runState().headStart().isActive());
        EXPECT_TRUE(run().autoPilot());
        EXPECT_TRUE(run().moveForwardOnce());
        EXPECT_EQ(goodBalance(consumable), 0);
        EXPECT_EQ(missionCollected(mission), reported + 1);
        // Both buttons leave the HUD, whichever of the two head starts was used.
        EXPECT_EQ(hud()->getHeadStartButton()->getParent(), nullptr);
        EXPECT_EQ(hud()->getMegaHeadStartButton()->getParent(), nullptr);
        // Brackets the five seconds: still active at 4.9 s, over at 5.1 s.
        runSeconds(4.9f);
        EXPECT_TRUE(runState().headStart().isActive());
        runSeconds(0.2f);
        EXPECT_FALSE(runState().headStart().isActive());
        EXPECT_FALSE(run().autoPilot());
        EXPECT_FLOAT_EQ(record()->getSpeed(), normalSpeed());
    }
}

TEST_F(PowerUps, HeadStartButtonsShowForTheGoodsHeld) {
    // The HUD is made with every button attached; start from none shown and no mega head start.
    layer->hideHeadStartButtons();
    // Only the plain head start is held, so a button shown for the wrong good would be noticed.
    setGoodBalance(ITEM_MEGAHEADSTART, 0);
    setGoodBalance(ITEM_HEADSTART, 1);
    layer->checkIfWillShowHeadStartButtons();
    EXPECT_NE(hud()->getHeadStartButton()->getParent(), nullptr);
    EXPECT_EQ(hud()->getMegaHeadStartButton()->getParent(), nullptr);
    layer->hideHeadStartButtons();
    EXPECT_EQ(hud()->getHeadStartButton()->getParent(), nullptr);
    // Not while a head start runs.
    runState().headStart().take();
    // A mega head start is now in the inventory, so only the running head start can keep its
    // button away.
    setGoodBalance(ITEM_MEGAHEADSTART, 1);
    layer->checkIfWillShowHeadStartButtons();
    EXPECT_EQ(hud()->getMegaHeadStartButton()->getParent(), nullptr);
}

TEST_F(PowerUps, TheFirstRunOfALaunchShowsNoHeadStartButtonsToAPlayerWithoutThem) {
    // The launch makes its HUD with every button on it; the first run decides which stay.
    const engine::RefPtr<engine::Layer> launchHud = ZDShared::gameButtonsLayer;
    // The run is closed before its HUD is replaced. The reference taken above keeps the launch HUD
    // alive while another one is in use.
    TearDown();
    ZDShared::keepGameButtonsLayer(ZDGameLayer::create());
    SetUp();
    // The waits add up, so the second look falls 1.1 s into the run.
    for (float seconds : {0.0f, 1.1f}) {  // at the start and at the second look a second later
        runSeconds(seconds);
        EXPECT_EQ(hud()->getHeadStartButton()->getParent(), nullptr) << seconds << " s";
        EXPECT_EQ(hud()->getMegaHeadStartButton()->getParent(), nullptr) << seconds << " s";
    }
    // Puts the launch HUD back for the tests that follow. The last SetUp gives gtest's closing
    // TearDown a run to end.
    TearDown();
    ZDShared::keepGameButtonsLayer(launchHud.get());
    SetUp();
}

TEST_F(PowerUps, AHeadStartTheInventoryRefusesStartsNothing) {
    freezeFlight();
    const float speed = record()->getSpeed();
    const float velocity = airplaneBody()->GetLinearVelocity().x;
    const int headStarts = missionCollected(kMissionUseHeadstart);
    const int megaHeadStarts = missionCollected(kMissionUseMegaHeadstart);
    // Zeroed so that a refused head start that still set up its bar would show as a changed
    // maximum.
    for (ZDFuelBar* bar : {hud()->getHeadStartBar(), hud()->getMegaHeadStartBar()}) bar->setMaxValue(0);
    layer->useHeadStart();  // none held
    layer->useMegaHeadStart();
    EXPECT_FALSE(runState().headStart().isActive());
    EXPECT_FALSE(run().moveForwardOnce());
    EXPECT_FLOAT_EQ(record()->getSpeed(), speed);
    EXPECT_FLOAT_EQ(airplaneBody()->GetLinearVelocity().x, velocity);
    EXPECT_EQ(missionCollected(kMissionUseHeadstart), headStarts);
    EXPECT_EQ(missionCollected(kMissionUseMegaHeadstart), megaHeadStarts);
    EXPECT_FLOAT_EQ(hud()->getHeadStartBar()->getMaxValue(), 0);
    EXPECT_FLOAT_EQ(hud()->getMegaHeadStartBar()->getMaxValue(), 0);
    EXPECT_EQ(goodBalance(ITEM_HEADSTART), 0);
    EXPECT_EQ(goodBalance(ITEM_MEGAHEADSTART), 0);
}

// The boost's speed is the normal speed times one more than the weathervanes taken: twice after
// the first, three times after the second.
TEST_F(PowerUps, EachWeathervaneRestartsTheWindBoostTimer) {
    freezeFlight();
    setGoodBalance(ITEM_DOUBLE_SPEED_TIME, 1);  // 10 + 5 + 1 = 16 s
    takeWeathervane();
    EXPECT_FLOAT_EQ(record()->getSpeed(), normalSpeed() * 2);
    runSeconds(5);
    takeWeathervane();
    EXPECT_FLOAT_EQ(record()->getSpeed(), normalSpeed() * 3);
    EXPECT_FLOAT_EQ(hud()->getDoubleSpeedBar()->getMaxValue(), 16);
    // The second weathervane came at 5 s, so the boost ends at 21 s. This stops at 20.8 s, and the
    // next wait reaches 21.2 s.
    runSeconds(15.8f);  // the first weathervane's timer would have run out 5 s ago
    EXPECT_FLOAT_EQ(record()->getSpeed(), normalSpeed() * 3);
    runSeconds(0.4f);
    EXPECT_FLOAT_EQ(record()->getSpeed(), normalSpeed());
    EXPECT_EQ(runState().windBoost().count(), 0);
}

TEST_F(PowerUps, TheThirdWeathervaneInASeriesBringsTurboWind) {
    freezeFlight();
    // A missile is held and its button shown first; otherwise the check that turbo wind hides the
    // button would prove nothing.
    runState().collectMissile();
    layer->checkIfWillShowMissileButton();
    takeWeathervane();
    takeWeathervane();
    EXPECT_FALSE(runState().windBoost().isTurboWind());
    takeWeathervane();
    EXPECT_TRUE(runState().windBoost().isTurboWind());
    EXPECT_TRUE(run().autoPilot());
    EXPECT_TRUE(run().moveForwardOnce());
    EXPECT_EQ(run().currentRow(), 2);
    // The third weathervane does not raise the speed again: it stays at three times normal, as
    // after the second.
    EXPECT_FLOAT_EQ(record()->getSpeed(), normalSpeed() * 3);
    EXPECT_EQ(hud()->getMissileButton()->getParent(), nullptr);
    EXPECT_NE(hud()->getRowUpButton()->getParent(), nullptr);
    EXPECT_NE(hud()->getRowDownButton()->getParent(), nullptr);
    // The wind dies down with the boost: rows hidden, missiles back.
    runSeconds(11.2f);
    // No boost upgrade is set in this test, so 11.2 s is enough, against the 16 s of the upgraded
    // boost above.
    EXPECT_FALSE(runState().windBoost().isTurboWind());
    EXPECT_FALSE(run().autoPilot());
    EXPECT_EQ(hud()->getRowUpButton()->getParent(), nullptr);
    // The missile was not used up, so its button returns once the rows are no longer steered by
    // buttons.
    EXPECT_NE(hud()->getMissileButton()->getParent(), nullptr);
}

TEST_F(PowerUps, TheMagnetPullsCoinsWithinItsReachOnly) {
    layer->startMagnet();
    // Points per meter. Bodies are measured in meters and sprites are placed in points, so each
    // position below is multiplied by it.
    const float ptm = levels::LHSettings::sharedInstance()->ptmRatio;
    const b2Vec2 plane = airplaneBody()->GetPosition();
    // The pull aims one meter ahead of the airplane.
    LHSprite* inside = place("default_coin", COIN, {(plane.x + 1 - 4) * ptm, plane.y * ptm});
    // Straight above the aiming point, so the distance is exactly 6 m; the other coin lies 4 m
    // behind that point. The reach ends somewhere between the two.
    LHSprite* outside = place("default_coin", COIN, {(plane.x + 1) * ptm, (plane.y + 6) * ptm});
    // Called directly, without a world step, so the coins are still where they were placed when
    // the pull is checked.
    layer->updateGravity();
    b2Body* pulled = inside->getBody();
    EXPECT_EQ(pulled->GetType(), b2_dynamicBody);
    EXPECT_TRUE(engine::physics::isUseOwnGravity(pulled));
    // The pull points from the coin to the aiming point: 4 m ahead and level with it gives (40,
    // 0).
    EXPECT_NEAR(engine::physics::getOwnGravity(pulled).x, 40, 1e-4);
    EXPECT_NEAR(engine::physics::getOwnGravity(pulled).y, 0, 1e-4);
    EXPECT_NE(outside->getBody()->GetType(), b2_dynamicBody);
    EXPECT_FALSE(engine::physics::isUseOwnGravity(outside->getBody()));
    // A coin that has been pulled and left the reach drifts without gravity.
    inside->transformPosition({(plane.x + 1 - 7) * ptm, plane.y * ptm});
    layer->updateGravity();
    // The coin's own gravity becomes zero at 7 m, so the earlier pull does not go on acting on it.
    EXPECT_EQ(engine::physics::getOwnGravity(pulled).x, 0);
    EXPECT_EQ(engine::physics::getOwnGravity(pulled).y, 0);
}

TEST_F(PowerUps, ANewMagnetRestartsTheFullTime) {
    freezeFlight();
    layer->startMagnet();  // level 0: 11 s
    // The second magnet starts at 6 s and runs to 17 s. The checks fall at 16.8 s and 17.2 s, well
    // after the first would have ended at 11 s.
    runSeconds(6);
    layer->startMagnet();
    runSeconds(10.8f);
    EXPECT_TRUE(runState().magnet().isActive());
    runSeconds(0.4f);
    EXPECT_FALSE(runState().magnet().isActive());
}

TEST_F(PowerUps, LaunchingTheLastMissileHidesItsButton) {
    // The inventory and the run each keep a missile count. Both are set to one here, and the
    // launch must bring both to zero.
    setGoodBalance(ITEM_MISSILE_TIME, 1);
    runState().collectMissile();
    layer->checkIfWillShowMissileButton();
    ASSERT_NE(hud()->getMissileButton()->getParent(), nullptr);
    // Counted beforehand because the level can already hold sprites with this tag; only the
    // difference shows a launch.
    const std::size_t missiles = run().loader()->spritesWithTag(MISSILE).size();
    layer->launchMissile();
    EXPECT_EQ(run().loader()->spritesWithTag(MISSILE).size(), missiles + 1);
    EXPECT_EQ(runState().missiles(), 0);
    EXPECT_EQ(hud()->getMissileScore()->getCurrentValue(), 0);
    EXPECT_EQ(goodBalance(ITEM_MISSILE_TIME), 0);
    EXPECT_EQ(hud()->getMissileButton()->getParent(), nullptr);
    // With none left nothing flies.
    layer->launchMissile();
    EXPECT_EQ(run().loader()->spritesWithTag(MISSILE).size(), missiles + 1);
}

TEST_F(PowerUps, MissilesHeldAreTheRunsWhetherAHudShowsThemOrNot) {
    // With no HUD there are no buttons to look at, so the checks read what the run state offers.
    runWithoutHud();
    layer->airplaneMissileBoxCollision(airplaneTouches(place("default_missile_box", MISSILE_BOX, {airplaneX() + 200, 200})));
    EXPECT_EQ(runState().missiles(), 1);
    // Picking up a box raises the inventory as well as the run's own count.
    EXPECT_EQ(goodBalance(ITEM_MISSILE_TIME), 1);
    EXPECT_TRUE(runState().offers().missileLaunch);
    const std::size_t missiles = run().loader()->spritesWithTag(MISSILE).size();
    layer->launchMissile();
    EXPECT_EQ(run().loader()->spritesWithTag(MISSILE).size(), missiles + 1);
    EXPECT_EQ(runState().missiles(), 0);
    EXPECT_EQ(goodBalance(ITEM_MISSILE_TIME), 0);
    EXPECT_FALSE(runState().offers().missileLaunch);
}

TEST_F(PowerUps, AMissileFliesForwardFromBehindTheAirplane) {
    runState().collectMissile();
    const engine::Point from = run().airplane()->getPosition();
    layer->launchMissile();
    LHSprite* missile = nullptr;
    for (LHSprite* s : run().loader()->spritesWithTag(MISSILE)) {
        // The level's own sprite with this tag is named "missile"; the launched one is told apart
        // by its different name.
        if (s->getUniqueName() != "missile") missile = s;
    }
    ASSERT_NE(missile, nullptr);
    EXPECT_FLOAT_EQ(missile->getPosition().x, from.x - 50);
    EXPECT_FLOAT_EQ(missile->getPosition().y, from.y);
    EXPECT_EQ(missile->getAnimationName(), "launched");
    // One frame has to pass before the velocity is read. The missile then moves forward and
    // upward.
    runFrames(1);
    EXPECT_GT(missile->getBody()->GetLinearVelocity().x, 0);
    EXPECT_GT(missile->getBody()->GetLinearVelocity().y, 0);
}

}  // namespace
}  // namespace gameplaytest
