// What the airplane and missiles do to what they touch, and the fans' lift.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/physics/box2d_adapter.h"
#include "gameplay_fixture.h"
#include "tests/support/log_capture.h"

namespace gameplaytest {
namespace {

using levels::LHSprite;

// Hands contacts to the layer's collision handlers and checks what they leave behind in the run
// state, the HUD, the effects and the touched sprites. Most tests place a sprite beside the
// airplane, build the contact by hand and call one handler, so no physics step is needed; one test
// lets the bodies really meet and so covers the dispatch by tag. A used pickup is recognised by
// its PICKED_UP tag and its mark for removal. What a handler does depends on the run's state, such
// as turbo wind or a dead airplane, so the tests set that first.
class Collisions : public GamePlayTest {
protected:
    // Beside the airplane, where nothing else is.
    engine::Point near() const {
        const engine::Point p = run().airplane()->getPosition();
        return {p.x + 200, p.y};
    }
    float coins() const { return runState().coins(); }
};

// A body with a tag but no sprite, as a tagged bezier shape of the level file has.
class SpritelessShape {
public:
    // Ties a new body to a plain node that carries the tag. The body gets no fixture and so
    // touches nothing in the world; a test has to pass it in a contact by hand.
    SpritelessShape(b2World& world, int tag) : node_(engine::Node::create()) {
        node_->setTag(tag);
        body_ = engine::physics::createBody(world, b2BodyDef{}, node_.get());
    }
    // The body goes first and node_ is released after it, so the body never outlives its node. The
    // world must still exist at this point.
    ~SpritelessShape() { engine::physics::destroyBody(body_); }
    // A copy would destroy the same body a second time.
    SpritelessShape(const SpritelessShape&) = delete;
    SpritelessShape& operator=(const SpritelessShape&) = delete;
    b2Body* body() const { return body_; }

private:
    engine::RefPtr<engine::Node> node_;
    b2Body* body_ = nullptr;
};

TEST_F(Collisions, CoinsCountTheAirplanesMultiplierAndLeaveTheLevel) {
    // Ten coins at two points each make the 20 expected below, in the run state and on the HUD.
    record()->setCoinScoreMultiplier(2);
    for (int i = 0; i < 10; ++i) {
        LHSprite* coin = place("default_coin", COIN, near());
        layer->airplaneCoinCollision(airplaneTouches(coin));
        EXPECT_EQ(coin->getTag(), PICKED_UP);
        EXPECT_TRUE(isMarkedForRemoval(coin));
    }
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(hud()->getScore()->getCurrentValue(), 20);
}

TEST_F(Collisions, ContactEndsDoNothing) {
    LHSprite* coin = place("default_coin", COIN, near());
    LHSprite* box = place("default_mystery_box", MYSTERY_BOX, near());
    LHSprite* obstacle = place("default_target_middle_1", FIXED_OBJECT, near());
    // The same handlers act when a contact begins. On its end the coin must keep its tag and the
    // obstacle must not kill.
    layer->airplaneCoinCollision(airplaneTouches(coin, levels::kContactEnd));
    layer->airplaneMysteryBoxCollision(airplaneTouches(box, levels::kContactEnd));
    layer->airplaneFixedObjectCollision(airplaneTouches(obstacle, levels::kContactEnd));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(coin->getTag(), COIN);
    EXPECT_EQ(layer->getQtdMysteryBoxCollected(), 0);
    EXPECT_TRUE(layer->isAirplaneAlive());
    EXPECT_TRUE(effects().empty());
}

TEST_F(Collisions, ACoinInTurboWindCountsWithoutSparkleAMysteryBoxAlwaysSparkles) {
    runState().windBoost().startTurboWind();
    // The effects are counted over the whole test: this coin adds none, the mystery box makes one,
    // and the coin after the wind makes two.
    layer->airplaneCoinCollision(airplaneTouches(place("default_coin", COIN, near())));
    EXPECT_EQ(coins(), 1);
    EXPECT_TRUE(effects().empty());
    layer->airplaneMysteryBoxCollision(airplaneTouches(place("default_mystery_box", MYSTERY_BOX, near())));
    EXPECT_EQ(layer->getQtdMysteryBoxCollected(), 1);
    EXPECT_EQ(effects().size(), 1u);
    // The wind has to end before the last coin, or that one would not sparkle either.
    runState().windBoost().end();
    layer->airplaneCoinCollision(airplaneTouches(place("default_coin", COIN, near())));
    EXPECT_EQ(effects().size(), 2u);
}


bool endsWith(const std::string& text, const std::string& tail) {
    // The length is checked first, because the unsigned subtraction would wrap around for a text
    // shorter than the tail. An empty animation name thus gives false for "_dead".
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(Collisions, ACoinTouchedInFlightIsCollectedThroughTheTagDispatch) {
    // Placed right on the airplane, so the world's own contact collects it and no handler is
    // called by hand.
    place("default_coin", COIN, run().airplane()->getPosition());
    // The coin must count once, even though a second frame follows.
    runFrames(2);
    EXPECT_EQ(coins(), 1);
}

TEST_F(Collisions, TurboWindSmashesThroughObstaclesAndTargets) {
    // Without the wind, the same handler kills the airplane on both of these tags.
    runState().windBoost().startTurboWind();
    for (auto [name, tag] : {std::pair{"default_target_middle_1", FIXED_OBJECT}, {"default_target_bottom", TARGET}}) {
        LHSprite* obstacle = place(name, tag, near());
        layer->airplaneFixedObjectCollision(airplaneTouches(obstacle));
        EXPECT_TRUE(isMarkedForRemoval(obstacle)) << name;
    }
    EXPECT_TRUE(layer->isAirplaneAlive());
    EXPECT_EQ(effects().size(), 2u);  // a fire at each
}

TEST_F(Collisions, TheGroundKillsWithoutTheDeathAnimationObstaclesAndBallsWithIt) {
    struct Case {
        const char* what;
        void (GamePlay::*handler)(engine::Ref*);
        int tag;
        bool deathAnimation;
    };
    // The same sprite serves for all four cases; only the tag and the handler differ, so they
    // alone decide the outcome.
    const Case cases[] = {
        {"ground", &GamePlay::airplaneGroundCollision, GROUND, false},
        {"obstacle", &GamePlay::airplaneFixedObjectCollision, FIXED_OBJECT, true},
        {"target", &GamePlay::airplaneFixedObjectCollision, TARGET, true},
        {"ball", &GamePlay::airplaneBallCollision, BALL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the airplane back after the previous case, since a dead one is not killed again.
        layer->liveAirplane();
        // Set to true here, so that false afterwards shows this death released the rotation.
        airplaneBody()->SetFixedRotation(true);
        (layer->*c.handler)(airplaneTouches(place("default_target_middle_1", c.tag, near())));
        EXPECT_FALSE(layer->isAirplaneAlive());
        EXPECT_FALSE(airplaneBody()->IsFixedRotation());
        EXPECT_EQ(endsWith(run().airplane()->getAnimationName(), "_dead"), c.deathAnimation) << run().airplane()->getAnimationName();
        if (!c.deathAnimation) {
            EXPECT_EQ(run().airplane()->getAnimationName(), "");
        }
    }
}

TEST_F(Collisions, ADeadAirplaneIsNotKilledAgain) {
    // The ground leaves the animation name empty, so a death animation started by the obstacle
    // afterwards would show.
    layer->airplaneGroundCollision(airplaneTouches(place("default_target_middle_1", GROUND, near())));
    ASSERT_FALSE(layer->isAirplaneAlive());
    layer->airplaneFixedObjectCollision(airplaneTouches(place("default_target_middle_1", FIXED_OBJECT, near())));
    EXPECT_EQ(run().airplane()->getAnimationName(), "");  // no death animation started late
}

TEST_F(Collisions, AMissileOnATargetCountsAndDestroysBoth) {
    LHSprite* missile = place("missile", MISSILE, near());
    LHSprite* target = place("default_target_bottom", TARGET, near());
    // The missile's body is the first of the contact and the target's the second, as in the other
    // missile tests.
    layer->missileTargetCollision(contact(missile->getBody(), target->getBody()));
    EXPECT_EQ(runState().targets(), 1);
    EXPECT_EQ(hud()->getTargetScore()->getCurrentValue(), 1);
    EXPECT_EQ(missile->getTag(), PICKED_UP);
    EXPECT_EQ(target->getTag(), PICKED_UP);
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_TRUE(isMarkedForRemoval(missile));
    // Looks the tag up in the loader instead of asking the target, which is no longer there.
    EXPECT_EQ(run().loader()->spritesWithTag(PICKED_UP).size(), 0u);  // the target went too
}

TEST_F(Collisions, MissilesDestroyObstaclesFansAndBallsWithoutCountingTargets) {
    // Both kinds go through the one hit handler; balls have their own, tried below.
    for (auto [name, tag] : {std::pair{"default_target_middle_1", FIXED_OBJECT}, {"default_fan", FAN}}) {
        LHSprite* missile = place("missile", MISSILE, near());
        LHSprite* hit = place(name, tag, near());
        layer->missileHitCollision(contact(missile->getBody(), hit->getBody()));
        EXPECT_EQ(hit->getTag(), PICKED_UP) << name;
        EXPECT_TRUE(isMarkedForRemoval(missile)) << name;
    }
    LHSprite* missile = place("missile", MISSILE, near());
    LHSprite* ball = place("default_mystery_box", BALL, near());
    // Copied before the collision, because the ball is gone by the time the name is looked up.
    const std::string ballName = ball->getUniqueName();
    layer->missileBallCollision(contact(missile->getBody(), ball->getBody()));
    EXPECT_TRUE(isMarkedForRemoval(missile));
    EXPECT_EQ(run().loader()->spriteWithUniqueName(ballName), nullptr);
    // Three missiles make three fires, and the ball's stars are the fourth effect.
    EXPECT_EQ(effects().size(), 4u);  // a fire at each missile, stars at the ball
    EXPECT_EQ(runState().targets(), 0);
}

TEST_F(Collisions, WeathervanesRefillByTheRechargeUpgrade) {
    // Pairs of upgrade level and expected refill: level 0 gives 100, level 2 gives 400.
    const std::pair<int, float> refills[] = {{0, 100}, {2, 400}};
    for (const auto& [level, refill] : refills) {
        setGoodBalance(ITEM_FUEL_RECHARGE, level);
        runState().start(1000, 0);
        // Empties the tank of 1000, so the level afterwards is the refill itself and stays well
        // below the capacity.
        runState().useFuel(-1000);
        // Has to exist before the contact to catch the line it logs.
        zdtest::LogCapture log;
        LHSprite* vane = place("default_wheatervane_1", WHEATERVANE, near());
        layer->airplaneWheatervaneCollision(airplaneTouches(vane));
        EXPECT_FLOAT_EQ(runState().fuel().level(), refill) << "level " << level;
        EXPECT_FLOAT_EQ(hud()->getFuelBar()->getCurrentValue(), refill) << "level " << level;
        // std::to_string writes a float with six decimals, so the line for level 0 ends in
        // 100.000000.
        EXPECT_TRUE(log.hasLine("fuelRecharge: " + std::to_string(refill))) << "level " << level;
        EXPECT_TRUE(isMarkedForRemoval(vane));
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(Collisions, AWeathervaneRevivesADeadAirplaneBeforeTheGameOver) {
    layer->airplaneGroundCollision(airplaneTouches(place("default_target_middle_1", GROUND, near())));
    ASSERT_FALSE(layer->isAirplaneAlive());
    // Still inside the three seconds between a death and the game over.
    runSeconds(2);
    layer->airplaneWheatervaneCollision(airplaneTouches(place("default_wheatervane_1", WHEATERVANE, near())));
    EXPECT_TRUE(layer->isAirplaneAlive());
    EXPECT_EQ(runState().windBoost().count(), 0);  // revived, not boosted
    // Four seconds after the death in all, past the moment of the game over, so an unpaused level
    // shows that the revival called it off.
    runSeconds(2);
    EXPECT_FALSE(levels::LHSettings::sharedInstance()->levelPaused);  // no game over
    // Dying again brings the game over three seconds later.
    layer->killAirplane(false);
    // Slightly more than three seconds, so that the end of the wait falls inside the run.
    runSeconds(3.1f);
    EXPECT_TRUE(levels::LHSettings::sharedInstance()->levelPaused);
}

TEST_F(Collisions, PickupsFillTheirCountersAndPowerUps) {
    layer->airplaneMissileBoxCollision(airplaneTouches(place("default_missile_box", MISSILE_BOX, near())));
    EXPECT_EQ(runState().missiles(), 1);
    EXPECT_EQ(hud()->getMissileScore()->getCurrentValue(), 1);
    // The box raises the stored balance as well as the run's own counter.
    EXPECT_EQ(goodBalance(ITEM_MISSILE_TIME), 1);
    // A parent means that the missile button has been added to the screen.
    EXPECT_NE(hud()->getMissileButton()->getParent(), nullptr);
    layer->airplaneMagnetCollision(airplaneTouches(place("default_magnet", MAGNET, near())));
    EXPECT_TRUE(runState().magnet().isActive());
    layer->airplaneMysteryBoxCollision(airplaneTouches(place("default_mystery_box", MYSTERY_BOX, near())));
    EXPECT_EQ(layer->getQtdMysteryBoxCollected(), 1);
    EXPECT_EQ(effects().size(), 3u);
    // The three used pickups are still in the loader, now all under the one tag.
    EXPECT_EQ(run().loader()->spritesWithTag(PICKED_UP).size(), 3u);
}

TEST_F(Collisions, APickupTagOnAShapeWithoutASpriteGivesNothing) {
    struct Case {
        const char* what;
        void (GamePlay::*handler)(engine::Ref*);
        int tag;
    };
    // The tags are those of real pickups, so only the missing sprite can stop the handlers from
    // giving their reward.
    const Case cases[] = {
        {"coin", &GamePlay::airplaneCoinCollision, COIN},
        {"mystery box", &GamePlay::airplaneMysteryBoxCollision, MYSTERY_BOX},
        {"missile box", &GamePlay::airplaneMissileBoxCollision, MISSILE_BOX},
        {"magnet", &GamePlay::airplaneMagnetCollision, MAGNET},
        {"weathervane", &GamePlay::airplaneWheatervaneCollision, WHEATERVANE},
    };
    runState().start(1000, 0);
    // Half a tank, so that a refill would show: 500 has room to rise, which a full tank would not.
    runState().useFuel(-500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one round of the loop, so its body is destroyed before the next case adds its
        // own.
        const SpritelessShape shape(*run().world(), c.tag);
        (layer->*c.handler)(contact(airplaneBody(), shape.body()));
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(layer->getQtdMysteryBoxCollected(), 0);
        EXPECT_EQ(runState().missiles(), 0);
        EXPECT_EQ(goodBalance(ITEM_MISSILE_TIME), 0);
        EXPECT_FALSE(runState().magnet().isActive());
        EXPECT_FLOAT_EQ(runState().fuel().level(), 500);
        EXPECT_EQ(runState().windBoost().count(), 0);
        EXPECT_TRUE(effects().empty());
    }
    // Nor does such a weathervane bring a dead airplane back.
    layer->killAirplane(false);
    const SpritelessShape vane(*run().world(), WHEATERVANE);
    layer->airplaneWheatervaneCollision(contact(airplaneBody(), vane.body()));
    EXPECT_FALSE(layer->isAirplaneAlive());
}

TEST_F(Collisions, TheTopEdgeBringsTheHelpBackOnceAndDropsTheWindBoost) {
    LHSprite* top = place("default_target_middle_1", TOP_SCREEN, near());
    // Starts from false, so that true afterwards comes from the contact.
    run().showingHelp() = false;
    zdtest::LogCapture log;
    layer->airplaneTopScreenCollision(airplaneTouches(top));
    EXPECT_TRUE(run().showingHelp());
    EXPECT_TRUE(log.hasLine("AIRPLANE->TOP_SCREEN -> Begin contact"));
    // Raises the speed to twice the normal one, so the drop when the contact ends can be seen.
    layer->setGameSpeed(record()->getNormalSpeed() * 2);
    layer->airplaneTopScreenCollision(airplaneTouches(top, levels::kContactEnd));
    EXPECT_FLOAT_EQ(record()->getSpeed(), record()->getNormalSpeed());
    // Hidden again by hand; a second touch of the edge must leave it hidden, as the help returns
    // only once.
    run().showingHelp() = false;
    layer->airplaneTopScreenCollision(airplaneTouches(top));
    EXPECT_FALSE(run().showingHelp());
}

TEST_F(Collisions, TheFinishLineIsOnlyLogged) {
    LHSprite* line = place("default_target_middle_1", FINISH_LEVEL, near());
    zdtest::LogCapture log;
    layer->airplaneFinishLevelCollision(airplaneTouches(line));
    layer->airplaneFinishLevelCollision(airplaneTouches(line, levels::kContactEnd));
    // Both calls log the same text, the end of the contact included, hence two lines.
    EXPECT_EQ(log.countOf("AIRPLANE->FINISH_LEVEL -> Begin contact"), 2);
    EXPECT_TRUE(layer->isAirplaneAlive());
    EXPECT_EQ(line->getTag(), FINISH_LEVEL);
}

TEST_F(Collisions, AFanShredsTheAirplane) {
    LHSprite* fan = place("default_fan", FAN, near());
    layer->airplaneFanCollision(airplaneTouches(fan));
    EXPECT_FALSE(layer->isAirplaneAlive());
    // Unlike the other deaths tested here, this one must hide the airplane, and its shadow with
    // it.
    EXPECT_FALSE(run().airplane()->isVisible());
    EXPECT_FALSE(run().loader()->spriteWithUniqueName("airplane_shadow")->isVisible());
    // Must stop the test on failure, since the next line reads the first effect.
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects()[0]->getTotalParticles(), 2000u);
}

}  // namespace
}  // namespace gameplaytest
