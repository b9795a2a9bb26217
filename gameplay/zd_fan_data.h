#pragma once
// What a fan carries as its sprite's custom value "data": the strength and reach of its lift and
// the ray it cast last frame (kept for debugging views; the lift itself is applied at once).
//
// Units: center and target in pixels, fanDistance in meters. Main thread only.

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "model/zd_property.h"

class ZDFanData : public engine::Ref {
public:
    // Autoreleased.
    static ZDFanData* create(float fanForce, float fanDistance);
    bool init(float fanForce, float fanDistance);

    ZD_PROPERTY(engine::Point, Center)
    ZD_PROPERTY(engine::Point, Target)
    ZD_PROPERTY(float, FanForce)
    ZD_PROPERTY(float, FanDistance)
    ZD_PROPERTY(bool, CanFanToPlayer)
};
