// Every sound of the game, synthesised: short effects for the pickups, crashes, missiles, boosts
// and a new best score, the count-down tick-tock, three seamless music loops (the flight, the
// turbo wind and the quiet bed under the game-over window) and three stingers. Written as WAV
// under the names the game asks for with the packaged extension replaced, which the audio service
// falls back to.

#include <cmath>
#include <string>

#include "tools/content/level_art.h"
#include "tools/content/synth.h"

namespace content {
namespace {

using namespace synth;

// The buffer comes in by value, so the in-place normalise works on save's own copy. Builders
// therefore need not keep their layers' gains below 1: explosion adds boom and kick at 1.0 each
// and leaves the final level to `peak`. The stem must carry no extension, since ".wav" is appended
// here.
void save(Output& out, const std::string& stem, Buffer b, double peak = 0.8) {
    normalise(b, peak);
    out.bytes(stem + ".wav", wav(b));
}

// The second bell starts 0.06 s in and lasts 0.38 s, so it ends at 0.44 s, just inside the 0.45 s
// buffer. Lengthen the buffer along with either number.
Buffer coinChime() {
    Buffer b = silence(0.45);
    mixInto(b, bell(noteHz(83), 0.45, 1.2), 0, 0.8);   // B5
    mixInto(b, bell(noteHz(88), 0.38, 1.2), 0.06, 1.0);  // E6
    return b;
}

Buffer magnetPickup() {
    Buffer b = sweep(300, 1200, 0.5, 0.04);
    // The four numbers are attack, decay, sustain level and release, in the order BrassShape names
    // them. The bell below enters at 0.3 s, which is the sweep's 0.5 s less its 0.2 s release, so
    // it takes over as the sweep fades.
    envelope(b, 0.01, 0.1, 0.7, 0.2);
    mixInto(b, bell(noteHz(84), 0.4), 0.3, 0.5);
    return b;
}

Buffer mysteryPickup() {
    Buffer b = silence(0.8);
    const int notes[] = {72, 76, 79, 84, 88};
    // Notes start 0.06 s apart: the fifth begins at 0.24 s and rings for 0.5 s, ending at 0.74 s
    // of the 0.8 s buffer. The loop bound 5 is written by hand and must follow the length of
    // `notes`.
    for (int i = 0; i < 5; ++i) mixInto(b, bell(noteHz(notes[i]), 0.5, 1.4), i * 0.06, 0.7);
    Buffer sparkle = noise(0.8, 3);
    highpass(sparkle, 6000);
    envelope(sparkle, 0.05, 0.2, 0.2, 0.5);
    mixInto(b, sparkle, 0, 0.15);
    return b;
}

Buffer missileBoxPickup() {
    Buffer b = silence(0.4);
    Buffer clunk = kick(0.2);
    mixInto(b, clunk, 0, 0.8);
    Buffer click = noise(0.05, 4);
    highpass(click, 2500);
    // A sustain level of 0 leaves only attack and decay, about 0.02 s of sound, which keeps this a
    // click rather than a hiss.
    envelope(click, 0.001, 0.02, 0.0, 0.02);
    mixInto(b, click, 0.0, 0.6);
    mixInto(b, bell(noteHz(76), 0.3, 0.5), 0.08, 0.6);
    mixInto(b, bell(noteHz(81), 0.3, 0.5), 0.15, 0.6);
    return b;
}

Buffer fanCrash() {
    // Paper shredding in the blades: crackling noise bursts over a dull thump.
    Buffer b = silence(1.2);
    mixInto(b, kick(0.4), 0, 0.9);
    Buffer rip = noise(1.1, 5);
    lowpassSweep(rip, 6000, 800);
    for (std::size_t i = 0; i < rip.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The product of the two sines lies between -1 and 1, so the gain stays between 0 and 1
        // and never flips the noise's sign. Multiplying 23 Hz by 7 Hz gives swings at 16 and 30 Hz
        // together, an uneven flutter whose pattern repeats every half second.
        const double crackle = 0.5 + 0.5 * std::sin(2 * M_PI * 23 * t) * std::sin(2 * M_PI * 7 * t);
        // The exponential is the fade-out, as rip gets no envelope call: at its end, 1.1 s, the
        // factor is exp(-2.75), about 0.06.
        rip[i] = static_cast<float>(rip[i] * crackle * std::exp(-t * 2.5));
    }
    mixInto(b, rip, 0.02, 0.9);
    Buffer whirr = square(55, 1.0, 0.3);
    envelope(whirr, 0.01, 0.3, 0.3, 0.6);
    mixInto(b, whirr, 0, 0.25);
    return b;
}

Buffer crashImpact() {
    // A paper airplane folding against something hard: a low thump, a crunch and a short rattle.
    Buffer b = silence(0.7);
    mixInto(b, kick(0.35), 0, 1.0);
    Buffer crunch = noise(0.25, 13);
    lowpassSweep(crunch, 5000, 700);
    envelope(crunch, 0.002, 0.05, 0.35, 0.15);
    mixInto(b, crunch, 0.005, 0.8);
    Buffer rattle = noise(0.4, 14);
    highpass(rattle, 1800);
    for (std::size_t i = 0; i < rattle.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A 31 Hz flutter between 0 and 1 under a steep decay. By the end of the 0.4 s the factor
        // is exp(-3.6), about 0.03, so the rattle needs no envelope of its own.
        rattle[i] = static_cast<float>(rattle[i] * (0.5 + 0.5 * std::sin(2 * M_PI * 31 * t)) * std::exp(-t * 9));
    }
    mixInto(b, rattle, 0.06, 0.35);
    Buffer drop = sweep(260, 90, 0.3);
    envelope(drop, 0.005, 0.1, 0.4, 0.15);
    mixInto(b, drop, 0, 0.5);
    return b;
}

Buffer lifeBar(bool up) {
    Buffer b = silence(0.6);
    const int rising[] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i) {
        // Falling reads the same table backwards and five semitones lower: 74, 69, 66, 62 against
        // 67, 71, 74, 79 going up. A change to `rising` therefore alters both sounds.
        const int note = up ? rising[i] : rising[3 - i] - 5;
        Buffer tone = pluck(noteHz(note), 0.3, 0.4);
        mixInto(b, tone, i * 0.08, 0.8);
    }
    if (up) {
        Buffer whoosh = noise(0.5, 6);
        lowpassSweep(whoosh, 400, 3000);
        envelope(whoosh, 0.1, 0.1, 0.6, 0.3);
        mixInto(b, whoosh, 0, 0.3);
    }
    return b;
}

Buffer missileLaunch() {
    Buffer b = silence(0.9);
    Buffer hiss = noise(0.9, 7);
    lowpassSweep(hiss, 800, 5000);
    envelope(hiss, 0.03, 0.2, 0.5, 0.5);
    mixInto(b, hiss, 0, 0.9);
    Buffer tone = sweep(200, 900, 0.7);
    envelope(tone, 0.02, 0.2, 0.4, 0.4);
    mixInto(b, tone, 0, 0.3);
    return b;
}

Buffer explosion() {
    Buffer b = silence(1.3);
    Buffer boom = noise(1.3, 8);
    lowpassSweep(boom, 3000, 150);
    // Decays to exp(-3.9), about 0.02, by the end of the 1.3 s, while the low-pass closes from
    // 3000 to 150 Hz, so the bright part goes first and a rumble is left.
    for (std::size_t i = 0; i < boom.size(); ++i) boom[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / kRate * 3));
    mixInto(b, boom, 0, 1.0);
    mixInto(b, kick(0.5), 0, 1.0);
    return b;
}

