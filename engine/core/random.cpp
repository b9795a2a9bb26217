#include "engine/core/random.h"

#include <cstdlib>
#include <ctime>

namespace engine {

namespace {
// lrand48 yields 31 random bits; keeping the top 24 makes every value exact in a float, so the
// upper bounds are never reached by rounding.
float top24Bits() { return static_cast<float>(lrand48() >> 7); }
constexpr float kTwoTo24 = 16777216.0f;
constexpr float kTwoTo23 = 8388608.0f;

bool& seedIsFixed() {
    static bool fixed = false;
    return fixed;
}
}  // namespace

float random0To1() { return top24Bits() / kTwoTo24; }

float randomMinus1To1() { return top24Bits() / kTwoTo23 - 1.0f; }

void setFixedSeed(long seed) {
    srand48(seed);
    seedIsFixed() = true;
}

bool hasFixedSeed() { return seedIsFixed(); }

void clearFixedSeed() { seedIsFixed() = false; }

void reseedFromClockUnlessFixed() {
    if (!seedIsFixed()) srand48(static_cast<long>(std::time(nullptr)));
}

}  // namespace engine
