#pragma once
// The game's sound switch and effect playback, and background music looked up by key in
// "sounds.csv" (columns "keyName" and "keyValue").

#include <string>
#include <string_view>

#include "data/csv.h"
#include "engine/core/instance_slot.h"

class ZDSound {
public:
    static constexpr float kEffectsVolume = 0.3f;
    static constexpr float kMusicVolume = 0.5f;
    // The engine key-value store's record of the switch, read back at start-up.
    static constexpr const char* kSoundEnabledKey = "SETTING_SOUND_ENABLED";

    // The current game root's; "sounds.csv" is read on its first use.
    static ZDSound* getInstance();
    static engine::InstanceSlot<ZDSound>& instanceSlot();

    // Plays one effect by file name; while sound is off it plays silently.
    void playSound(std::string_view file);
    // Toggles all sound and remembers the choice; returns the new state.
    bool setSoundMuteUnMute();
    bool isSoundEnabled() const { return soundEnabled; }

    // The "keyValue" of the last row whose "keyName" is `key`; "" when none.
    std::string getSoundNameForKey(std::string_view key) const;
    // Starts the track of `key` looped, unless it is the track already playing.
    void executeBM(std::string_view key);
    void openSoundFile(const std::string& path);
    const std::string& getCurrentMusic() const { return currentMusic; }

private:
    friend class engine::Installed<ZDSound>;
    ZDSound() = default;
    // On first use: the resources' folder is set by then.
    void start();

    csvpp::CSV soundTable;
    std::string currentMusic;
    bool soundEnabled = true;
    bool started_ = false;
};
