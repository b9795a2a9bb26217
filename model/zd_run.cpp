/*
 * Keeps the state of one flight and reports changes to a single optional listener. An operation
 * that reports changes its fields first and then passes the run itself, so the listener reads the
 * new values from it. Calling start resets the counts, timers, offers and recorded end for the
 * next flight. A constant table turns an end into its log name and text key.
 */
#include "model/zd_run.h"

#include <array>

#include "engine/core/log.h"

namespace {

struct RunEndWords {
    ZDRunEnd end;
    const char* logName;
    const char* textKey;
};

// A new ZDRunEnd value needs a row at the same position and a larger array size, because wordsFor
// indexes by the value without a range check.
constexpr std::array<RunEndWords, 8> kRunEndWords{{
    {ZDRunEnd::None, "NONE", ""},
    {ZDRunEnd::OutOfFuel, "OUT_OF_FUEL", "RUN_END_OUT_OF_FUEL"},
    {ZDRunEnd::Ground, "GROUND", "RUN_END_GROUND"},
    {ZDRunEnd::Fan, "FAN", "RUN_END_FAN"},
    {ZDRunEnd::Target, "TARGET", "RUN_END_TARGET"},
    {ZDRunEnd::ParachuteCrate, "PARACHUTE_CRATE", "RUN_END_PARACHUTE_CRATE"},
    {ZDRunEnd::Ball, "BALL", "RUN_END_BALL"},
    {ZDRunEnd::Obstacle, "OBSTACLE", "RUN_END_OBSTACLE"},
}};

// The table is read by the enum's value.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kRunEndWords.size(); ++i) {
        if (static_cast<std::size_t>(kRunEndWords[i].end) != i) return false;
    }
    return true;
}
// Moving a row out of enum order stops the build here instead of giving an end another end's
// words.
static_assert(inEnumOrder());

const RunEndWords& wordsFor(ZDRunEnd end) { return kRunEndWords[static_cast<std::size_t>(end)]; }

}  // namespace

const char* zdRunEndLogName(ZDRunEnd end) { return wordsFor(end).logName; }
const char* zdRunEndTextKey(ZDRunEnd end) { return wordsFor(end).textKey; }

void ZDRun::start(float fuelCapacity, int missilesHeld) {
    distance_ = 0;
    coins_ = 0;
    missiles_ = missilesHeld;
    targets_ = 0;
    mysteryBoxes_ = 0;
    fuel_.fill(fuelCapacity);
    headStart_.stop();
    windBoost_.reset();
    magnet_.stop();
    offers_ = {};
    end_ = ZDRunEnd::None;
    // Told last, so the listener finds the whole run reset; the cleared offers get no offerChanged
    // call of their own.
    if (listener_) listener_->runStarted(*this);
}

// --- counts -------------------------------------------------------------------------------------

void ZDRun::measureDistance(int distance) {
    distance_ = distance;
    tellCount(ZDRunCount::Distance);
}

void ZDRun::collectCoins(float worth) {
    // A coin worth nothing leaves the total as it was, so the listener hears nothing.
    if (worth == 0) return;
    coins_ += worth;
    tellCount(ZDRunCount::Coins);
}

void ZDRun::collectMissile() {
    ++missiles_;
    tellCount(ZDRunCount::Missiles);
}

bool ZDRun::spendMissile() {
    // With one missile held, the first call returns true and leaves 0; the second returns false
    // and tells nobody.
    if (missiles_ <= 0) return false;
    --missiles_;
    tellCount(ZDRunCount::Missiles);
    return true;
}

void ZDRun::hitTarget() {
    ++targets_;
    tellCount(ZDRunCount::Targets);
}

void ZDRun::tellCount(ZDRunCount count) {
    if (listener_) listener_->countChanged(*this, count);
}

// --- fuel ---------------------------------------------------------------------------------------

bool ZDRun::useFuel(float consumption) {
    // The add must stay left of the listener test: the other way round, a run without a listener
    // would burn no fuel.
    if (fuel_.add(consumption) && listener_) listener_->fuelChanged(*this);
    return fuel_.isDry();
}

void ZDRun::refuel(float amount) {
    if (fuel_.add(amount) && listener_) listener_->fuelChanged(*this);
}

// --- power-ups ----------------------------------------------------------------------------------

void ZDRun::takeHeadStart(ZDPowerUp kind) {
    headStart_.take();
    if (listener_) listener_->powerUpTaken(*this, kind, ZDHeadStart::kSeconds);
}

void ZDRun::boostWind(float seconds) {
    windBoost_.take(seconds);
    if (listener_) listener_->powerUpTaken(*this, ZDPowerUp::WindBoost, seconds);
}

void ZDRun::takeMagnet(float seconds) {
    magnet_.start(seconds);
    if (listener_) listener_->powerUpTaken(*this, ZDPowerUp::Magnet, seconds);
}

// --- the end ------------------------------------------------------------------------------------

bool ZDRun::endFor(ZDRunEnd cause) {
    // None is refused as a cause too, so a recorded end is cleared only by revive or start.
    if (end_ != ZDRunEnd::None || cause == ZDRunEnd::None) return false;
    end_ = cause;
    engine::log("RUN END -> %s", zdRunEndLogName(cause));
    return true;
}

// --- offers -------------------------------------------------------------------------------------

void ZDRun::offerHeadStarts(bool headStart, bool megaHeadStart) {
    // Both flags are set before the single call, so the listener sees the pair as decided
    // together.
    offers_.headStart = headStart;
    offers_.megaHeadStart = megaHeadStart;
    tellOffer(ZDRunOffer::HeadStarts);
}

void ZDRun::offerMissileLaunch(bool offered) {
    offers_.missileLaunch = offered;
    tellOffer(ZDRunOffer::MissileLaunch);
}

void ZDRun::offerRowChange(bool offered) {
    offers_.rowChange = offered;
    tellOffer(ZDRunOffer::RowChange);
}

void ZDRun::tellOffer(ZDRunOffer offer) {
    if (listener_) listener_->offerChanged(*this, offer);
}
