// The airplane's flight model and controls: nose turns and limits, thrust and fuel, the
// autopilot rows.
#include "flight_fixture.h"

namespace gameplaytest {
namespace {

// Drives the airplane through touches, direct calls and ticks, then reads the physics body, the
// run state and the fuel bar. The fixture helpers give a known start: a finger down, a level
// flight at a fixed height, or a full tank of a chosen size. parkInTheAir takes its speed from the
// record, so a speed change has to come before it. Thrust is read as pending force after a tick,
// before the world step that uses it up.
class AirplaneControlsTest : public FlightTest {
protected:
    // Ends the intro with a finger that stays down.
    void holdFinger() const { layer->touchesBegan({}); }
    // Mid-air, level, far from the ground and the top edge.
    void parkInTheAir() const {
        run().airplane()->transformPosition({run().airplane()->getPosition().x, 250});
        // Clears vertical motion left by an earlier tick, which would otherwise carry over into
        // the next case.
        airplaneBody()->SetLinearVelocity({record()->getSpeed(), 0});
    }
    // Consumption is a negative change per frame of thrust, so -0.5f takes half a unit. The level
    // starts at the full capacity.
    void setFuel(float capacity, float consumption) const {
        record()->setFuelCapacity(capacity);
        record()->setFuelConsuption(consumption);
        runState().start(capacity, 0);
    }
};

// The rates are read with no tick in between, and the touch handlers must give the same rates as
// the direct calls.
TEST_F(AirplaneControlsTest, NoseTurnsWithTheSpeed) {
    record()->setSpeed(6);
    layer->airplaneMovimentUp();
    EXPECT_FLOAT_EQ(airplaneBody()->GetAngularVelocity(), 1.11f);
    layer->airplaneMovimentDown();
    EXPECT_FLOAT_EQ(airplaneBody()->GetAngularVelocity(), -0.6f);

    holdFinger();
    EXPECT_FLOAT_EQ(airplaneBody()->GetAngularVelocity(), 1.11f);
    layer->touchesEnded({});
    EXPECT_FLOAT_EQ(airplaneBody()->GetAngularVelocity(), -0.6f);
}

TEST_F(AirplaneControlsTest, TheNoseStopsAtItsLimits) {
    struct Case {
        float angle;
        float limited;
    };
    // 0.5 is above the upper limit and becomes 0.3, -0.4 is below the lower one and becomes -0.25,
    // and 0.1 lies between them and stays.
    for (const Case& c : {Case{0.5f, 0.3f}, Case{-0.4f, -0.25f}, Case{0.1f, 0.1f}}) {
        SCOPED_TRACE(c.angle);
        const b2Vec2 at = airplaneBody()->GetPosition();
        airplaneBody()->SetTransform(at, c.angle);
        // Gives the nose a spin first, so that a zero afterwards shows the limit stopped it.
        airplaneBody()->SetAngularVelocity(0.5f);
        layer->airplaneCheckPosition();
        EXPECT_FLOAT_EQ(airplaneBody()->GetAngle(), c.limited);
        // Correcting the angle must not shift the body.
        EXPECT_EQ(airplaneBody()->GetPosition(), at);
        if (c.limited != c.angle) {
            EXPECT_EQ(airplaneBody()->GetAngularVelocity(), 0);
        }
    }

    holdFinger();
    // The limit has to hold after each tick, not just at the end; the 1e-6f allows for float
    // rounding.
    for (int i = 0; i < 120; ++i) {
        layer->tick(kFrame);
        ASSERT_LE(airplaneBody()->GetAngle(), 0.3f + 1e-6f) << "frame " << i;
    }
    layer->touchesEnded({});
    for (int i = 0; i < 120; ++i) {
        layer->tick(kFrame);
        ASSERT_GE(airplaneBody()->GetAngle(), -0.25f - 1e-6f) << "frame " << i;
    }
}

TEST_F(AirplaneControlsTest, ThrustGrowsWithTheWeathervanesOfTheSeries) {
    holdFinger();
    struct Case {
        int windCount;
        float multiplier;
    };
    // The first two weathervanes add a quarter of 1.3 each, giving 1.625 and 1.95; the third
    // returns the multiplier to 1.3.
    for (const Case& c : {Case{0, 1.3f}, Case{1, 1.625f}, Case{2, 1.95f}, Case{3, 1.3f}}) {
        SCOPED_TRACE(c.windCount);
        runState().windBoost().reset();
        for (int i = 0; i < c.windCount; ++i) runState().windBoost().take(11);
        parkInTheAir();
        layer->tick(kFrame);  // the thrust acts in the next world step
        EXPECT_NEAR(flight().pendingForcePerMass().y, record()->getImpulseForce() * c.multiplier, 1e-2f);
    }
}

TEST_F(AirplaneControlsTest, NoThrustWhileTheAutopilotFlies) {
    // Set directly, because touchesBegan would end the intro and with it the autopilot.
    flight().touching() = true;  // a finger down during the intro or a head start
    ASSERT_TRUE(flight().autoPilot());
    const float fuel = runState().fuel().level();
    parkInTheAir();
    layer->tick(kFrame);
    EXPECT_NEAR(flight().pendingForcePerMass().y, 0, 1e-3f);
    EXPECT_EQ(runState().fuel().level(), fuel);
    EXPECT_EQ(hud()->getFuelBar()->getCurrentValue(), fuel);
}

TEST_F(AirplaneControlsTest, FuelRunsOutAfterCapacityOverConsumptionFramesOfThrust) {
    // 300 / 0.5 gives 600 frames: 10 + 589 leave half a unit and a living airplane, and one more
    // frame empties the tank.
    setFuel(300, -0.5f);
    holdFinger();
    tickFrames(10);
    EXPECT_FLOAT_EQ(runState().fuel().level(), 295);
    EXPECT_FLOAT_EQ(hud()->getFuelBar()->getCurrentValue(), 295);
    tickFrames(589);
    EXPECT_TRUE(layer->isAirplaneAlive());
    tickFrames(1);
    EXPECT_FALSE(layer->isAirplaneAlive());
    EXPECT_FALSE(airplaneBody()->IsFixedRotation());  // it tumbles down
}

// The drain is counted in the run state, so it must end on the same 600th frame when there is no
// fuel bar to update.
TEST_F(AirplaneControlsTest, TheFuelRunsOutWithoutAHudToo) {
    runWithoutHud();
    setFuel(300, -0.5f);
    holdFinger();
    tickFrames(599);
    EXPECT_TRUE(layer->isAirplaneAlive());
    EXPECT_FLOAT_EQ(runState().fuel().level(), 0.5f);
    tickFrames(1);
    EXPECT_FALSE(layer->isAirplaneAlive());
}

TEST_F(AirplaneControlsTest, AHeldFingerClimbsAndALiftedOneSinks) {
    holdFinger();
    parkInTheAir();
    const float y0 = run().airplane()->getPosition().y;
    tickFrames(30);
    const float climbed = run().airplane()->getPosition().y - y0;
    EXPECT_GT(climbed, 60.0f);  // well up within half a second
    layer->touchesEnded({});
    // Drops the speed gained in the climb, so the sink is measured from level flight.
    airplaneBody()->SetLinearVelocity({record()->getSpeed(), 0});
    const float y1 = run().airplane()->getPosition().y;
    tickFrames(60);
    const float sunk = y1 - run().airplane()->getPosition().y;
    EXPECT_GT(sunk, 10.0f);
    EXPECT_LT(sunk, 60.0f);  // a glide, not a drop
    EXPECT_NEAR(airplaneBody()->GetLinearVelocity().x, record()->getSpeed(), 1e-4f);  // forward speed kept
}

TEST_F(AirplaneControlsTest, RowButtonsMoveBetweenTheThreeRows) {
    struct Case {
        int row;
        bool up;
        int currentAfter, targetAfter;
        float push;
    };
    // A climb keeps the old current row until the airplane arrives, while a descent changes both
    // rows at once. A refused move still pushes down with -20.
    const Case cases[] = {
        {3, true, 3, 3, -20},   // already at the top
        {1, false, 1, 1, -20},  // already at the bottom
        {1, true, 1, 2, 30},
        {3, false, 2, 2, -20},
    };
    runState().windBoost().startTurboWind();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << (c.up ? " up" : " down"));
        parkInTheAir();
        // A velocity that is wrong in both axes, so the check below shows that the button replaced
        // it with level flight.
        airplaneBody()->SetLinearVelocity({1, -3});
        flight().currentRow() = flight().targetRow() = c.row;
        // gotoRow2 acts as the up button and gotoRow1 as the down button, whatever the row.
        if (c.up) {
            hud()->gotoRow2();
        } else {
            hud()->gotoRow1();
        }
        EXPECT_EQ(flight().currentRow(), c.currentAfter);
        EXPECT_EQ(flight().targetRow(), c.targetAfter);
        EXPECT_EQ(airplaneBody()->GetLinearVelocity(), b2Vec2(record()->getSpeed(), 0));
        // The table holds forces, so they are divided by the mass to match the helper.
        EXPECT_NEAR(flight().pendingForcePerMass().y, c.push / airplaneBody()->GetMass(), 1e-3f);
    }
}

TEST_F(AirplaneControlsTest, AClimbToANewRowStopsAtItsHeight) {
    runState().windBoost().startTurboWind();
    flight().autoPilot() = true;
    parkInTheAir();
    flight().currentRow() = flight().targetRow() = 1;
    run().airplane()->transformPosition({run().airplane()->getPosition().x, flight().rowHeight() + 10});
    layer->setAutoPilotRow(2);
    airplaneBody()->SetLinearVelocity({record()->getSpeed(), 8});
    int frames = 0;
    // The cap of 120 frames makes a climb that never arrives fail below instead of looping
    // forever.
    while (flight().currentRow() != 2 && frames < 120) {
        layer->tick(kFrame);
        ++frames;
    }
    EXPECT_EQ(flight().currentRow(), 2);
    // The height must be exact: the airplane is put on the row even if a frame carried it past.
    EXPECT_FLOAT_EQ(run().airplane()->getPosition().y, 2 * flight().rowHeight());
}

}  // namespace
}  // namespace gameplaytest
