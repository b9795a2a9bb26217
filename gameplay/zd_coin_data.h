#pragma once
// What a level coin carries as its sprite's custom value "data": its value and whether it has been
// counted. Set up with the level; the pickup itself goes by the coin's tag.

#include "engine/core/ref.h"
#include "model/zd_property.h"

class ZDCoinData : public engine::Ref {
public:
    // Autoreleased.
    static ZDCoinData* create(float value);
    bool init(float value);

    ZD_PROPERTY(float, Value)
    ZD_PROPERTY(bool, MarkedScore)
};
