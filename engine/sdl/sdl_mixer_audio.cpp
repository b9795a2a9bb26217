/*
 * Plays music and sound effects through function pointers into the SDL2_mixer library, which the
 * constructor loads before it opens the audio device. If a step of that fails, `open` stays false
 * and the public calls do nothing. Sounds are loaded from their path on first use and cached in
 * Device: effects until unloadEffect or the destructor, music until the destructor. An effect id
 * leads to its mixer channel through channelEffect, which playEffect fills and stopEffect
 * searches.
 */
#include "engine/sdl/sdl_mixer_audio.h"

#include <SDL.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdl/sdl_mixer_library.h"

namespace engine {
namespace {

constexpr int kChannels = 16;

// Maps 0..1 to the mixer's 0..128 and rounds: 0.5 becomes 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

}  // namespace

struct SdlMixerAudioBackend::Device {
    // Filled when the library loaded; only called while `open`.
    SdlMixerLibrary mix{};
    bool open = false;
    // A file that failed to load is kept as nullptr so it is reported once, not on every play.
    std::unordered_map<std::string, Mix_Music*> musics;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    // An entry is not cleared when its effect ends by itself. The next effect on that channel
    // overwrites it, so the id of a finished effect does not stop the newer sound.
    std::vector<unsigned> channelEffect = std::vector<unsigned>(kChannels, 0);  // effect id per channel
    unsigned nextEffectId = 1;
    int effectsVolume = MIX_MAX_VOLUME;

    Mix_Music* music(const std::string& path) {
        const auto found = musics.find(path);
        if (found != musics.end()) return found->second;
        Mix_Music* loaded = mix.loadMusic(path.c_str());
        if (loaded == nullptr) log("SdlMixerAudio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        musics.emplace(path, loaded);
        return loaded;
    }

    Mix_Chunk* chunk(const std::string& path) {
        const auto found = chunks.find(path);
        if (found != chunks.end()) return found->second;
        // The stream is closed here rather than by the mixer: on an unknown format the mixer
        // does not close it.
        Mix_Chunk* loaded = nullptr;
        // A file that cannot be opened skips the load and leaves `loaded` null. Mix_GetError is
        // SDL_GetError under another name, so the log line below serves both kinds of failure.
        if (SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb")) {
            loaded = mix.loadWavStream(stream, 0);
            SDL_RWclose(stream);
        }
        if (loaded == nullptr) log("SdlMixerAudio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        chunks.emplace(path, loaded);
        return loaded;
    }
};

SdlMixerAudioBackend::SdlMixerAudioBackend() : SdlMixerAudioBackend(kSdlMixerLibraryName) {}

SdlMixerAudioBackend::SdlMixerAudioBackend(const std::string& mixerLibrary) : device_(std::make_unique<Device>()) {
    const std::optional<SdlMixerLibrary> loaded = loadSdlMixerLibrary(mixerLibrary);
    if (!loaded) return;
    const SdlMixerLibrary& mix = device_->mix = *loaded;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlMixerAudio: no audio device (%s); sound is off", SDL_GetError());
        return;
    }
    // Ogg support is optional: WAV always works.
    mix.init(MIX_INIT_OGG);
    // Two output channels, 1024 sample frames per buffer. After a failure here the destructor does
    // nothing, because `open` is still false, so the mixer and SDL's audio subsystem are shut down
    // on the spot.
    if (mix.openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SdlMixerAudio: no audio device (%s); sound is off", Mix_GetError());
        mix.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix.allocateChannels(kChannels);
    device_->open = true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!device_->open) return;
    // Sounds stop before their data is freed, and the data goes while the mixer is still open. The
    // mixer in turn closes before the SDL audio subsystem it plays through.
    device_->mix.haltChannel(-1);
    device_->mix.haltMusic();
    for (auto& [path, chunk] : device_->chunks) {
        if (chunk != nullptr) device_->mix.freeChunk(chunk);
    }
    for (auto& [path, music] : device_->musics) {
        if (music != nullptr) device_->mix.freeMusic(music);
    }
    device_->mix.closeAudio();
    device_->mix.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioBackend::isAvailable() const { return device_->open; }

void SdlMixerAudioBackend::preloadMusic(const std::string& path) {
    if (device_->open) device_->music(path);
}

void SdlMixerAudioBackend::playMusic(const std::string& path, bool loop) {
    if (!device_->open) return;
    Mix_Music* music = device_->music(path);
    if (music == nullptr) return;
    // For music the count is the number of times to play, so 1 plays it once; -1 repeats it
    // without end. playEffect passes 0 for once, because there the count means extra repeats.
    if (device_->mix.playMusic(music, loop ? -1 : 1) != 0) {
        log("SdlMixerAudio: cannot play music %s: %s", path.c_str(), Mix_GetError());
    }
}

void SdlMixerAudioBackend::stopMusic() {
    if (device_->open) device_->mix.haltMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
    if (device_->open) device_->mix.pauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    if (device_->open) device_->mix.resumeMusic();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // The mixer still reports paused music as playing, so the pause needs its own test.
    return device_->open && device_->mix.playingMusic() != 0 && device_->mix.pausedMusic() == 0;
}

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    if (device_->open) device_->mix.volumeMusic(mixerVolume(volume));
}

void SdlMixerAudioBackend::preloadEffect(const std::string& path) {
    if (device_->open) device_->chunk(path);
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& path, bool loop) {
    if (!device_->open) return 0;
    Mix_Chunk* chunk = device_->chunk(path);
    if (chunk == nullptr) return 0;
    // Every channel busy: the effect is dropped, as a crowded mixer would.
    const int channel = device_->mix.playChannel(-1, chunk, loop ? -1 : 0);
    // The mixer answers -1 when it cannot play the effect; the check also keeps the index into
    // channelEffect in range.
    if (channel < 0 || channel >= kChannels) return 0;
    device_->mix.volume(channel, device_->effectsVolume);
    const unsigned id = device_->nextEffectId++;
    // Id 0 tells the caller that no effect started, so the counter skips it when it wraps around.
    if (device_->nextEffectId == 0) device_->nextEffectId = 1;
    device_->channelEffect[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    if (!device_->open) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (device_->channelEffect[static_cast<std::size_t>(channel)] == id) {
            device_->channelEffect[static_cast<std::size_t>(channel)] = 0;
            device_->mix.haltChannel(channel);
        }
    }
}

void SdlMixerAudioBackend::stopAllEffects() {
    if (device_->open) device_->mix.haltChannel(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    if (!device_->open) return;
    device_->effectsVolume = mixerVolume(volume);
    // Channel -1 means all channels, so effects already sounding change too; the stored value is
    // applied again at each later play.
    device_->mix.volume(-1, device_->effectsVolume);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& path) {
    if (!device_->open) return;
    const auto found = device_->chunks.find(path);
    if (found == device_->chunks.end()) return;
    if (found->second != nullptr) {
        // Several channels may be playing the same chunk; all of them must stop before its memory
        // is freed.
        for (int channel = 0; channel < kChannels; ++channel) {
            if (device_->mix.getChunk(channel) == found->second) device_->mix.haltChannel(channel);
        }
        device_->mix.freeChunk(found->second);
    }
    // This also forgets a failed load, so the next play tries the file again.
    device_->chunks.erase(found);
}

}  // namespace engine
