#pragma once
// The rules and timers of the power-ups of a run, as plain state: the head starts, the wind boost
// of weathervanes with its turbo wind, the magnet and the fuel tank that weathervanes refill.
// Their strength and length grow with an upgrade level (0 to 4) the caller reads from the goods;
// the gameplay moves the airplane, the coins and the scenery by them, and steps their countdowns
// with the frames.
//
// Plain values; main thread. Failure: none.

#include "model/zd_countdown.h"

// What an upgrade gives at `level`: base + step × level + 1 (seconds of a magnet or a boost, the
// speed of a head start).
float zdUpgradeValue(float base, float step, int level);

// A power-up that is on while its countdown runs: the magnet, and the head starts below.
class ZDTimedPowerUp {
public:
    bool isActive() const { return countdown_.isRunning(); }
    // On for `seconds` from now; a running one starts over (a new magnet).
    void start(float seconds);
    // On; a running one keeps the time it has left.
    void keepOrStart(float seconds);
    // Off at once.
    void stop();
    // True on the frame the time is up (it is then off).
    bool advance(float frameSeconds);

private:
    ZDCountdown countdown_;
};

// The head start and the mega head start: the autopilot flies a fast jump ahead for five seconds.
// Both kinds share the one timer: a head start taken while one runs ends when the first would.
class ZDHeadStart : public ZDTimedPowerUp {
public:
    static constexpr float kSeconds = 5;
    static constexpr float kBaseSpeed = 50, kMegaBaseSpeed = 100, kSpeedPerLevel = 10;

    void take() { keepOrStart(kSeconds); }
};

// The wind boost: each weathervane of a series adds to the speed and gives the boost its full time
// again; after the third in a row the turbo wind blows until the boost ends, laying a stream of
// single coins on one row while the course brings nothing else.
class ZDWindBoost {
public:
    // Weathervanes in a series before the next one brings turbo wind.
    static constexpr int kTurboWindAfter = 2;

    // One more weathervane of the series; the boost lasts `seconds` from now.
    void take(float seconds);
    int count() const { return count_; }
    // The game speed is the normal speed times this while the boost lasts.
    float speedFactor() const { return static_cast<float>(count_ + 1); }
    // The thrust of a touch is this many times the airplane's impulse.
    float thrustFactor() const;
    bool bringsTurboWind() const { return count_ > kTurboWindAfter; }
    // The game speed is the normal speed times this in turbo wind.
    float turboSpeedFactor() const { return static_cast<float>(count_); }

    void startTurboWind() { turboWind_ = true; }
    bool isTurboWind() const { return turboWind_; }
    void streamCoinsOnRow(int row);
    bool streamsCoins() const { return streamsCoins_; }
    // The row of the last stream; row 1 before any.
    int coinRow() const { return coinRow_; }

    // True on the frame the boost's time is up. The series lasts until end().
    bool advance(float frameSeconds) { return countdown_.advance(frameSeconds); }
    // The series is over: no boost, no turbo wind, no coin stream.
    void end();
    // The series over and its timer stopped.
    void reset();

private:
    ZDCountdown countdown_;
    int count_ = 0;
    bool turboWind_ = false;
    bool streamsCoins_ = false;
    int coinRow_ = 1;
};

// The fuel of a run: a touch burns it, a weathervane refills it up to the capacity. It may drop
// below zero; at zero or below the tank is dry and the flight is over.
class ZDFuelTank {
public:
    static constexpr float kRefillBase = 100, kRefillPerLevel = 150;
    // What a weathervane refills at a fuel-recharge upgrade level.
    static float refillFor(int rechargeLevel);

    void fill(float capacity);
    // Adds `change` (negative burns), at most up to the capacity; false when it was 0.
    bool add(float change);
    float capacity() const { return capacity_; }
    float level() const { return level_; }
    bool isDry() const { return level_ <= 0; }

private:
    float capacity_ = 0;
    float level_ = 0;
};
