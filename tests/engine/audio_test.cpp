/*
 * Checks how AudioEngine turns a requested name into a file, keeps its volumes and music state,
 * and passes calls to its backend. The fixture fills a scratch folder, makes it the one search
 * path and installs a recording backend; the tests then call the engine and read back the recorded
 * paths, ids, loop flags and volumes. Each test has its own engine, but the file access is shared,
 * so its search paths are saved before they are changed and put back in the destructor.
 */
#include "engine/services/audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/services/audio_recording.h"
#include "engine/services/file_access.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/log_capture.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::RecordingAudioBackend;
using zdtest::LogCapture;

class AudioEngineTest : public ::testing::Test {
protected:
    AudioEngineTest() : savedRoots(engine::FileAccess::shared().searchPaths()) {
        for (const char* file : {"sndPickupCoin.ogg", "sndOnlyWav.wav", "sndBoth.ogg", "sndBoth.wav", "sndExact.m4a",
                                 "music/sndBackgroundGame.ogg"}) {
            dir.write(file, "RIFF");
        }
        engine::FileAccess::shared().setSearchPaths({dir.path().string()});
        auto backend = std::make_unique<RecordingAudioBackend>();
        recorder = backend.get();
        audio.setBackend(std::move(backend));
        // Installing a backend already sends it the current volumes. Those calls are dropped, or a
        // test that expects no calls at all would fail.
        recorder->clearCalls();
    }
    ~AudioEngineTest() override { engine::FileAccess::shared().setSearchPaths(savedRoots); }

    std::string file(std::string_view name) const { return dir.named(name); }

    std::vector<AudioCall> callsOf(AudioCall::Kind kind) const {
        std::vector<AudioCall> found;
        for (const AudioCall& call : recorder->calls()) {
            if (call.kind == kind) found.push_back(call);
        }
        return found;
    }

