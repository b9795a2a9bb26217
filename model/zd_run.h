#pragma once
// One flight run as the game keeps it: its counts (distance, coins, missiles held, targets hit,
// mystery boxes), its fuel, every power-up with its timer, and which of the player's actions it
// offers now (the head starts, the missile launch, the row change of turbo wind), and what ended
// it. The gameplay steps it; the HUD shows it. One listener hears every change as it happens, so a
// view can follow the run without reading it back every frame.
//
// Plain object, no scene nodes; main thread. Failure: none; a listener must outlive the run or be
// taken off it first.

#include "model/zd_power_ups.h"

class ZDRun;

enum class ZDRunCount { Distance, Coins, Missiles, Targets };
// The power-ups a HUD shows a timer for.
enum class ZDPowerUp { HeadStart, MegaHeadStart, WindBoost, Magnet };
enum class ZDRunOffer { HeadStarts, MissileLaunch, RowChange };
// What ended the flight; None while the airplane flies.
enum class ZDRunEnd { None, OutOfFuel, Ground, Fan, Target, ParachuteCrate, Ball, Obstacle };

// The name a run's end goes by in the log ("RUN END -> GROUND") and the text key the game-over
// window names it with.
const char* zdRunEndLogName(ZDRunEnd end);
const char* zdRunEndTextKey(ZDRunEnd end);

struct ZDRunOffers {
    bool headStart = false;
    bool megaHeadStart = false;
    bool missileLaunch = false;
    bool rowChange = false;
};

class ZDRunListener {
public:
    virtual ~ZDRunListener() = default;
    // Everything anew: counts, fuel, power-ups and offers.
    virtual void runStarted(const ZDRun& run) = 0;
    // The distance is told at every measurement, changed or not; the other counts when they change.
    virtual void countChanged(const ZDRun& run, ZDRunCount count) = 0;
    virtual void fuelChanged(const ZDRun& run) = 0;
    // Told at every take, also of a head start that keeps the timer already running.
    virtual void powerUpTaken(const ZDRun& run, ZDPowerUp powerUp, float seconds) = 0;
    // Told at every decision, also one that leaves the offer as it was.
    virtual void offerChanged(const ZDRun& run, ZDRunOffer offer) = 0;
};

class ZDRun {
public:
    void setListener(ZDRunListener* listener) { listener_ = listener; }

    // A new run: counts zero but the missiles the player holds, a full tank, no power-up on and
    // nothing offered.
    void start(float fuelCapacity, int missilesHeld);

    // --- counts ---------------------------------------------------------------------------------
    int distance() const { return distance_; }
    void measureDistance(int distance);
    float coins() const { return coins_; }
    // A coin worth `worth` (the airplane's coin multiplier).
    void collectCoins(float worth);
    int missiles() const { return missiles_; }
    void collectMissile();
    // False, with nothing changed, when none is held.
    bool spendMissile();
    int targets() const { return targets_; }
    void hitTarget();
    int mysteryBoxes() const { return mysteryBoxes_; }
    void collectMysteryBox() { ++mysteryBoxes_; }
    void setMysteryBoxes(int count) { mysteryBoxes_ = count; }

    // --- fuel -----------------------------------------------------------------------------------
    const ZDFuelTank& fuel() const { return fuel_; }
    // A frame of thrust burns `consumption` (negative values drain); true when the tank is dry.
    bool useFuel(float consumption);
    void refuel(float amount);

    // --- power-ups ------------------------------------------------------------------------------
    // `kind` is ZDPowerUp::HeadStart or ZDPowerUp::MegaHeadStart.
    void takeHeadStart(ZDPowerUp kind);
    // A weathervane taken by a flying airplane: the boost lasts `seconds`.
    void boostWind(float seconds);
    void takeMagnet(float seconds);
    ZDHeadStart& headStart() { return headStart_; }
    const ZDHeadStart& headStart() const { return headStart_; }
    ZDWindBoost& windBoost() { return windBoost_; }
    const ZDWindBoost& windBoost() const { return windBoost_; }
    ZDTimedPowerUp& magnet() { return magnet_; }
    const ZDTimedPowerUp& magnet() const { return magnet_; }

    // --- the end --------------------------------------------------------------------------------
    ZDRunEnd end() const { return end_; }
    // The flight ends for `cause`, logged as one line; the first cause wins (a crate, then the
    // ground under it, is still the crate). False, with nothing changed, when it had ended already.
    bool endFor(ZDRunEnd cause);
    // A dead airplane brought back (a weathervane): the flight goes on, its next end is its own.
    void revive() { end_ = ZDRunEnd::None; }

    // --- offers ---------------------------------------------------------------------------------
    const ZDRunOffers& offers() const { return offers_; }
    void offerHeadStarts(bool headStart, bool megaHeadStart);
    void offerMissileLaunch(bool offered);
    void offerRowChange(bool offered);

private:
    void tellCount(ZDRunCount count);
    void tellOffer(ZDRunOffer offer);

    ZDRunListener* listener_ = nullptr;  // kept alive by whoever set it (the HUD lives for the process)
    int distance_ = 0;
    float coins_ = 0;
    int missiles_ = 0;
    int targets_ = 0;
    int mysteryBoxes_ = 0;
    ZDFuelTank fuel_;
    ZDHeadStart headStart_;
    ZDWindBoost windBoost_;
    ZDTimedPowerUp magnet_;
    ZDRunOffers offers_;
    ZDRunEnd end_ = ZDRunEnd::None;
};
