#include "engine/sdl/sdl_mixer_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>

#include "tests/support/scratch_dir.h"
#include "tests/support/log_capture.h"

namespace {

using engine::SdlMixerAudioBackend;
using zdtest::LogCapture;

// One second of silence as 16-bit mono PCM WAV.
std::string silentWav() {
    const std::uint32_t rate = 22050;
    const std::uint32_t dataBytes = rate * 2;
    std::string wav;
    auto put32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff); };
    auto put16 = [&wav](std::uint16_t v) { wav += static_cast<char>(v & 0xff); wav += static_cast<char>(v >> 8); };
    wav += "RIFF";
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

// Selects SDL's audio driver for one test and restores the previous choice.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = ::getenv("SDL_AUDIODRIVER")) saved_ = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (saved_.empty()) {
            ::unsetenv("SDL_AUDIODRIVER");
        } else {
            ::setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        }
    }

private:
    std::string saved_;
};

TEST(SdlMixerAudioBackend, PlaysThroughTheSilentDriver) {
    AudioDriver driver("dummy");
    zdtest::ScratchDir dir;
    const std::string wav = dir.write("tone.wav", silentWav()).string();
    const std::string broken = dir.write("broken.wav", "not a sound").string();

    SdlMixerAudioBackend backend;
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
    const unsigned first = backend.playEffect(wav, true);
    const unsigned second = backend.playEffect(wav, false);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    backend.stopEffect(first);
    backend.unloadEffect(wav);

    LogCapture log;
    EXPECT_EQ(backend.playEffect(broken, false), 0u);
    EXPECT_EQ(backend.playEffect(broken, false), 0u);
    backend.playMusic(broken, false);
    backend.playMusic(broken, false);
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_EQ(log.lines.size(), 2u) << "each broken file is reported once per kind";
}

TEST(SdlMixerAudioBackend, WithoutADeviceItLogsOnceAndStaysSilent) {
    AudioDriver driver("no-such-driver");
    LogCapture log;
    SdlMixerAudioBackend backend;
    EXPECT_FALSE(backend.isAvailable());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no audio device"), std::string::npos) << log.lines[0];

    backend.playMusic("/nonexistent.ogg", true);
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_EQ(backend.playEffect("/nonexistent.wav", false), 0u);
    backend.setEffectsVolume(1);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
