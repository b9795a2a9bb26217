#pragma once
// The magnet's pull on the coins, the part of the magnet that moves bodies (its timer is the run's,
// model/zd_power_ups.h): a coin within 5 m of the airplane turns dynamic and falls with a gravity of
// its own toward a point 1 m ahead of the airplane; a coin pulled before that has left the reach
// drifts on with no gravity at all; a coin never pulled is left alone.
//
// Units: metres (body positions). Threading: main thread, outside the world step. Failure: none.

#include <box2d/box2d.h>

class ZDMagnetPull {
public:
    static constexpr float kReachSquared = 25;
    static constexpr float kLead = 1;
    static constexpr float kPull = 40;

    // Pulls `coin` toward the airplane at `plane` for one frame.
    static void pullCoin(b2Body* coin, b2Vec2 plane);
};
