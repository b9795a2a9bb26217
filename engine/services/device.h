#pragma once
// Facts about the machine the game runs on. Main thread only.

#include <string>
#include <vector>

namespace engine {

class Device {
public:
    // The platform's preferred locales, most wanted first, each a language code with an optional
    // territory ("pt_BR", "en"); empty when the platform names none.
    using PreferredLocales = std::vector<std::string> (*)();

    // The user's language as a lower-case ISO 639 code ("pt" for "pt_BR.UTF-8"). LC_ALL, then
    // LC_MESSAGES, decide when set, as POSIX has them override; then the first of the platform's
    // preferred locales that names a language, when the host gave a source of them; then LANG.
    // "en" when none of these names one (also for "C" and "POSIX").
    static std::string currentLanguageCode();

    // The host's source of preferred locales (the platform's own list); nullptr leaves the
    // choice to the locale variables.
    static void setPreferredLocales(PreferredLocales source);
};

}  // namespace engine
