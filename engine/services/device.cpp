#include "engine/services/device.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace engine {
namespace {

Device::PreferredLocales preferredLocales = nullptr;

// The language of language[_territory][.codeset][@modifier], lower case; std::nullopt for "C",
// "POSIX" and anything that is not two or three letters.
std::optional<std::string> languageOf(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    const bool plausible = language.size() >= 2 && language.size() <= 3 &&
                           std::all_of(language.begin(), language.end(), [](char c) {
                               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                           });
    if (!plausible) return std::nullopt;
    std::string code(language);
    for (char& c : code) c = static_cast<char>(c | 0x20);
    return code;
}

// The value of an environment variable, empty when unset.
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string Device::currentLanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES"}) {
        if (const std::string_view locale = variable(name); !locale.empty()) return languageOf(locale).value_or("en");
    }
    if (preferredLocales != nullptr) {
        for (const std::string& locale : preferredLocales()) {
            if (std::optional<std::string> language = languageOf(locale)) return *language;
        }
    }
    return languageOf(variable("LANG")).value_or("en");
}

void Device::setPreferredLocales(PreferredLocales source) { preferredLocales = source; }

}  // namespace engine
