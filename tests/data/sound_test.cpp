/*
 * Drives ZDSound against a recording audio backend and compares the calls, volumes and log lines
 * that result. SetUp points the file access at a scratch folder and the assets, installs the
 * backend, starts the log capture and loads sounds.csv, in that order. A test then toggles the
 * sound or starts an effect or a track, and callsOf picks the matching calls in the order they
 * were made. The sound object, audio engine, file access and settings store are shared instances,
 * and each test holds a FreshGameRoot.
 */
#include "data/zd_sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "engine/services/audio.h"
#include "engine/services/audio_recording.h"
#include "engine/services/file_access.h"
#include "engine/services/key_value_store.h"
#include "tests/support/fresh_game_root.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

using Kind = engine::AudioCall::Kind;

class Sound : public testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"sndPickupCoin.m4a", "sndBackgroundGame.m4a", "sndBackgroundGameTurbo.m4a"}) {
            // The content is not audio; what the tests compare is the path that the file search
            // yields for the name.
            std::ofstream(dir_ / file) << "sound";
        }
        engine::FileAccess::shared().setSearchPaths({dir_.path().string(), ZD_TEST_DATA_DIR "/../assets"});
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The pointer is taken before the move, which leaves the unique_ptr empty; the engine owns
        // the backend from then on.
        backend_ = backend.get();
        engine::AudioEngine::shared().setBackend(std::move(backend));
        capture_.emplace();
        sound_->openSoundFile("sounds.csv");  // through this test's search paths
        // Drops the calls recorded during set-up, so that counts cover only what the test does.
        // Captured log lines are kept, so a test that expects no lines also covers loading the
        // table.
        backend_->clearCalls();
    }
    void TearDown() override { capture_.reset(); }

    std::vector<engine::AudioCall> callsOf(Kind kind) const {
        std::vector<engine::AudioCall> found;
        for (const auto& call : backend_->calls()) {
            if (call.kind == kind) found.push_back(call);
        }
        return found;
    }
    std::string path(const char* file) const { return engine::FileAccess::shared().fullPathForFilename(file); }

    zdtest::FreshGameRoot root_;
    zdtest::ScratchDir dir_;
    engine::RecordingAudioBackend* backend_ = nullptr;
    std::optional<zdtest::LogCapture> capture_;
    ZDSound* sound_ = ZDSound::getInstance();
};

TEST_F(Sound, ToggleSetsVolumesAndRemembersTheChoice) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Sound starts switched on and the return value is the new state, so the first toggle gives
    // false.
    EXPECT_FALSE(sound_->setSoundMuteUnMute());
    EXPECT_FALSE(sound_->isSoundEnabled());
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    // The default passed here is the opposite of the expected value, so a key that was never
    // written fails the check.
    EXPECT_FALSE(engine::KeyValueStore::shared().getBoolForKey("SETTING_SOUND_ENABLED", true));

    EXPECT_TRUE(sound_->setSoundMuteUnMute());
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);  // not back to full volume
    EXPECT_TRUE(engine::KeyValueStore::shared().getBoolForKey("SETTING_SOUND_ENABLED", false));
}

// In memory before the game opens its data folder, then in the store's file there.
TEST_F(Sound, TheChoiceIsKeptWithoutALine) {
    sound_->setSoundMuteUnMute();
    EXPECT_FALSE(engine::KeyValueStore::shared().getBoolForKey("SETTING_SOUND_ENABLED", true));

    const std::string file = (dir_ / "settings.txt").string();
    engine::KeyValueStore::shared().open(file);
    sound_->setSoundMuteUnMute();
    // A second store object reads the file, which shows that the choice reached the disk and not
    // just the shared store's memory.
    engine::KeyValueStore kept;
    kept.open(file);
    EXPECT_TRUE(kept.getBoolForKey("SETTING_SOUND_ENABLED", false));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(capture_->lines.empty()) << capture_->lines.front();
}

TEST_F(Sound, EffectsAreSilentWhileSoundIsOff) {
    sound_->setSoundMuteUnMute();
    // A muted effect still reaches the backend, at volume 0, which is why two plays are counted
    // below.
    sound_->playSound("sndPickupCoin.m4a");
    sound_->setSoundMuteUnMute();
    engine::AudioEngine::shared().setEffectsVolume(1.0f);  // someone else changed it meanwhile
    // Playing applies the effects volume again, so the 1.0 set just before must be back at 0.3 in
    // the recorded call.
    sound_->playSound("sndPickupCoin.m4a");

    std::vector<engine::AudioCall> plays = callsOf(Kind::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, path("sndPickupCoin.m4a"));
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].effectsVolume, 0.0f);
    EXPECT_FLOAT_EQ(plays[1].effectsVolume, 0.3f);
}

