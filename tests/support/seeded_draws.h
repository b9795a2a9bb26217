#pragma once
// Seeds the game's 48-bit generator so that its next draws fall where a test needs them: each
// draw is taken modulo its range (as the game does) and must land in [low, high].

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

namespace zdtest {

struct Draw {
    long low;
    long high;
    long range;
};

inline bool drawsMatch(long seed, std::initializer_list<Draw> draws) {
    srand48(seed);
    for (const Draw& d : draws) {
        const long r = lrand48() % d.range;
        if (r < d.low || r > d.high) return false;
    }
    return true;
}

// Seeds the generator with the first seed that gives `draws`; fails the test when none does.
inline void seedForDraws(std::initializer_list<Draw> draws) {
    for (long seed = 0; seed < 5000000; ++seed) {
        if (drawsMatch(seed, draws)) {
            srand48(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives those draws";
}

}  // namespace zdtest
