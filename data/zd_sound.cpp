#include "data/zd_sound.h"

#include "engine/core/log.h"
#include "engine/services/audio.h"
#include "engine/services/key_value_store.h"

engine::InstanceSlot<ZDSound>& ZDSound::instanceSlot() {
    static engine::InstanceSlot<ZDSound> slot("ZDSound");
    return slot;
}

ZDSound* ZDSound::getInstance() {
    return &engine::startedOnFirstUse(instanceSlot(), &ZDSound::started_, &ZDSound::start);
}

void ZDSound::start() {
    openSoundFile("sounds.csv");
    engine::AudioEngine::shared().setBackgroundMusicVolume(1.0f);
}

void ZDSound::openSoundFile(const std::string& path) { soundTable.open(path); }

void ZDSound::playSound(std::string_view file) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // While sound is off, the volume stays at the zero set by the toggle.
    if (soundEnabled) audio.setEffectsVolume(kEffectsVolume);
    audio.playEffect(file);
}

bool ZDSound::setSoundMuteUnMute() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    soundEnabled = !soundEnabled;
    audio.setEffectsVolume(soundEnabled ? kEffectsVolume : 0.0f);
    audio.setBackgroundMusicVolume(soundEnabled ? kMusicVolume : 0.0f);
    engine::KeyValueStore& store = engine::KeyValueStore::shared();
    store.setBoolForKey(kSoundEnabledKey, soundEnabled);
    store.flush();
    return isSoundEnabled();
}

std::string ZDSound::getSoundNameForKey(std::string_view key) const {
    std::string name;
    // Parses the table anew on each call. The scan goes on after a match, and a later match
    // without a "keyValue" resets the name to empty.
    for (const csvpp::RowType& row : soundTable.read()) {
        auto keyName = row.find("keyName");
        if (keyName == row.end() || keyName->second != key) continue;
        auto keyValue = row.find("keyValue");
        name = keyValue == row.end() ? std::string() : keyValue->second;
    }
    return name;
}

void ZDSound::executeBM(std::string_view key) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (soundEnabled) audio.setBackgroundMusicVolume(kMusicVolume);
    std::string name = getSoundNameForKey(key);
    // An unknown key has no track to start.
    if (name.empty()) return;
    if (currentMusic.empty()) {
        // Set here so that the comparison below does not start the same track a second time.
        currentMusic = name;
        audio.playBackgroundMusic(name, true);
    }
    if (name != currentMusic) {
        engine::log("MUSIC:%s", engine::quotedForLog(name).c_str());
        audio.playBackgroundMusic(name, true);
        currentMusic = name;
    }
}
