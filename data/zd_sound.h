#pragma once
// The game's sound switch and effect playback, and background music looked up by key in
// "sounds.csv" (columns "keyName" and "keyValue").

#include <string>
#include <string_view>

#include "data/csv.h"

class ZDSound {
public:
    static constexpr float kEffectsVolume = 0.3f;
    static constexpr float kMusicVolume = 0.5f;

    static ZDSound* getInstance();
    // Back to a fresh start: sound on, no track playing, "sounds.csv" read again (tests start
    // each case with this).
    void reset();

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
    ZDSound();

    csvpp::CSV soundTable;
    std::string currentMusic;
    bool soundEnabled = true;
};