// Shared by both head starts. Nearly every time is a fraction of `length`, so a longer sound keeps
// its shape: the rush's attack, decay and release take 0.9 of it. The noise filter opens to four
// times `topHz`, 3600 Hz for a `topHz` of 900 and 5600 Hz for 1400.
Buffer headStart(double length, double topHz) {
    Buffer b = silence(length);
    Buffer rush = noise(length, 9);
    lowpassSweep(rush, 500, topHz * 4);
    envelope(rush, length * 0.3, length * 0.2, 0.6, length * 0.4);
    mixInto(b, rush, 0, 0.8);
    Buffer rise = sweep(220, topHz, length * 0.8, 0.02);
    envelope(rise, 0.02, length * 0.3, 0.5, length * 0.3);
    mixInto(b, rise, 0, 0.35);
    return b;
}

Buffer tickTock() {
    // Five seconds: a tick on each second, a tock on each half, the last second chimes.
    Buffer b = silence(5.2);
    for (int i = 0; i < 5; ++i) {
        for (int half = 0; half < 2; ++half) {
            // The second argument runs from 10 to 19 over the ten hits, so no two of them ask for
            // the same noise.
            Buffer click = noise(0.04, static_cast<std::uint64_t>(10 + i * 2 + half));
            highpass(click, half ? 1500 : 3000);
            envelope(click, 0.001, 0.02, 0.0, 0.015);
            // Hits fall at 0, 0.5, 1 and so on to 4.5 s. Ticks are set apart from tocks by a
            // higher filter (3000 against 1500 Hz) and a higher bell (1600 against 1100 Hz).
            mixInto(b, click, i + half * 0.5, 0.8);
            mixInto(b, bell(half ? 1100 : 1600, 0.06, 0.3), i + half * 0.5, 0.4);
        }
    }
    mixInto(b, bell(noteHz(84), 0.2), 4.0, 0.5);
    return b;
}

