// One run on its own, as the gameplay steps it and a HUD would hear it: no scene, no world, and
// for the rules no listener at all.
#include "model/zd_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/design_frame.h"
#include "tests/support/log_capture.h"

namespace {

// The step for the advance() calls that end the restart test. At sixty frames a second its 60 * 12
// = 720 rounds make 12 seconds, one more than the magnet and the wind boost were given.
constexpr float kFrame = engine::kFrameSecondsFloat;

// Writes down what the run tells, one line each.
class Heard : public ZDRunListener {
public:
    void runStarted(const ZDRun& run) override {
        lines.push_back("started fuel " + std::to_string(static_cast<int>(run.fuel().level())) + " missiles " +
                        std::to_string(run.missiles()));
    }
    void countChanged(const ZDRun& run, ZDRunCount count) override {
        // The enumerator's value is the index into both arrays, so their order has to match
        // ZDRunCount. A count added to the enum needs an entry in both, or the lookup reads past
        // their ends. Coins are cut to whole numbers: 3.5 would be written as "coins 3".
        const char* names[] = {"distance", "coins", "missiles", "targets"};
        const int values[] = {run.distance(), static_cast<int>(run.coins()), run.missiles(), run.targets()};
        const auto index = static_cast<std::size_t>(count);
        lines.push_back(std::string(names[index]) + " " + std::to_string(values[index]));
    }
    void fuelChanged(const ZDRun& run) override {
        lines.push_back("fuel " + std::to_string(static_cast<int>(run.fuel().level())));
    }
    void powerUpTaken(const ZDRun&, ZDPowerUp powerUp, float seconds) override {
        // Indexed by the value of ZDPowerUp, so the order here has to follow the enum.
        const char* names[] = {"head start", "mega head start", "wind boost", "magnet"};
        lines.push_back(std::string(names[static_cast<std::size_t>(powerUp)]) + " " +
                        std::to_string(static_cast<int>(seconds)) + " s");
    }
    void offerChanged(const ZDRun& run, ZDRunOffer offer) override {
        const ZDRunOffers& o = run.offers();
        switch (offer) {
            case ZDRunOffer::HeadStarts:
                // Two flags side by side, not a number: (true, false) is written as "10".
                lines.push_back(std::string("offer head starts ") + (o.headStart ? "1" : "0") + (o.megaHeadStart ? "1" : "0"));
                break;
            case ZDRunOffer::MissileLaunch: lines.push_back(std::string("offer missile ") + (o.missileLaunch ? "1" : "0")); break;
            case ZDRunOffer::RowChange: lines.push_back(std::string("offer rows ") + (o.rowChange ? "1" : "0")); break;
        }
    }

