#pragma once
// Engine-side random numbers for effects. They come from the process's lrand48 generator, so a run
// seeded with srand48 repeats exactly.

namespace engine {

// Uniform in [0, 1).
float random0To1();
// Uniform in [-1, 1).
float randomMinus1To1();

// A run with a fixed seed: seeds the generator, and draws that would reseed it from the clock
// leave it alone so the run repeats exactly.
void setFixedSeed(long seed);
bool hasFixedSeed();
// Back to clock seeding (a test that fixed the seed ends with this).
void clearFixedSeed();
// Seeds the generator from the clock unless the run has a fixed seed.
void reseedFromClockUnlessFixed();

}  // namespace engine
