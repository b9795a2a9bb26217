/*
 * Builds sound as mono float samples and packs it into a WAV byte stream. The voices take a zeroed
 * buffer from silence() or a random one from noise() and fill or shape it sample by sample; the
 * shapers rework a buffer in place. mixInto() then sums voices into a target whose length stays
 * fixed. Sums may pass 1 along the way, so normalise() belongs after mixing and before wav(),
 * which clips.
 */
#include "tools/content/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/content/paper.h"

namespace content::synth {
namespace {

// Cuts down to whole samples (0.5 s gives 11025); a negative length becomes 0.
std::size_t samples(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

}  // namespace

Buffer silence(double seconds) { return Buffer(samples(seconds), 0.f); }

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void mixInto(Buffer& target, const Buffer& voice, double start, double gain, bool wrap) {
    const auto offset = static_cast<std::ptrdiff_t>(std::lround(start * kRate));
    const auto n = static_cast<std::ptrdiff_t>(target.size());
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::ptrdiff_t j = offset + static_cast<std::ptrdiff_t>(i);
        // % keeps the sign in C++, so n is added and the remainder taken again: with n = 100, -30
        // becomes 70 and 250 becomes 50.
        if (wrap && n > 0) j = ((j % n) + n) % n;
        if (j < 0 || j >= n) continue;
        target[static_cast<std::size_t>(j)] += static_cast<float>(voice[i] * gain);
    }
}

Buffer bell(double hz, double seconds, double brightness) {
    Buffer b = silence(seconds);
    // Rows hold frequency ratio, level and decay rate per second; higher partials die sooner, and
    // brightness scales just the last two.
    const double partials[][3] = {{1.0, 1.0, 3.0}, {2.0, 0.5, 5.0}, {3.01, 0.25 * brightness, 8.0}, {4.2, 0.15 * brightness, 12.0}};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (const auto& p : partials) v += p[1] * std::exp(-t * p[2]) * std::sin(2 * M_PI * hz * p[0] * t);
        b[i] = static_cast<float>(v * std::min(1.0, t * 400));
    }
    return b;
}

// A ring of random values one period long is read round and round, and each value is softened as
// it is played. The length is a whole number of samples, so 440 Hz gives 22050 / 440 = 50.1, cut
// to 50; at least 2 are kept so that a neighbour exists.
Buffer pluck(double hz, double seconds, double softness) {
    Buffer b = silence(seconds);
    const auto period = static_cast<std::size_t>(std::max(2.0, kRate / hz));
    std::vector<double> ring(period);
    Lcg random(static_cast<std::uint64_t>(hz * 1000));
    for (double& v : ring) v = random.next() * 2 - 1;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const std::size_t k = i % period;
        const double next = ring[(k + 1) % period];
        const double v = ring[k];
        // Softness 0.5 blends 0.75 of the value with 0.25 of its neighbour. The 0.996 loss applies
        // once per trip round the ring, so high notes fade faster.
        ring[k] = (v * (1 - softness * 0.5) + next * (softness * 0.5)) * 0.996;
        b[i] = static_cast<float>(v);
    }
    return b;
}

Buffer square(double hz, double seconds, double duty) {
    Buffer b = silence(seconds);
    double phase = 0;
    for (float& v : b) {
        v = phase < duty ? 0.5f : -0.5f;
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
    // The cutoff follows the pitch, so low and high notes are softened alike.
    lowpass(b, hz * 4);
    return b;
}

Buffer sweep(double fromHz, double toHz, double seconds, double wobble) {
    Buffer b = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(b.size());
        // Here t runs from 0 to 1, not in seconds, and pitch moves by equal ratios: 200 to 800 Hz
        // passes 400 halfway. fromHz must not be 0. Phase is summed because the frequency changes
        // at each sample.
        const double hz = fromHz * std::pow(toHz / fromHz, t) * (1 + wobble * std::sin(2 * M_PI * 9 * t * seconds));
        phase += 2 * M_PI * hz / kRate;
        b[i] = static_cast<float>(std::sin(phase));
    }
    return b;
}

Buffer noise(double seconds, std::uint64_t seed) {
    Buffer b = silence(seconds);
    Lcg random(seed);
    for (float& v : b) v = static_cast<float>(random.next() * 2 - 1);
    return b;
}

Buffer kick(double seconds) {
    Buffer b = silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Pitch drops from 160 Hz towards 50; after 0.1 s it is near 55.
        phase += 2 * M_PI * (50 + 110 * std::exp(-t * 30)) / kRate;
        b[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 9));
    }
    return b;
}

Buffer snare(double seconds, std::uint64_t seed) {
    Buffer b = noise(seconds, seed);
    // Filter before the 190 Hz tone is added, or the tone would be cut as well.
    highpass(b, 900);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = static_cast<float>(b[i] * std::exp(-t * 22) + 0.4 * std::sin(2 * M_PI * 190 * t) * std::exp(-t * 30));
    }
    return b;
}

Buffer hat(double seconds, std::uint64_t seed) {
    Buffer b = noise(seconds, seed);
    highpass(b, 5000);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] * std::exp(-static_cast<double>(i) / kRate * 60));
    return b;
}

// Times are in seconds, but sustain is a level. A zero attack, decay or release is fine: its
// branch is then not entered, so nothing divides by zero.
void envelope(Buffer& b, double attack, double decay, double sustain, double release) {
    const double total = static_cast<double>(b.size()) / kRate;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double g;
        if (t < attack) {
            g = t / attack;
        } else if (t < attack + decay) {
            g = 1 - (1 - sustain) * (t - attack) / decay;
        } else {
            g = sustain;
        }
        // Release multiplies whatever stage is running, so it also works on notes too short to
        // reach sustain.
        if (t > total - release) g *= std::max(0.0, (total - t) / release);
        b[i] = static_cast<float>(b[i] * g);
    }
}

void fadeOut(Buffer& b, double seconds) {
    const std::size_t n = std::min(b.size(), samples(seconds));
    for (std::size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
}

// One-pole filter: y moves a fraction k towards each input, about 0.25 at 1000 Hz.
void lowpass(Buffer& b, double cutoffHz) {
    const double k = 1 - std::exp(-2 * M_PI * cutoffHz / kRate);
    double y = 0;
    for (float& v : b) {
        y += k * (v - y);
        v = static_cast<float>(y);
    }
}

void lowpassSweep(Buffer& b, double fromHz, double toHz) {
    double y = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(1, b.size()));
        const double cutoff = fromHz * std::pow(toHz / fromHz, t);
        y += (1 - std::exp(-2 * M_PI * cutoff / kRate)) * (b[i] - y);
        b[i] = static_cast<float>(y);
    }
}

// Keeps what a low-pass of the same cutoff would take away.
void highpass(Buffer& b, double cutoffHz) {
    const double k = 1 - std::exp(-2 * M_PI * cutoffHz / kRate);
    double low = 0;
    for (float& v : b) {
        low += k * (v - low);
        v = static_cast<float>(v - low);
    }
}

void normalise(Buffer& b, double peak) {
    float most = 0;
    for (float v : b) most = std::max(most, std::abs(v));
    if (most <= 0) return;
    const auto g = static_cast<float>(peak / most);
    for (float& v : b) v *= g;
}

std::vector<unsigned char> wav(const Buffer& b) {
    std::vector<unsigned char> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
    tag("RIFF");
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // data chunk's head.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : b) {
        // Without the clamp, 1.2 would become 39320, too big for 16 bits.
        const long s = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return out;
}

}  // namespace content::synth
