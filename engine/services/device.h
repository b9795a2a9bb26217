#pragma once
// Facts about the machine the game runs on.

#include <string>

namespace engine {

class Device {
public:
    // The user's language as a lower-case ISO 639 code ("pt" for "pt_BR.UTF-8"), taken from the
    // first set of LC_ALL, LC_MESSAGES and LANG; "en" when none is set or the locale is "C"/"POSIX".
    static std::string currentLanguageCode();
};

}  // namespace engine
