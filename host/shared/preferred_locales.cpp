/*
 * Copies SDL's locale list into strings the caller owns, keeping its order.
 */
#include "host/shared/preferred_locales.h"

#include <SDL.h>

#include <memory>

namespace host {

std::vector<std::string> sdlPreferredLocales() {
    std::vector<std::string> locales;
    // SDL hands over the list as a single allocation, so one SDL_free releases it.
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> list(SDL_GetPreferredLocales(), SDL_free);
    if (!list) return locales;
    for (const SDL_Locale* locale = list.get(); locale->language != nullptr; ++locale) {
        std::string name = locale->language;
        if (locale->country != nullptr) name += std::string("_") + locale->country;
        locales.push_back(std::move(name));
    }
    return locales;
}

}  // namespace host
