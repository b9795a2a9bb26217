/*
 * Turns the names the game asks for into file paths and passes the playback calls on to a
 * replaceable backend. Calls that take a name go through resolve first, and an empty path ends
 * them before the backend is reached. The clamped volumes are kept here as well as sent on, so
 * they outlive a change of backend.
 */
#include "engine/services/audio.h"

#include "engine/core/log.h"
#include "engine/services/audio_recording.h"
#include "engine/services/file_access.h"

namespace engine {
namespace {

float clampVolume(float volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return volume > 1 ? 1 : volume;
}

// The name without its extension ("sfx/coin.m4a" gives "sfx/coin").
std::string_view stemOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/coin" has its dot at 2 and its slash
    // at 4, so it stays whole.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

}  // namespace

InstanceSlot<AudioEngine>& AudioEngine::instanceSlot() {
    static InstanceSlot<AudioEngine> slot("AudioEngine");
    return slot;
}

AudioEngine& AudioEngine::shared() { return instanceSlot().get(); }

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioEngine::~AudioEngine() = default;


void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is destroyed here, so a reference taken from backend() dangles afterwards.
    // Only the volumes carry over; music is not restarted.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

std::string AudioEngine::resolve(std::string_view name) {
    if (name.empty()) return "";
    const FileAccess& files = FileAccess::shared();
    // A refused name is logged by the lookup itself; its siblings would be refused too.
    if (!FileAccess::isAcceptableName(name)) return files.fullPathForFilename(name);

    std::string path = files.fullPathForFilename(name);
    if (!path.empty()) return path;
    const std::string stem(stemOf(name));
    for (const char* extension : {".ogg", ".wav"}) {
        const std::string sibling = stem + extension;
        // This name was already tried above: "coin.ogg" goes straight on to "coin.wav".
        if (sibling == name) continue;
        path = files.fullPathForFilename(sibling);
        if (!path.empty()) return path;
    }
    // emplace reports true only on the first insertion, which limits the logging; the lookup
    // itself runs again on each call.
    if (reportedMissing_.emplace(name).second) {
        std::string line = "AudioEngine: sound file not found: ";
        line += quotedPathForLog(name);
        logLine(line);
    }
    return "";
}

void AudioEngine::preloadBackgroundMusic(std::string_view name) {
    const std::string path = resolve(name);
    if (!path.empty()) backend_->preloadMusic(path);
}

void AudioEngine::playBackgroundMusic(std::string_view name, bool loop) {
    // A name that resolves to nothing leaves the current track untouched.
    const std::string path = resolve(name);
    if (!path.empty()) backend_->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopMusic(); }

void AudioEngine::pauseBackgroundMusic() { backend_->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { backend_->resumeMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(std::string_view name) {
    const std::string path = resolve(name);
    if (!path.empty()) backend_->preloadEffect(path);
}

unsigned AudioEngine::playEffect(std::string_view name, bool loop) {
    const std::string path = resolve(name);
    return path.empty() ? 0 : backend_->playEffect(path, loop);
}

void AudioEngine::stopEffect(unsigned id) {
    // 0 is what a failed playEffect returns, so callers may pass its result back unchecked.
    if (id != 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::unloadEffect(std::string_view name) {
    const std::string path = resolve(name);
    if (!path.empty()) backend_->unloadEffect(path);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
