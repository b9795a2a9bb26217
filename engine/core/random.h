#pragma once
// The game's one random number generator: the 48-bit linear congruential generator of POSIX's
// lrand48/srand48, written out so that every system draws the same sequence from the same seed
// (Windows has no lrand48, and the game's course, missions and effects must repeat exactly under
// a fixed seed wherever it runs). Main thread only: the state is the process's, as lrand48's is.

#include <cstdint>

namespace engine {

// Seeds the generator as srand48(seed) does: only the low 32 bits of `seed` count.
void seedRandom(std::int64_t seed);
// The next number, uniform in [0, 2^31), as lrand48() gives it.
std::int32_t random31();

// Uniform in [0, 1).
float random0To1();
// Uniform in [-1, 1).
float randomMinus1To1();

// A run with a fixed seed: seeds the generator, and draws that would reseed it from the clock
// leave it alone so the run repeats exactly.
void setFixedSeed(std::int64_t seed);
bool hasFixedSeed();
// Back to clock seeding (a test that fixed the seed ends with this).
void clearFixedSeed();
// Seeds the generator from the clock unless the run has a fixed seed.
void reseedFromClockUnlessFixed();

}  // namespace engine
