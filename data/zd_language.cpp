#include "data/zd_language.h"

#include "engine/services/device.h"

engine::InstanceSlot<ZDLanguage>& ZDLanguage::instanceSlot() {
    static engine::InstanceSlot<ZDLanguage> slot("ZDLanguage");
    return slot;
}

// Chosen on first use: the host has told the engine the platform's locales by then.
ZDLanguage* ZDLanguage::getInstance() {
    return &engine::startedOnFirstUse(instanceSlot(), &ZDLanguage::chosen_, &ZDLanguage::setupLanguages);
}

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

void ZDLanguage::setupEnglish() { fill(englishTexts(), addedEnglishTexts()); }

void ZDLanguage::setupPortuguese() { fill(portugueseTexts(), addedPortugueseTexts()); }

void ZDLanguage::fill(const Table& table, const Table& added) {
    keys_.clear();
    texts_.clear();
    keys_.reserve(table.size() + added.size());
    texts_.reserve(table.size() + added.size());
    for (const Table* part : {&table, &added}) {
        for (const auto& [key, text] : *part) addLocalization(key, text);
    }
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

std::string ZDLanguage::translateWith(std::string_view key, const std::vector<std::string>& values) const {
    std::string text = translateTo(key);
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t slot = text.find("{}", from);
        if (slot == std::string::npos) break;
        text.replace(slot, 2, value);
        from = slot + value.size();
    }
    return text;
}
