/*
 * Builds the autoreleased record of a coin's value, which starts out uncounted.
 */
#include "gameplay/zd_coin_data.h"

ZDCoinData* ZDCoinData::create(float value) { return engine::createAutoreleased<ZDCoinData>(value); }

bool ZDCoinData::init(float value) {
    mValue = value;
    mMarkedScore = false;
    return true;
}
