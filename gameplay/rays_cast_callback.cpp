/*
 * Overwrites the stored hit on each report and returns its fraction, so later reports come from
 * nearer fixtures.
 */
#include "gameplay/rays_cast_callback.h"

float RaysCastCallback::ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                      float hitFraction) {
    fixture = hit;
    point = hitPoint;
    normal = hitNormal;
    fraction = hitFraction;
    return hitFraction;
}
