#pragma once
// An audio backend that makes no sound and remembers every call, for headless runs and tests.
// No time passes here: a track counts as playing from its start until it is stopped or paused.

#include <string>
#include <vector>

#include "engine/services/audio.h"

namespace engine {

struct AudioCall {
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        SetEffectsVolume,
        UnloadEffect,
    };
    Kind kind;
    std::string path;  // resolved file, "" for calls without one
    bool loop = false;
    unsigned effectId = 0;  // PlayEffect: the id handed out; StopEffect: the id asked for
    float musicVolume = 0;  // the volumes in force after the call
    float effectsVolume = 0;
};

class RecordingAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return music_ == MusicState::Playing; }
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& path) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The track last started, "" before any.
    const std::string& currentMusic() const { return currentMusic_; }

private:
    void record(AudioCall::Kind kind, std::string path = "", bool loop = false, unsigned effectId = 0);

    std::vector<AudioCall> calls_;
    std::string currentMusic_;
    enum class MusicState { Stopped, Playing, Paused };
    MusicState music_ = MusicState::Stopped;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
