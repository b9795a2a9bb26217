/*
 * Plays, pauses and stops sound through the SDL mixer backend, then takes away the audio driver or
 * the mixer library and checks that it stays silent after a single log line. Each test sets SDL's
 * driver through the environment first and makes the backend afterwards, since the backend settles
 * in its constructor whether sound is available. Captured log lines show both what went wrong and
 * that repeated calls do not report it again.
 */
#include "engine/sdl/sdl_mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/scratch_dir.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_environment.h"

namespace {

using engine::SdlMixerAudioBackend;
using zdtest::LogCapture;

// One second of silence as 16-bit mono PCM WAV.
std::string silentWav() {
    const std::uint32_t rate = 22050;
    // Two bytes for each of the 22050 samples, 44100 in all.
    const std::uint32_t dataBytes = rate * 2;
    std::string wav;
    // WAV numbers are stored low byte first; shifting writes them that way whatever the machine's
    // own byte order.
    auto put32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
    auto put16 = [&wav](std::uint16_t v) { wav += static_cast<char>(v & 0xff); wav += static_cast<char>(v >> 8); };
    wav += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    put32(36 + dataBytes);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);          // PCM
    put16(1);          // mono
    put32(rate);
    put32(rate * 2);   // bytes per second
    put16(2);          // block align
    put16(16);         // bits per sample
    wav += "data";
    put32(dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}

// Selects SDL's audio driver for one test.
class AudioDriver : public zdtest::ScopedEnvironment {
public:
    // Declare it before the backend, so that the variable is set when the backend is made and
    // stays set until the backend is gone.
    explicit AudioDriver(const char* name) : ScopedEnvironment("SDL_AUDIODRIVER", name) {}
};

TEST(SdlMixerAudioBackend, PlaysThroughTheSilentDriver) {
    AudioDriver driver("dummy");
    zdtest::ScratchDir dir;
    const std::string wav = dir.write("tone.wav", silentWav()).string();
    const std::string broken = dir.write("broken.wav", "not a sound").string();

    // Capturing has to begin before the constructor runs, because that is where a mixer that
    // cannot be loaded is reported. Such a line fails the test, while a missing dummy driver only
    // skips it.
    LogCapture startLog;
    SdlMixerAudioBackend backend;
    ASSERT_FALSE(startLog.contains("cannot load") || startLog.contains("lacks")) << startLog.lines[0];
    if (!backend.isAvailable()) GTEST_SKIP() << "SDL has no dummy audio driver here";

    backend.setMusicVolume(0.5f);
    backend.playMusic(wav, true);
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());

    backend.preloadEffect(wav);
    // An id of 0 means that nothing was played, so two playing effects need different ids other
    // than 0.
    const unsigned first = backend.playEffect(wav, true);
    const unsigned second = backend.playEffect(wav, false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    backend.stopEffect(first);
    // Only the first playback was stopped, so the second may still be using the sound being
    // unloaded.
    backend.unloadEffect(wav);

    LogCapture log;
    EXPECT_EQ(backend.playEffect(broken, false), 0u);
    EXPECT_EQ(backend.playEffect(broken, false), 0u);
    backend.playMusic(broken, false);
    backend.playMusic(broken, false);
    EXPECT_FALSE(backend.isMusicPlaying());
    // Four attempts leave two lines, one from the effects and one from the music.
    EXPECT_EQ(log.lines.size(), 2u) << "each broken file is reported once per kind";
}

TEST(SdlMixerAudioBackend, WithoutADeviceItLogsOnceAndStaysSilent) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    SdlMixerAudioBackend backend;
    EXPECT_FALSE(backend.isAvailable());
    // Stops the test here if there is no line, as the next check reads the first one.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no audio device"), std::string::npos) << log.lines[0];

    backend.playMusic("/nonexistent.ogg", true);
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_EQ(backend.playEffect("/nonexistent.wav", false), 0u);
    backend.setEffectsVolume(1);
    EXPECT_EQ(log.lines.size(), 1u);
}

// The mixer is loaded when the backend is made; without it (or with a library that is not the
// mixer) the game stays silent after one line, without touching the audio device.
TEST(SdlMixerAudioBackend, WithoutTheMixerLibraryItLogsOnceAndStaysSilent) {
    struct Case {
        const char* library;
        const char* linePart;
    };
    // SDL itself is a library that is there but is no mixer.
#ifdef _WIN32
    const Case cases[] = {
        {"SDL2_mixer-missing.dll", "SdlMixerAudio: cannot load SDL2_mixer-missing.dll ("},
        {"SDL2.dll", "SdlMixerAudio: SDL2.dll lacks Mix_Init; sound is off"},
    };
#else
    const Case cases[] = {
        {"libSDL2_mixer-missing.so.0", "SdlMixerAudio: cannot load libSDL2_mixer-missing.so.0 ("},
        {"libSDL2-2.0.so.0", "SdlMixerAudio: libSDL2-2.0.so.0 lacks Mix_Init; sound is off"},
    };
#endif
    // Uses a driver that needs no hardware, leaving the library as the reason for the silence.
    AudioDriver driver("dummy");
    for (const Case& c : cases) {
        LogCapture log;
        SdlMixerAudioBackend backend(c.library);
        EXPECT_FALSE(backend.isAvailable()) << c.library;
        backend.playMusic("/nonexistent.ogg", true);
        EXPECT_FALSE(backend.isMusicPlaying());
        EXPECT_EQ(backend.playEffect("/nonexistent.wav", false), 0u);
        backend.setEffectsVolume(1);
        ASSERT_EQ(log.lines.size(), 1u) << c.library;
        // Finding the text at position 0 means that the line starts with it. For the missing
        // library only the start is compared, because the loader's own message follows the
        // bracket.
        EXPECT_EQ(log.lines[0].rfind(c.linePart, 0), 0u) << log.lines[0];
    }
}

}  // namespace
