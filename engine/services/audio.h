#pragma once
// The audio service: one background-music track and any number of short effects.
// Names are resource names resolved through FileAccess; a missing file is also looked for under
// the same stem with ".ogg", then ".wav" (the shipped sounds are Ogg or WAV whatever the name
// the game asks for). A sound not found at all plays nothing and is logged once per name.
// Main thread only.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/instance_slot.h"

namespace engine {

// What actually makes the sound. Paths are resolved file paths; volumes are 0..1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // A non-zero id for the playing effect; 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

class AudioEngine {
public:
    static AudioEngine& shared();  // the current game root's
    static InstanceSlot<AudioEngine>& instanceSlot();

    // Starts with a RecordingAudioBackend, full volumes.
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Hands the current volumes to the new backend. nullptr installs a RecordingAudioBackend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void preloadBackgroundMusic(std::string_view name);
    void playBackgroundMusic(std::string_view name, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(std::string_view name);
    // 0 when the effect could not be played.
    unsigned playEffect(std::string_view name, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void unloadEffect(std::string_view name);
    float getEffectsVolume() const { return effectsVolume_; }
    // Clamped to 0..1.
    void setEffectsVolume(float volume);

    // The file a name plays: the name itself, else its ".ogg" then ".wav" sibling; "" when none.
    std::string resolve(std::string_view name);

private:
    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace engine