Buffer spentCoins() {
    Buffer b = silence(0.7);
    // Falls in whole tones, 88 down to 78. The last coin starts at 0.35 s and ends at 0.6 s,
    // inside the 0.7 s buffer.
    for (int i = 0; i < 6; ++i) mixInto(b, bell(noteHz(88 - i * 2), 0.25, 1.3), i * 0.07, 0.6);
    return b;
}

Buffer touchButton() {
    // A soft paper pop.
    Buffer b = sweep(700, 300, 0.08);
    envelope(b, 0.002, 0.03, 0.2, 0.04);
    Buffer rustle = noise(0.06, 12);
    lowpass(rustle, 3000);
    envelope(rustle, 0.001, 0.02, 0.1, 0.03);
    mixInto(b, rustle, 0, 0.5);
    return b;
}

// --- music -------------------------------------------------------------------------------------

struct Song {
    double bpm;
    int bars;
    // Neither this nor `melody` may be empty, as renderSong takes the bar number modulo each size.
    // The first note of a chord must be its root, because the bass is derived from it.
    std::vector<std::vector<int>> chords;  // per bar of the phrase: MIDI notes
    // Each row needs eight entries, which are read without a bounds check. The row count may
    // differ from that of `chords`; each list repeats at its own period.
    std::vector<std::vector<int>> melody;  // per bar: eight eighths, 0 = rest
    bool driving;
};

