/*
 * Stands in for a real audio output by appending each command to a list of calls and tracking
 * whether music is playing, paused or stopped. Commands update their state first and then go
 * through record(), which stamps the entry with both current volumes.
 */
#include "engine/services/audio_recording.h"

namespace engine {

void RecordingAudioBackend::record(AudioCall::Kind kind, std::string path, bool loop, unsigned effectId) {
    // The volumes are copied into the entry, so later changes leave earlier entries as they were.
    calls_.push_back(AudioCall{kind, std::move(path), loop, effectId, musicVolume_, effectsVolume_});
}

void RecordingAudioBackend::preloadMusic(const std::string& path) { record(AudioCall::Kind::PreloadMusic, path); }

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    currentMusic_ = path;
    music_ = MusicState::Playing;
    record(AudioCall::Kind::PlayMusic, path, loop);
}

void RecordingAudioBackend::stopMusic() {
    music_ = MusicState::Stopped;
    record(AudioCall::Kind::StopMusic);
}

void RecordingAudioBackend::pauseMusic() {
    // Pausing stopped music leaves it stopped, so a later resume cannot start it; the call is
    // recorded either way.
    if (music_ == MusicState::Playing) music_ = MusicState::Paused;
    record(AudioCall::Kind::PauseMusic);
}

void RecordingAudioBackend::resumeMusic() {
    // Only a paused track comes back; a stopped one stays silent.
    if (music_ == MusicState::Paused) music_ = MusicState::Playing;
    record(AudioCall::Kind::ResumeMusic);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    // Stored before recording, so the entry shows the new volume, not the one it replaces.
    musicVolume_ = volume;
    record(AudioCall::Kind::SetMusicVolume);
}

void RecordingAudioBackend::preloadEffect(const std::string& path) { record(AudioCall::Kind::PreloadEffect, path); }

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    // Each play takes a fresh id, even for a path already played.
    const unsigned id = nextEffectId_++;
    record(AudioCall::Kind::PlayEffect, path, loop, id);
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) { record(AudioCall::Kind::StopEffect, "", false, id); }

void RecordingAudioBackend::stopAllEffects() { record(AudioCall::Kind::StopAllEffects); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    record(AudioCall::Kind::SetEffectsVolume);
}

void RecordingAudioBackend::unloadEffect(const std::string& path) { record(AudioCall::Kind::UnloadEffect, path); }

}  // namespace engine
