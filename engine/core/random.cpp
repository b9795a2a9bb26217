#include "engine/core/random.h"

#include <ctime>

namespace engine {

namespace {
// X(n+1) = (a X(n) + c) mod 2^48, with the multiplier and increment POSIX gives lrand48.
constexpr std::uint64_t kMultiplier = 0x5DEECE66D;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kStateMask = (std::uint64_t{1} << 48) - 1;
// srand48 puts the seed in the high 32 bits of the state and this in the low 16.
constexpr std::uint64_t kSeedLowBits = 0x330E;

// Before any seeding the state is zero, as glibc's is.
std::uint64_t state = 0;

bool& seedIsFixed() {
    static bool fixed = false;
    return fixed;
}

// random31 yields 31 random bits; keeping the top 24 makes every value exact in a float, so the
// upper bounds are never reached by rounding.
float top24Bits() { return static_cast<float>(random31() >> 7); }
constexpr float kTwoTo24 = 16777216.0f;
constexpr float kTwoTo23 = 8388608.0f;
}  // namespace

void seedRandom(std::int64_t seed) {
    state = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFF) << 16) | kSeedLowBits;
}

std::int32_t random31() {
    state = (kMultiplier * state + kIncrement) & kStateMask;
    return static_cast<std::int32_t>(state >> 17);  // the high 31 of the 48 bits
}

float random0To1() { return top24Bits() / kTwoTo24; }

float randomMinus1To1() { return top24Bits() / kTwoTo23 - 1.0f; }

void setFixedSeed(std::int64_t seed) {
    seedRandom(seed);
    seedIsFixed() = true;
}

bool hasFixedSeed() { return seedIsFixed(); }

void clearFixedSeed() { seedIsFixed() = false; }

void reseedFromClockUnlessFixed() {
    if (!seedIsFixed()) seedRandom(static_cast<std::int64_t>(std::time(nullptr)));
}

}  // namespace engine
