/*
 * Builds the autoreleased fan record from force and reach; init leaves Center and Target alone.
 */
#include "gameplay/zd_fan_data.h"

ZDFanData* ZDFanData::create(float fanForce, float fanDistance) {
    return engine::createAutoreleased<ZDFanData>(fanForce, fanDistance);
}

bool ZDFanData::init(float fanForce, float fanDistance) {
    mFanForce = fanForce;
    mFanDistance = fanDistance;
    mCanFanToPlayer = false;
    return true;
}
