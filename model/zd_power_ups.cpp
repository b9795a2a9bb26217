/*
 * Works out the strength, length and end of a run's power-ups from plain numbers and countdowns.
 * The caller passes in the frame time, so nothing here runs out unless it is stepped.
 */
#include "model/zd_power_ups.h"

#include <algorithm>

// Base 50, step 10 and level 4 give 50 + 40 + 1 = 91; level 0 still gives base + 1.
float zdUpgradeValue(float base, float step, int level) { return base + step * static_cast<float>(level) + 1; }

// --- timed power-ups ----------------------------------------------------------------------------

void ZDTimedPowerUp::start(float seconds) { countdown_.start(seconds); }

void ZDTimedPowerUp::keepOrStart(float seconds) {
    if (!countdown_.isRunning()) countdown_.start(seconds);
}

void ZDTimedPowerUp::stop() { countdown_.stop(); }

bool ZDTimedPowerUp::advance(float frameSeconds) { return countdown_.advance(frameSeconds); }

// --- wind boost ---------------------------------------------------------------------------------

void ZDWindBoost::take(float seconds) {
    count_ += 1;
    countdown_.start(seconds);
}

float ZDWindBoost::thrustFactor() const {
    switch (count_) {
        case 1: return 1.25f;
        case 2: return 1.5f;
        // A count of 0, or of 3 and more, leaves the impulse unchanged.
        default: return 1;
    }
}

void ZDWindBoost::streamCoinsOnRow(int row) {
    coinRow_ = row;
    streamsCoins_ = true;
}

void ZDWindBoost::end() {
    // The countdown and coinRow_ stay as they are; reset() is the call that also stops the timer.
    streamsCoins_ = false;
    count_ = 0;
    turboWind_ = false;
}

void ZDWindBoost::reset() {
    countdown_.stop();
    end();
}

// --- fuel ---------------------------------------------------------------------------------------

float ZDFuelTank::refillFor(int rechargeLevel) {
    return static_cast<float>(rechargeLevel) * kRefillPerLevel + kRefillBase;
}

void ZDFuelTank::fill(float capacity) { capacity_ = level_ = capacity; }

bool ZDFuelTank::add(float change) {
    if (change == 0) return false;
    // Only the top is limited: at 90 of 100, adding 20 gives 100, while burning may go below zero.
    level_ = std::min(level_ + change, capacity_);
    return true;
}