    std::vector<std::string> lines;
};

TEST(Run, TheFuelRunsOutWithNothingWatching) {
    // 300 units burnt at 0.5 a frame: the tank is dry on the 600th frame of thrust.
    ZDRun run;
    run.start(300, 0);
    // 0.5 is exact in binary, so no rounding moves the last frame: after 599 calls 300 - 299.5 =
    // 0.5 is left, and the 600th takes it to zero and returns true.
    for (int frame = 1; frame < 600; ++frame) ASSERT_FALSE(run.useFuel(-0.5f)) << "frame " << frame;
    EXPECT_TRUE(run.useFuel(-0.5f));
    EXPECT_FLOAT_EQ(run.fuel().level(), 0);
    // A refill brings it back, up to the capacity at most.
    run.refuel(250);
    // Burning nothing just asks whether the tank is empty; with 250 units in it the answer is no.
    EXPECT_FALSE(run.useFuel(0));
    run.refuel(250);
    // 250 + 250 would be 500; the capacity given to start() holds it at 300.
    EXPECT_FLOAT_EQ(run.fuel().level(), 300);
}

TEST(Run, CountsStartFromTheMissilesHeldAndNothingElse) {
    ZDRun run;
    run.start(100, 1);
    run.measureDistance(12);
    run.collectCoins(2);
    run.collectCoins(1.5f);
    run.hitTarget();
    run.collectMysteryBox();
    run.collectMissile();
    EXPECT_EQ(run.distance(), 12);
    EXPECT_FLOAT_EQ(run.coins(), 3.5f);
    EXPECT_EQ(run.targets(), 1);
    EXPECT_EQ(run.mysteryBoxes(), 1);
    EXPECT_EQ(run.missiles(), 2);
    EXPECT_TRUE(run.spendMissile());
    EXPECT_TRUE(run.spendMissile());
    // With none left the call returns false, and the count stays at zero instead of going below
    // it.
    EXPECT_FALSE(run.spendMissile());
    EXPECT_EQ(run.missiles(), 0);

    // Sets off power-ups and an offer before the second start(), on top of the counts above.
    // Otherwise the checks below would pass on values that had never changed.
    run.takeMagnet(11);
    run.boostWind(11);
    run.windBoost().startTurboWind();
    run.takeHeadStart(ZDPowerUp::HeadStart);
    run.offerMissileLaunch(true);
    run.start(500, 3);
    EXPECT_EQ(run.distance(), 0);
    EXPECT_FLOAT_EQ(run.coins(), 0);
    EXPECT_EQ(run.targets(), 0);
    EXPECT_EQ(run.mysteryBoxes(), 0);
    EXPECT_EQ(run.missiles(), 3);
    // The capacity is replaced as well, 100 by 500, not just the level.
    EXPECT_FLOAT_EQ(run.fuel().capacity(), 500);
    EXPECT_FLOAT_EQ(run.fuel().level(), 500);
    EXPECT_FALSE(run.magnet().isActive());
    EXPECT_EQ(run.windBoost().count(), 0);
    EXPECT_FALSE(run.windBoost().isTurboWind());
    EXPECT_FALSE(run.headStart().isActive());
    EXPECT_FALSE(run.offers().missileLaunch);
    // Nothing left running: no power-up ends later in the new run.
    for (int i = 0; i < 60 * 12; ++i) {
        ASSERT_FALSE(run.magnet().advance(kFrame));
        ASSERT_FALSE(run.windBoost().advance(kFrame));
        ASSERT_FALSE(run.headStart().advance(kFrame));
    }
}

TEST(Run, TheListenerHearsEachChangeAsItHappens) {
    // Declared before the run, so it is destroyed after it and the run's pointer to it stays valid
    // throughout.
    Heard heard;
    ZDRun run;
    run.setListener(&heard);
    struct Case {
        const char* what;
        void (*act)(ZDRun&);
        std::vector<std::string> lines;
    };
    // One run goes through all the rows, so their order counts: the box brings the 2 missiles from
    // the first row to 3, and the launch back to 2. In the fuel row useFuel(-1) leaves 999,
    // useFuel(0) tells nothing, and the refill of 100 stops at 1000. A worthless coin and a
    // mystery box are silent, while a repeated distance or offer is told again.
    const Case cases[] = {
        {"start", [](ZDRun& r) { r.start(1000, 2); }, {"started fuel 1000 missiles 2"}},
        {"a coin", [](ZDRun& r) { r.collectCoins(2); }, {"coins 2"}},
        {"a coin worth nothing", [](ZDRun& r) { r.collectCoins(0); }, {}},
        {"the same distance twice", [](ZDRun& r) { r.measureDistance(7); r.measureDistance(7); }, {"distance 7", "distance 7"}},
        {"a missile box and a launch", [](ZDRun& r) { r.collectMissile(); r.spendMissile(); }, {"missiles 3", "missiles 2"}},
        {"a target", [](ZDRun& r) { r.hitTarget(); }, {"targets 1"}},
        {"a mystery box", [](ZDRun& r) { r.collectMysteryBox(); }, {}},
        {"thrust and a refill", [](ZDRun& r) { r.useFuel(-1); r.useFuel(0); r.refuel(100); }, {"fuel 999", "fuel 1000"}},
        {"power-ups", [](ZDRun& r) { r.takeMagnet(11); r.boostWind(16); r.takeHeadStart(ZDPowerUp::MegaHeadStart); },
         {"magnet 11 s", "wind boost 16 s", "mega head start 5 s"}},
        {"a head start while one runs", [](ZDRun& r) { r.takeHeadStart(ZDPowerUp::HeadStart); }, {"head start 5 s"}},
        {"offers, also unchanged ones",
         [](ZDRun& r) { r.offerHeadStarts(true, false); r.offerHeadStarts(true, false); r.offerMissileLaunch(true); r.offerRowChange(false); },
         {"offer head starts 10", "offer head starts 10", "offer missile 1", "offer rows 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.lines.clear();
        c.act(run);
        // Whole lists are compared, so a surplus line fails a case just as a missing one does.
        EXPECT_EQ(heard.lines, c.lines);
    }
    heard.lines.clear();
    // A null listener detaches the old one, and the run has to go on working without it.
    run.setListener(nullptr);
    run.collectCoins(1);
    EXPECT_TRUE(heard.lines.empty());
}

TEST(Run, EachEndOfAFlightIsKeptOnceAndLoggedByName) {
    struct Case {
        ZDRunEnd end;
        const char* logLine;
        const char* textKey;
    };
    const Case cases[] = {
        {ZDRunEnd::OutOfFuel, "RUN END -> OUT_OF_FUEL", "RUN_END_OUT_OF_FUEL"},
        {ZDRunEnd::Ground, "RUN END -> GROUND", "RUN_END_GROUND"},
        {ZDRunEnd::Fan, "RUN END -> FAN", "RUN_END_FAN"},
        {ZDRunEnd::Target, "RUN END -> TARGET", "RUN_END_TARGET"},
        {ZDRunEnd::ParachuteCrate, "RUN END -> PARACHUTE_CRATE", "RUN_END_PARACHUTE_CRATE"},
        {ZDRunEnd::Ball, "RUN END -> BALL", "RUN_END_BALL"},
        {ZDRunEnd::Obstacle, "RUN END -> OBSTACLE", "RUN_END_OBSTACLE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        // A new run for each cause, because an end already kept would make endFor() refuse the
        // next.
        ZDRun run;
        run.start(100, 0);
        EXPECT_EQ(run.end(), ZDRunEnd::None);
        // Created after start(), so that the comparison below covers the lines of endFor() alone.
        zdtest::LogCapture log;
        EXPECT_TRUE(run.endFor(c.end));
        EXPECT_EQ(run.end(), c.end);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.logLine});
        EXPECT_STREQ(zdRunEndTextKey(c.end), c.textKey);
    }
}

TEST(Run, TheFirstCauseWinsUntilTheAirplaneIsRevivedOrARunStarts) {
    ZDRun run;
    run.start(100, 0);
    // None is no cause: it is refused and leaves the run without an end, so a real cause can still
    // be kept.
    EXPECT_FALSE(run.endFor(ZDRunEnd::None));
    EXPECT_EQ(run.end(), ZDRunEnd::None);
    // The crate first, then the ground it falls onto: still the crate, and one line only.
    zdtest::LogCapture log;
    EXPECT_TRUE(run.endFor(ZDRunEnd::ParachuteCrate));
    EXPECT_FALSE(run.endFor(ZDRunEnd::Ground));
    EXPECT_EQ(run.end(), ZDRunEnd::ParachuteCrate);
    EXPECT_EQ(log.lines.size(), 1u);
    // A weathervane brings the airplane back: its next end is its own.
    run.revive();
    EXPECT_EQ(run.end(), ZDRunEnd::None);
    // True again because revive() cleared the crate; otherwise the fan would be refused as the
    // ground was.
    EXPECT_TRUE(run.endFor(ZDRunEnd::Fan));
    EXPECT_EQ(run.end(), ZDRunEnd::Fan);
    run.start(100, 0);
    EXPECT_EQ(run.end(), ZDRunEnd::None);
}

TEST(Run, MissilesSpentWithNoneHeldTellNothing) {
    Heard heard;
    ZDRun run;
    run.start(10, 0);
    // Attached after start(), so the line about the start stays out of the list that has to be
    // empty.
    run.setListener(&heard);
    EXPECT_FALSE(run.spendMissile());
    EXPECT_TRUE(heard.lines.empty());
}

}  // namespace
