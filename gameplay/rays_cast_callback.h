#pragma once
// Keeps the closest hit of a Box2D ray cast: returning the fraction clips the ray at each hit, so
// the last fixture reported is the nearest one. `fixture` stays null when nothing was hit.

#include <box2d/box2d.h>

class RaysCastCallback : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal, float hitFraction) override;

    b2Fixture* fixture = nullptr;  // owned by the world
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 0;
};