// Lays pad, bass, melody and drums bar by bar into a buffer exactly `bars` bars of four beats
// long, so the loop point falls on a bar line. Twelve bars at 120 bpm make 24 s. Every mixInto
// here passes true as its last argument, as in gameOverBed, while the one-shot sounds leave it
// out; a new layer should pass it too.
Buffer renderSong(const Song& song) {
    const double beat = 60.0 / song.bpm, eighth = beat / 2;
    const double length = song.bars * 4 * beat;
    Buffer mix = silence(length);
    const std::size_t phrase = song.chords.size();
    for (int bar = 0; bar < song.bars; ++bar) {
        const double barStart = bar * 4 * beat;
        const auto& chord = song.chords[static_cast<std::size_t>(bar) % phrase];
        const auto& tune = song.melody[static_cast<std::size_t>(bar) % song.melody.size()];
        // Pad: soft bell chord on the bar, again on beat 3.
        for (int hit : {0, 2}) {
            // Each chord lasts 2.2 beats but the next comes after 2, so they overlap slightly. The
            // hit on beat 3 of the last bar thus runs past the end of the buffer.
            for (int note : chord) mixInto(mix, bell(noteHz(note), beat * 2.2, 0.4), barStart + hit * beat, 0.10, true);
        }
        // Bass: the root, plucked on eighths (sixteenths when driving).
        const int root = chord[0] - 24;
        const int steps = song.driving ? 16 : 8;
        for (int s = 0; s < steps; ++s) {
            const double t = barStart + s * (4 * beat / steps);
            // The third step of every four plays the fifth, seven semitones up. With a chord on 60
            // the root is 36 and this note 43. In eighths it lands on beats 2 and 4; in
            // sixteenths, halfway through each beat.
            const int note = (s % 4 == 2) ? root + 7 : root;
            Buffer tone = song.driving ? square(noteHz(note), beat * 0.22, 0.35) : pluck(noteHz(note), beat * 0.5, 0.6);
            envelope(tone, 0.003, 0.05, 0.7, 0.04);
            mixInto(mix, tone, t, song.driving ? 0.22 : 0.35, true);
        }
        // Melody: bright plucks doubled by a bell an octave up, quieter.
        const bool lastPass = bar >= song.bars - static_cast<int>(phrase);
        for (int s = 0; s < 8; ++s) {
            int note = tune[static_cast<std::size_t>(s)];
            // The rest check has to come before the lift, or a 0 would turn into note 12 and
            // sound.
            if (note == 0) continue;
            // Applies to every bar of the final chord phrase, not just the last one. In the turbo
            // song that is bars 12 to 15 counted from 0: closing notes 79, 77 and 84 become 91, 89
            // and 96, and the fourth bar ends on a rest.
            if (lastPass && s == 7) note += 12;  // a lift before the loop starts again
            const double t = barStart + s * eighth;
            Buffer tone = pluck(noteHz(note), eighth * 1.8, 0.35);
            envelope(tone, 0.002, 0.1, 0.6, 0.08);
            mixInto(mix, tone, t, 0.30, true);
            mixInto(mix, bell(noteHz(note + 12), eighth * 1.5, 0.3), t, 0.08, true);
        }
        // Drums.
        for (int b = 0; b < 4; ++b) {
            const double t = barStart + b * beat;
            // Kick on beats 1 and 3, or on all four when driving; the snare below takes beats 2
            // and 4 either way.
            if (b % 2 == 0 || song.driving) mixInto(mix, kick(0.3), t, song.driving ? 0.5 : 0.35, true);
            if (b % 2 == 1) mixInto(mix, snare(0.2, static_cast<std::uint64_t>(bar * 4 + b)), t, song.driving ? 0.28 : 0.16, true);
            mixInto(mix, hat(0.08, static_cast<std::uint64_t>(bar * 8 + b)), t + eighth, 0.10, true);
            // The offset of 400 keeps these numbers apart from the off-beat hats' own, which reach
            // only 123 in a 16-bar song. A much longer song would need a larger offset.
            if (song.driving) mixInto(mix, hat(0.05, static_cast<std::uint64_t>(bar * 8 + b + 400)), t, 0.07, true);
        }
    }
    return mix;
}

Buffer flightMusic() {
    // Twelve bars over four chords and eight melody rows: the chords go round three times, the
    // tune one and a half, so bars 9 to 12 bring back its first four rows.
    const Song song{120, 12,
                    {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}},
                    {{76, 79, 81, 79, 76, 74, 72, 0},
                     {74, 0, 79, 83, 81, 79, 74, 0},
                     {72, 76, 81, 83, 81, 76, 72, 0},
                     {77, 81, 77, 74, 76, 77, 79, 0},
                     {76, 76, 79, 0, 84, 83, 81, 79},
                     {74, 79, 74, 71, 74, 0, 79, 0},
                     {72, 0, 76, 81, 79, 76, 74, 72},
                     {77, 76, 74, 72, 74, 0, 67, 0}},
                    false};
    return renderSong(song);
}

