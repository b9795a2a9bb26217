#pragma once
// Engine-side random numbers for effects. They come from the process's lrand48 generator, so a run
// seeded with srand48 repeats exactly.

namespace engine {

// Uniform in [0, 1).
float random0To1();
// Uniform in [-1, 1).
float randomMinus1To1();

}  // namespace engine
