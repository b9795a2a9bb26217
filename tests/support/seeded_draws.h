#pragma once
// Seeds the game's 48-bit generator so that its next draws fall where a test needs them: each
// draw is taken modulo its range (as the game does) and must land in [low, high].

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "engine/core/random.h"

namespace zdtest {

struct Draw {
    std::int64_t low;
    std::int64_t high;
    std::int64_t range;
};

inline bool drawsMatch(std::int64_t seed, std::initializer_list<Draw> draws) {
    engine::seedRandom(seed);
    for (const Draw& d : draws) {
        const std::int64_t r = engine::random31() % d.range;
        if (r < d.low || r > d.high) return false;
    }
    return true;
}

// Seeds the generator with the first seed that gives `draws`; fails the test when none does.
inline void seedForDraws(std::initializer_list<Draw> draws) {
    for (std::int64_t seed = 0; seed < 5000000; ++seed) {
        if (drawsMatch(seed, draws)) {
            engine::seedRandom(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives those draws";
}

}  // namespace zdtest
