// The power-ups' rules and timers on their own, stepped frame by frame as the gameplay steps them:
// no scene, no world, no HUD.
#include "model/zd_power_ups.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/design_frame.h"
#include "engine/core/ref.h"
#include "engine/scene/scheduler.h"

namespace {

constexpr float kFrame = engine::kFrameSecondsFloat;

// Frames stepped until `step` says the time is up (at most `limit`); the frame it said so.
int framesUntilOver(const std::function<bool(float)>& step, int limit = 60 * 60) {
    for (int frame = 1; frame <= limit; ++frame) {
        if (step(kFrame)) return frame;
    }
    return -1;
}

class FiringTarget : public engine::Ref {
public:
    void fire(float) { fired = true; }
    bool fired = false;
};

TEST(Countdown, EndsOnTheFrameAnEngineTimerOfItsLengthFires) {
    for (float seconds : {0.0f, 0.5f, 1.0f, 5.0f, 11.0f, 16.0f, 31.0f}) {
        SCOPED_TRACE(seconds);
        FiringTarget target;  // outlives the scheduler that holds it
        engine::Scheduler scheduler;
        scheduler.schedule(&target, engine::scheduleSelector(&FiringTarget::fire), 0, false, 0, seconds);
        int timerFrame = -1;
        for (int frame = 1; frame <= 60 * 40 && timerFrame < 0; ++frame) {
            scheduler.update(kFrame);
            if (target.fired) timerFrame = frame;
        }
        ZDCountdown countdown;
        countdown.start(seconds);
        EXPECT_EQ(framesUntilOver([&](float dt) { return countdown.advance(dt); }), timerFrame);
        EXPECT_FALSE(countdown.isRunning());
    }
}

TEST(Countdown, AStoppedCountdownCountsNothing) {
    ZDCountdown countdown;
    EXPECT_FALSE(countdown.advance(100));  // never started
    countdown.start(2);
    countdown.stop();
    EXPECT_FALSE(countdown.advance(3));
    EXPECT_FALSE(countdown.isRunning());
}

TEST(UpgradeValue, IsTheBasePlusAStepPerLevelPlusOne) {
    struct Case {
        float base, step;
        int level;
        float value;
    };
    const Case cases[] = {{50, 10, 0, 51}, {50, 10, 4, 91}, {100, 10, 0, 101}, {100, 10, 2, 121},
                          {10, 5, 0, 11},  {10, 5, 1, 16},  {10, 5, 4, 31}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(zdUpgradeValue(c.base, c.step, c.level), c.value) << c.base << "/" << c.level;
}

TEST(HeadStart, LastsFiveSecondsAndASecondTakeKeepsTheFirstsEnd) {
    ZDHeadStart headStart;
    headStart.take();
    EXPECT_TRUE(headStart.isActive());
    EXPECT_EQ(framesUntilOver([&](float dt) { return headStart.advance(dt); }), 300);
    EXPECT_FALSE(headStart.isActive());

    headStart.take();
    for (int i = 0; i < 120; ++i) headStart.advance(kFrame);
    headStart.take();  // two seconds in, a mega head start, say
    EXPECT_EQ(framesUntilOver([&](float dt) { return headStart.advance(dt); }), 180);
    EXPECT_FALSE(headStart.isActive());

    headStart.take();
    headStart.stop();
    EXPECT_FALSE(headStart.isActive());
    EXPECT_EQ(framesUntilOver([&](float dt) { return headStart.advance(dt); }, 600), -1);
}

TEST(WindBoost, EachWeathervaneGivesTheBoostItsFullTimeAgain) {
    // Two weathervanes 5 s apart with the boost upgrade at level 1: the boost lasts 16 s after the
    // second, at three times the normal speed.
    ZDWindBoost boost;
    boost.take(16);
    EXPECT_EQ(boost.count(), 1);
    EXPECT_FLOAT_EQ(boost.speedFactor(), 2);
    for (int i = 0; i < 300; ++i) ASSERT_FALSE(boost.advance(kFrame));
    boost.take(16);
    EXPECT_FLOAT_EQ(boost.speedFactor(), 3);
    EXPECT_EQ(framesUntilOver([&](float dt) { return boost.advance(dt); }), 960);
    // The time is up, the series is not: the gameplay ends it once the airplane is back to speed.
    EXPECT_EQ(boost.count(), 2);
    boost.end();
    EXPECT_EQ(boost.count(), 0);
}

TEST(WindBoost, TheThirdWeathervaneInARowBringsTurboWindUntilTheSeriesEnds) {
    struct Case {
        int weathervanes;
        float thrust;
        bool turbo;
    };
    const Case cases[] = {{0, 1, false}, {1, 1.25f, false}, {2, 1.5f, false}, {3, 1, true}, {4, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weathervanes);
        ZDWindBoost boost;
        for (int i = 0; i < c.weathervanes; ++i) boost.take(11);
        EXPECT_FLOAT_EQ(boost.thrustFactor(), c.thrust);
        EXPECT_EQ(boost.bringsTurboWind(), c.turbo);
    }
    ZDWindBoost boost;
    for (int i = 0; i < 3; ++i) boost.take(11);
    boost.startTurboWind();
    EXPECT_FLOAT_EQ(boost.turboSpeedFactor(), 3);
    boost.streamCoinsOnRow(3);
    EXPECT_TRUE(boost.isTurboWind());
    EXPECT_TRUE(boost.streamsCoins());
    boost.end();
    EXPECT_FALSE(boost.isTurboWind());
    EXPECT_FALSE(boost.streamsCoins());
    EXPECT_EQ(boost.coinRow(), 3);  // the last stream's row stays
}

TEST(Magnet, ANewMagnetStartsTheFullTimeOver) {
    ZDTimedPowerUp magnet;
    magnet.start(11);
    for (int i = 0; i < 360; ++i) ASSERT_FALSE(magnet.advance(kFrame));
    magnet.start(11);
    EXPECT_EQ(framesUntilOver([&](float dt) { return magnet.advance(dt); }), 660);
    EXPECT_FALSE(magnet.isActive());

    magnet.start(11);
    magnet.stop();
    EXPECT_FALSE(magnet.isActive());
    EXPECT_EQ(framesUntilOver([&](float dt) { return magnet.advance(dt); }, 900), -1);
}

TEST(FuelTank, RefillsUpToItsCapacityAndRunsDryAtZero) {
    const std::pair<int, float> refills[] = {{0, 100}, {2, 400}, {4, 700}};
    for (const auto& [level, refill] : refills) EXPECT_FLOAT_EQ(ZDFuelTank::refillFor(level), refill) << level;

    ZDFuelTank tank;
    tank.fill(100);
    for (int i = 0; i < 199; ++i) tank.add(-0.5f);
    EXPECT_FALSE(tank.isDry());
    tank.add(-0.5f);
    EXPECT_TRUE(tank.isDry());
    tank.add(-0.5f);
    EXPECT_FLOAT_EQ(tank.level(), -0.5f);  // below empty, still dry
    EXPECT_FALSE(tank.add(0));
    tank.add(30);
    EXPECT_FLOAT_EQ(tank.level(), 29.5f);
    tank.add(400);
    EXPECT_FLOAT_EQ(tank.level(), 100);
}

}  // namespace
