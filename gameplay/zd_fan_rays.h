#pragma once
// The fans' rays, cast every frame. Each gives exactly the hit b2World::RayCast with a fresh
// RaysCastCallback gives (the same fixture, point, normal and fraction, sensors included), found
// for less: a fan stands still, and so do the world's static bodies between the changes
// bodiesRevision() tells of, so the static fixtures on a fan's ray are found once, in the broad
// phase's order (less a polygon the ray starts well inside of, which Box2D never reports), and
// only tried again frame after frame; the fixtures of the bodies that move are tried on their
// own. Whenever two fixtures lie at the same distance, Box2D's own ray cast, which alone knows
// their order, decides.
//
// Threading: main thread, outside the world step; one world for the object's life. Fixture and
// body pointers kept between frames are only used while bodiesRevision() has not changed.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "gameplay/rays_cast_callback.h"

class ZDFanRays {
public:
    // One child shape of a fixture (chains have several).
    struct FixtureChild {
        b2Fixture* fixture;
        int32 child;
    };

    // The nearest hit on the ray of `fan` from `from` to `to`, reported to `nearest` (untouched
    // when nothing is hit).
    void cast(b2World& world, const b2Body* fan, const b2Vec2& from, const b2Vec2& to, RaysCastCallback& nearest);

private:
    // A fan's ray and the static fixtures on it, in the broad phase's order.
    struct FanRay {
        const b2Body* fan;
        b2Vec2 from, to;
        std::vector<FixtureChild> fixtures;
    };

    void keepUpWith(b2World& world);
    const FanRay& rayOf(const b2World& world, const b2Body* fan, const b2Vec2& from, const b2Vec2& to);
    static void findStaticFixtures(const b2World& world, FanRay& ray);

    std::vector<b2Body*> movingBodies;  // every body of the world that is not static
    std::vector<FanRay> fanRays;
    std::uint64_t bodiesRevision = UINT64_MAX;  // of movingBodies and fanRays
};
