/*
 * Derives the language code from the process environment in three steps: choose a locale string,
 * cut off its language part, and fall back to "en" unless that part is two or three ASCII letters.
 */
#include "engine/services/device.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace engine {

std::string Device::currentLanguageCode() {
    std::string_view locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    const bool plausible = language.size() >= 2 && language.size() <= 3 &&
                           std::all_of(language.begin(), language.end(), [](char c) {
                               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                           });
    if (!plausible) return "en";  // also "C" and "POSIX"
    std::string code(language);
    // Bit 0x20 lowers an ASCII letter: 'P' (0x50) becomes 'p' (0x70).
    for (char& c : code) c = static_cast<char>(c | 0x20);
    return code;
}

}  // namespace engine