Buffer turboMusic() {
    // Sixteen bars of 1.6 s, 25.6 s in all, with chords and melody both four bars long and played
    // four times.
    const Song song{150, 16,
                    {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                    {{81, 0, 81, 84, 88, 84, 81, 79},
                     {77, 81, 84, 81, 77, 0, 76, 77},
                     {79, 84, 88, 84, 79, 76, 79, 84},
                     {83, 0, 79, 83, 86, 83, 79, 0}},
                    true};
    return renderSong(song);
}

// A square-wave note through a moving low-pass, with its envelope: the brass-like voice of the
// stingers.
struct BrassShape {
    double seconds, duty;
    double filterFromHz, filterToHz;
    double attack, decay, sustain, release;
};

// The filter moves over the whole note, so its direction sets the character: 400 up to 1800 Hz
// gives levelFailed its "wah", 3500 down to 1800 Hz a bright start for newBestFanfare. Attack,
// decay and release together should stay below `seconds`; the wah uses 0.27 of 0.5 s.
Buffer brassNote(int midi, const BrassShape& shape) {
    Buffer tone = square(noteHz(midi), shape.seconds, shape.duty);
    lowpassSweep(tone, shape.filterFromHz, shape.filterToHz);
    envelope(tone, shape.attack, shape.decay, shape.sustain, shape.release);
    return tone;
}

Buffer levelFailed() {
    // Three falling "wah" notes and a soft thud.
    Buffer b = silence(2.6);
    const int notes[] = {67, 66, 65};
    const BrassShape wah{0.5, 0.4, 400, 1800, 0.02, 0.1, 0.8, 0.15};
    // Notes last 0.5 s but start 0.45 s apart, so they join without a gap. The held note follows
    // at 1.35 s, the next step of that spacing, and one semitone lower again.
    for (int i = 0; i < 3; ++i) mixInto(b, brassNote(notes[i], wah), i * 0.45, 0.7);
    Buffer last = square(noteHz(64), 1.1, 0.4);
    for (std::size_t i = 0; i < last.size(); ++i) {
        // A tremolo of six swings a second, with the gain moving between 0.75 and 1.25.
        last[i] *= static_cast<float>(1 + 0.25 * std::sin(2 * M_PI * 6 * static_cast<double>(i) / kRate));
    }
    lowpassSweep(last, 1800, 300);
    envelope(last, 0.02, 0.2, 0.8, 0.5);
    mixInto(b, last, 1.35, 0.8);
    mixInto(b, kick(0.4), 2.1, 0.5);
    return b;
}

Buffer newBestFanfare() {
    // A short bright brass-like call: up the major chord, a held top note with a sparkle.
    Buffer b = silence(1.6);
    const int call[] = {72, 76, 79};
    const BrassShape step{0.16, 0.3, 3500, 1800, 0.005, 0.04, 0.8, 0.05};
    for (int i = 0; i < 3; ++i) mixInto(b, brassNote(call[i], step), i * 0.12, 0.55);
    // Starts at 0.36 s, the fourth step of the 0.12 s spacing, so the held note lands in time; the
    // bell chord and the kick share that moment and have to move with it.
    mixInto(b, brassNote(84, {0.9, 0.3, 4000, 1200, 0.01, 0.15, 0.7, 0.5}), 0.36, 0.6);
    for (int note : {72, 76, 79, 84}) mixInto(b, bell(noteHz(note + 12), 1.1, 1.2), 0.36, 0.22);
    // Steps of seven semitones wrapped into one octave: 96, 103, 98, 105, 100, 107. The sparkle
    // skips about yet never leaves the octave above 96.
    for (int i = 0; i < 6; ++i) mixInto(b, bell(noteHz(96 + (i * 7) % 12), 0.18, 1.5), 0.5 + i * 0.09, 0.12);
    mixInto(b, kick(0.25), 0.36, 0.4);
    return b;
}

Buffer gameOverBed() {
    // A quiet, slow loop under the game-over window: soft bell chords, no drums.
    // Seven bars of 3 s: a music loop's 20 s and more, and no longer, for the browser's download.
    const double bar = 3.0;
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {53, 57, 60}, {48, 55, 64}, {55, 59, 62},
                                                  {57, 60, 64}, {50, 53, 57}, {53, 57, 60}};
    // The length follows the chord table, so another chord adds 3 s to the loop.
    Buffer b = silence(bar * static_cast<double>(chords.size()));
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const double at = bar * static_cast<double>(i);
        // Each bell lasts 4.2 s against a 3 s bar, so a chord still rings as the next one enters.
        for (int note : chords[i]) mixInto(b, bell(noteHz(note), bar * 1.4, 0.3), at, 0.18, true);
        Buffer bass = pluck(noteHz(chords[i][0] - 12), bar * 0.9, 0.8);
        mixInto(b, bass, at, 0.25, true);
        // Halfway through the bar the chord's third note answers an octave up, so every chord here
        // needs at least three notes.
        mixInto(b, bell(noteHz(chords[i][2] + 12), bar * 0.6, 0.5), at + bar * 0.5, 0.08, true);
    }
    return b;
}

