#pragma once
// The texts the game shows, by key, in the current language (1 English, 2 Portuguese).
// The tables are built into the game: the two original ones, followed by the texts this game added
// (looked up the same way). A key without a text translates to itself.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/instance_slot.h"

class ZDLanguage {
public:
    static constexpr int kEnglish = 1;
    static constexpr int kPortuguese = 2;

    // The current game root's; its language is chosen from the device's on its first use.
    static ZDLanguage* getInstance();
    static engine::InstanceSlot<ZDLanguage>& instanceSlot();

    // English, unless the device's language is Portuguese.
    void setupLanguages();
    // 1 or 2; any other id changes nothing.
    void setCurrentLanguage(int languageId);
    int getCurrentLanguage() const { return currentLanguage; }

    void setupEnglish();
    void setupPortuguese();
    void addLocalization(std::string key, std::string text);

    // Position of the first key equal to `key`, or -1.
    int getKeyIndex(std::string_view key) const;
    std::string translateTo(std::string_view key) const;
    // The text of `key` with each "{}" in it replaced by the next of `values`; a "{}" past the
    // last value stays as it is.
    std::string translateWith(std::string_view key, const std::vector<std::string>& values) const;

    // Read directly by the settings screen.
    int currentLanguage = kEnglish;

private:
    friend class engine::Installed<ZDLanguage>;
    ZDLanguage() = default;
    using Table = std::vector<std::pair<const char*, const char*>>;
    void fill(const Table& table, const Table& added);

    std::vector<std::string> keys_;
    std::vector<std::string> texts_;
    bool chosen_ = false;
};

// The built-in tables: the same keys in the same order in both languages.
const std::vector<std::pair<const char*, const char*>>& englishTexts();
const std::vector<std::pair<const char*, const char*>>& portugueseTexts();
// The texts added to those, again the same keys in the same order in both languages.
const std::vector<std::pair<const char*, const char*>>& addedEnglishTexts();
const std::vector<std::pair<const char*, const char*>>& addedPortugueseTexts();