TEST_F(Sound, TheFirstTrackStartsWithoutALine) {
    sound_->executeBM("BACKGROUND_GAME_TURBO");
    std::vector<engine::AudioCall> plays = callsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, path("sndBackgroundGameTurbo.m4a"));
    EXPECT_EQ(sound_->getCurrentMusic(), "sndBackgroundGameTurbo.m4a");
    EXPECT_TRUE(capture_->lines.empty()) << capture_->lines.front();
}

TEST_F(Sound, MusicByKeyStartsATrackOnce) {
    // The first track logs no MUSIC line, so one is started and its line-free start is left behind
    // before the change to the turbo track is measured.
    sound_->executeBM("BACKGROUND_GAME");
    backend_->clearCalls();
    capture_->lines.clear();

    sound_->executeBM("BACKGROUND_GAME");
    EXPECT_TRUE(callsOf(Kind::PlayMusic).empty());

    sound_->executeBM("BACKGROUND_GAME_TURBO");
    std::vector<engine::AudioCall> plays = callsOf(Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, path("sndBackgroundGameTurbo.m4a"));
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].musicVolume, 0.5f);
    EXPECT_EQ(sound_->getCurrentMusic(), "sndBackgroundGameTurbo.m4a");
    EXPECT_EQ(capture_->lines, std::vector<std::string>{"MUSIC:sndBackgroundGameTurbo.m4a"});
}

TEST_F(Sound, AMusicNameFromTheTableIsLoggedEscaped) {
    // The name holds the escape byte, which begins terminal control sequences; the log must show
    // it as the four visible characters \x1b. No such file exists, so the name turns up in two
    // lines, and both must be escaped.
    std::ofstream(dir_ / "hostile.csv") << "keyName,keyValue\nBACKGROUND_GAME,sndBackgroundGame.m4a\n"
                                         << "HOSTILE,evil\x1b[2J.m4a\n";
    sound_->openSoundFile("hostile.csv");
    sound_->executeBM("BACKGROUND_GAME");
    capture_->lines.clear();
    sound_->executeBM("HOSTILE");
    EXPECT_EQ(capture_->lines, (std::vector<std::string>{"MUSIC:evil\\x1b[2J.m4a",
                                                         "AudioEngine: sound file not found: evil\\x1b[2J.m4a"}));
}

TEST_F(Sound, UnknownMusicKeyKeepsTheTrack) {
    sound_->executeBM("BACKGROUND_GAME");
    const std::string playing = sound_->getCurrentMusic();
    backend_->clearCalls();
    sound_->executeBM("NO_SUCH_KEY");
    EXPECT_TRUE(callsOf(Kind::PlayMusic).empty());
    EXPECT_EQ(sound_->getCurrentMusic(), playing);
}

TEST_F(Sound, KeyLookupTakesTheLastMatchingRow) {
    // Key A stands in the first and third rows, so a search that stopped at its first match would
    // give first.m4a. The extra note column must not disturb the lookup, and a key without a row
    // gives an empty string.
    std::ofstream(dir_ / "table.csv") << "keyName,keyValue,note\nA,first.m4a,x\nB,b.m4a,y\nA,second.m4a,z\n";
    sound_->openSoundFile("table.csv");
    EXPECT_EQ(sound_->getSoundNameForKey("A"), "second.m4a");
    EXPECT_EQ(sound_->getSoundNameForKey("B"), "b.m4a");
    EXPECT_EQ(sound_->getSoundNameForKey("C"), "");
    EXPECT_EQ(sound_->getSoundNameForKey("a"), "");
}

TEST_F(Sound, ShippedTableNamesEveryMusicTrack) {
    for (const char* key : {"BACKGROUND_GAME", "BACKGROUND_GAME_TURBO", "LEVEL_FAILED", "PRE_OPEN_MYSTERY_BOX",
                            "OPEN_MYSTERY_BOX"}) {
        std::string file = sound_->getSoundNameForKey(key);
        EXPECT_TRUE(file.starts_with("snd") && file.ends_with(".m4a")) << key << " -> " << file;
    }
}

}  // namespace