    std::vector<std::string> savedRoots;
    zdtest::ScratchDir dir;
    AudioEngine audio;
    // Points into the backend that the engine owns, so it must not be used once another backend
    // has been installed.
    RecordingAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, MissingFilesFallBackToOggThenWav) {
    // An exact match wins, as with sndExact.m4a. Otherwise the extension is replaced, or added
    // where there is none, first by .ogg and then by .wav: sndBoth exists as both and must give
    // the .ogg. The folder part of a name is kept.
    const std::pair<const char*, std::string> cases[] = {
        {"sndPickupCoin.m4a", "sndPickupCoin.ogg"},
        {"sndOnlyWav.m4a", "sndOnlyWav.wav"},
        {"sndBoth.m4a", "sndBoth.ogg"},
        {"sndExact.m4a", "sndExact.m4a"},
        {"sndOnlyWav.ogg", "sndOnlyWav.wav"},
        {"sndOnlyWav", "sndOnlyWav.wav"},
        {"music/sndBackgroundGame.m4a", "music/sndBackgroundGame.ogg"},
    };
    LogCapture log;
    for (const auto& [requested, played] : cases) {
        recorder->clearCalls();
        const unsigned id = audio.playEffect(requested);
        EXPECT_NE(id, 0u) << requested;
        const auto plays = callsOf(AudioCall::Kind::PlayEffect);
        ASSERT_EQ(plays.size(), 1u) << requested;
        EXPECT_EQ(plays[0].path, file(played)) << requested;
        EXPECT_EQ(plays[0].effectId, id);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AudioEngineTest, ASoundNotFoundPlaysNothingAndIsLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(audio.playEffect("sndNowhere.m4a"), 0u);
    EXPECT_EQ(audio.playEffect("sndNowhere.m4a"), 0u);
    audio.playBackgroundMusic("sndNoMusic.m4a", true);
    audio.preloadEffect("");
    EXPECT_TRUE(recorder->calls().empty());
    // Four requests leave two lines: the repeated effect name is reported once, the music name
    // once, and the empty name not at all.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "AudioEngine: sound file not found: sndNowhere.m4a");
    EXPECT_EQ(log.lines[1], "AudioEngine: sound file not found: sndNoMusic.m4a");

    // A name that leaves the resources is refused, not searched under other extensions.
    log.lines.clear();
    EXPECT_EQ(audio.playEffect("../sndPickupCoin.ogg"), 0u);
    // Exactly one line is expected, so a refused name is not also reported as a file not found.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("refusing"), std::string::npos);
}

TEST_F(AudioEngineTest, MusicPlaysPausesAndResumes) {
    audio.preloadBackgroundMusic("music/sndBackgroundGame.m4a");
    audio.playBackgroundMusic("music/sndBackgroundGame.m4a", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a stopped track does not come back";

    audio.playBackgroundMusic("sndExact.m4a");
    {
        // A missing track leaves the current one alone.
        LogCapture log;
        // The failed request neither stops sndExact.m4a nor records a PlayMusic call, which is why
        // only two plays are counted below.
        audio.playBackgroundMusic("sndNoMusic.m4a", true);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_EQ(recorder->currentMusic(), file("sndExact.m4a"));

    const auto preloads = callsOf(AudioCall::Kind::PreloadMusic);
    ASSERT_EQ(preloads.size(), 1u);
    EXPECT_EQ(preloads[0].path, file("music/sndBackgroundGame.ogg"));
    const auto plays = callsOf(AudioCall::Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndRecordedWithEachCall) {
    audio.setEffectsVolume(0.3f);
    audio.setBackgroundMusicVolume(0.5f);
    audio.playEffect("sndPickupCoin.m4a");
    audio.playBackgroundMusic("sndExact.m4a", true);
    // at(0) throws when nothing was recorded, so a lost call fails the test instead of reading
    // outside the vector.
    const auto effect = callsOf(AudioCall::Kind::PlayEffect).at(0);
    EXPECT_FLOAT_EQ(effect.effectsVolume, 0.3f);
    EXPECT_FLOAT_EQ(effect.musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(callsOf(AudioCall::Kind::PlayMusic).at(0).musicVolume, 0.5f);

    // Volumes are held between 0 and 1. NaN has its own row because ordered comparisons with it
    // are false, so simple limit checks could let it through; it must become 0.
    const std::pair<float, float> clamps[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& [asked, kept] : clamps) {
        audio.setEffectsVolume(asked);
        audio.setBackgroundMusicVolume(asked);
        EXPECT_EQ(audio.getEffectsVolume(), kept) << asked;
        EXPECT_EQ(audio.getBackgroundMusicVolume(), kept) << asked;
        // The last call comes from the music volume setter, yet a recorded call carries both
        // volumes, so the effects volume can be read from it.
        EXPECT_EQ(recorder->calls().back().effectsVolume, kept) << "the backend got the clamped value";
    }
}

TEST_F(AudioEngineTest, EffectsStopByIdAndANewBackendGetsTheVolumes) {
    const unsigned looped = audio.playEffect("sndBoth.wav", true);
    EXPECT_TRUE(callsOf(AudioCall::Kind::PlayEffect).at(0).loop);
    audio.stopEffect(looped);
    // Id 0 is what playEffect returns when nothing was played, so stopping it must not reach the
    // backend.
    audio.stopEffect(0);
    const auto stops = callsOf(AudioCall::Kind::StopEffect);
    ASSERT_EQ(stops.size(), 1u) << "id 0 names no effect";
    EXPECT_EQ(stops[0].effectId, looped);

    audio.setEffectsVolume(0.3f);
    audio.setBackgroundMusicVolume(0.0f);
    auto replacement = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* fresh = replacement.get();
    audio.setBackend(std::move(replacement));
    // The volumes were set while the earlier backend was installed, so the engine has to hand them
    // on: the newest call must show 0.3 for effects and 0 for music, although no setter ran after
    // the change.
    ASSERT_FALSE(fresh->calls().empty());
    EXPECT_FLOAT_EQ(fresh->calls().back().effectsVolume, 0.3f);
    EXPECT_FLOAT_EQ(fresh->calls().back().musicVolume, 0.0f);
}

}  // namespace
