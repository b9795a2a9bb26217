#pragma once
// The user's preferred locales as the platform reports them through SDL (the desktop's language
// settings; on Linux LANG, then LANGUAGE), for the engine's choice of language. Any thread; SDL
// need not be initialised. Failure: an empty list.

#include <string>
#include <vector>

namespace host {

// Most wanted first, "language" or "language_TERRITORY" ("pt_BR", "en").
std::vector<std::string> sdlPreferredLocales();

}  // namespace host
