/*
 * Keeps the current language as two parallel lists, keys and texts, refilled whole from a built-in
 * table whenever a language is set up. The shared instance picks its language from the device code
 * on first use. A lookup scans the keys in order and returns the text at the same position.
 */
#include "data/zd_language.h"

#include "engine/services/device.h"

ZDLanguage* ZDLanguage::getInstance() {
    static ZDLanguage* instance = new ZDLanguage();
    return instance;
}

ZDLanguage::ZDLanguage() { setupLanguages(); }

void ZDLanguage::setupLanguages() {
    if (engine::Device::currentLanguageCode() == "pt") {
        currentLanguage = kPortuguese;
        setupPortuguese();
    } else {
        currentLanguage = kEnglish;
        setupEnglish();
    }
}

void ZDLanguage::setCurrentLanguage(int languageId) {
    if (languageId == kEnglish) {
        currentLanguage = kEnglish;
        setupEnglish();
    } else if (languageId == kPortuguese) {
        currentLanguage = kPortuguese;
        setupPortuguese();
    }
}

// Swaps only the texts; setting currentLanguage to match is left to the caller.
void ZDLanguage::setupEnglish() { fill(englishTexts()); }

void ZDLanguage::setupPortuguese() { fill(portugueseTexts()); }

void ZDLanguage::fill(const std::vector<std::pair<const char*, const char*>>& table) {
    // A lookup takes the first match, so old texts left here would hide the new ones. Entries
    // added through addLocalization() are dropped too.
    keys_.clear();
    texts_.clear();
    keys_.reserve(table.size());
    texts_.reserve(table.size());
    for (const auto& [key, text] : table) addLocalization(key, text);
}

void ZDLanguage::addLocalization(std::string key, std::string text) {
    keys_.push_back(std::move(key));
    texts_.push_back(std::move(text));
}

int ZDLanguage::getKeyIndex(std::string_view key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return static_cast<int>(i);
    }
    return -1;
}

std::string ZDLanguage::translateTo(std::string_view key) const {
    int index = getKeyIndex(key);
    return index < 0 ? std::string(key) : texts_[static_cast<std::size_t>(index)];
}
