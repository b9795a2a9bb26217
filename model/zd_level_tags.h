#pragma once
// Tags of level sprites: they classify what a sprite is in the flight and key the collision
// callbacks. The level file (made by tools/content) and the gameplay agree on them here.

enum Landhaven_TAG {
    DEFAULT_TAG = 0,
    GROUND = 1,
    COIN = 2,
    AIRPLANE = 3,
    FIXED_OBJECT = 4,
    BALL = 5,
    FINISH_LEVEL = 6,
    TARGET = 7,
    WHEATERVANE = 8,
    MISSILE = 9,
    FAN = 10,
    PICKED_UP = 12,
    TOP_SCREEN = 13,
    MYSTERY_BOX = 14,
    MISSILE_BOX = 15,
    MAGNET = 16,
};
