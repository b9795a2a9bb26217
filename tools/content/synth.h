#pragma once
// A small deterministic synthesiser: mono float buffers at 22050 Hz, a few voices (plucked
// paper-box tones, soft bells, filtered noise), envelopes, and 16-bit PCM WAV output.

#include <cstdint>
#include <vector>

namespace content::synth {

inline constexpr int kRate = 22050;

using Buffer = std::vector<float>;

Buffer silence(double seconds);
double noteHz(int midi);

// Adds `voice` into `target` at `start` seconds; with `wrap` the part past the end comes back at
// the start (for seamless loops).
void mixInto(Buffer& target, const Buffer& voice, double start, double gain, bool wrap = false);

// Voices. Each returns a buffer of `seconds` length.
Buffer bell(double hz, double seconds, double brightness = 1.0);       // soft chime, decaying partials
Buffer pluck(double hz, double seconds, double softness = 0.5);        // Karplus-Strong string
Buffer square(double hz, double seconds, double duty = 0.5);           // for bass and leads, softened
Buffer sweep(double fromHz, double toHz, double seconds, double wobble = 0);  // gliding sine
Buffer noise(double seconds, std::uint64_t seed);
Buffer kick(double seconds);
Buffer snare(double seconds, std::uint64_t seed);
Buffer hat(double seconds, std::uint64_t seed);

// Shapers, in place.
void envelope(Buffer& b, double attack, double decay, double sustain, double release);
void fadeOut(Buffer& b, double seconds);
void lowpass(Buffer& b, double cutoffHz);
// A low-pass whose cutoff moves from `fromHz` to `toHz` over the buffer.
void lowpassSweep(Buffer& b, double fromHz, double toHz);
void highpass(Buffer& b, double cutoffHz);
void normalise(Buffer& b, double peak);

std::vector<unsigned char> wav(const Buffer& b);

}  // namespace content::synth
