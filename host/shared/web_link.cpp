/*
 * Tests, opens and logs web links. Opening does not include the test, so a caller runs isWebLink()
 * before openWebLinkInBrowser().
 */
#include "host/shared/web_link.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/log.h"

namespace host {
namespace {

// Only text is lowered, so prefix must be given in lower case. The cast is needed because
// std::tolower is undefined for negative char values.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isSpaceOrControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

}  // namespace

bool isWebLink(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url) {
        if (isSpaceOrControl(c)) return false;
    }
    return true;
}

std::string printableLink(std::string_view url) {
    std::string out(url);
    // Works on a copy; spaces stay, unlike in isSpaceOrControl().
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

bool openWebLinkInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::log("OPEN-URL: %s failed: %s", printableLink(url).c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace host
