#pragma once
// Links the game opens in the player's browser. Only plain web addresses are passed on.

#include <string>
#include <string_view>

namespace host {

// http:// or https:// (any letter case), something after it, and no spaces or control characters.
bool isWebLink(std::string_view url);

// Hands the link to the desktop's browser through SDL (no shell is involved).
bool openWebLinkInBrowser(const std::string& url);

// The link as it can go into a single log line: control characters become '?'.
std::string printableLink(std::string_view url);

}  // namespace host
