#pragma once
// Sound through SDL2_mixer, loaded when the backend is made. Without the mixer library or a usable
// audio device it logs one line and stays silent; the game runs on unchanged.

#include <memory>
#include <string>

#include "engine/services/audio.h"

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    // With the mixer library `mixerLibrary` instead of the installed one.
    explicit SdlMixerAudioBackend(const std::string& mixerLibrary);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    // False when the mixer library or the audio device could not be opened.
    bool isAvailable() const;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& path) override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace engine