Buffer preOpenMysteryBox() {
    // A drum roll that swells, with a rising shimmer.
    Buffer b = silence(2.2);
    for (int i = 0; i < 40; ++i) {
        const double t = i * 0.05;
        // Twenty hits a second, growing from a gain of 0.15 to about 0.64 at the last one, 1.95 s
        // in. The 2.0 is the roll's length, 40 times 0.05 s, and must change with them.
        mixInto(b, snare(0.12, static_cast<std::uint64_t>(100 + i)), t, 0.15 + 0.5 * t / 2.0);
    }
    Buffer rise = sweep(300, 1200, 2.0, 0.03);
    envelope(rise, 1.0, 0.5, 0.8, 0.3);
    mixInto(b, rise, 0, 0.18);
    return b;
}

Buffer openMysteryBox() {
    // A bright fanfare and sparkles.
    Buffer b = silence(2.2);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Buffer tone = pluck(noteHz(notes[i]), 0.6, 0.3);
        mixInto(b, tone, i * 0.09, 0.6);
        mixInto(b, bell(noteHz(notes[i] + 12), 0.8, 1.3), i * 0.09, 0.3);
    }
    for (int note : {72, 76, 79, 84}) mixInto(b, bell(noteHz(note), 1.6, 0.8), 0.4, 0.25);
    mixInto(b, kick(0.3), 0.4, 0.5);
    // The same wrapping as in newBestFanfare but with steps of five, which gives ten different
    // notes before any repeats. The last starts at 1.49 s and ends at 1.69 s, within the buffer.
    for (int i = 0; i < 10; ++i) mixInto(b, bell(noteHz(96 + (i * 5) % 12), 0.2, 1.5), 0.5 + i * 0.11, 0.15);
    return b;
}

}  // namespace

// The peaks given here balance the sounds against one another: crashes and the explosion stand out
// at 0.9, and the game-over bed at 0.35 is half the flight music's 0.7. Changing gains inside a
// builder shifts only the mix of its layers.
void makeSounds(Output& out) {
    save(out, "sndPickupCoin", coinChime());
    save(out, "sndPickupMagnet", magnetPickup());
    save(out, "sndPickupMysteryBox", mysteryPickup());
    save(out, "sndPickupMissileBox", missileBoxPickup());
    save(out, "sndAirplaneFanColision", fanCrash(), 0.9);
    save(out, "sndAirplaneCrash", crashImpact(), 0.9);
    save(out, "sndLifeBarIncrease", lifeBar(true));
    save(out, "sndLifeBarDecrease", lifeBar(false));
    save(out, "sndMissileLaunch", missileLaunch());
    save(out, "sndMissileExploding", explosion(), 0.9);
    save(out, "sndHeadStartSound", headStart(0.9, 900));
    save(out, "sndMegaHeadStartSound", headStart(1.3, 1400));
    save(out, "sndMsgGameTimerTickTock", tickTock(), 0.7);
    save(out, "sndSpentCoins", spentCoins());
    save(out, "sndTouchButton", touchButton(), 0.6);
    save(out, "sndBackgroundGame", flightMusic(), 0.7);
    save(out, "sndBackgroundGameTurbo", turboMusic(), 0.75);
    save(out, "sndBMLevelFailed", levelFailed(), 0.7);
    save(out, "sndGameOverBed", gameOverBed(), 0.35);
    save(out, "sndNewBestScore", newBestFanfare(), 0.8);
    save(out, "sndPreOpenMysteryBox", preOpenMysteryBox(), 0.7);
    save(out, "sndOpenMysteryBox", openMysteryBox(), 0.75);
}

}  // namespace content
