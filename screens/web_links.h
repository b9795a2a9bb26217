#pragma once
// The web addresses the game's link buttons open: the credits' SITE button, the maker's button on
// the credits and the heart on the home screen. Each is set when the game is configured
// (-DZD_SITE_LINK=..., -DZD_MAKER_LINK=..., -DZD_FAN_PAGE_LINK=...) and empty otherwise; a button
// whose address is empty is not shown, so no made-up address ships. The host opens a link in the
// desktop's browser and refuses anything but http and https.
//
// Threading: main thread only. Failure: none; an empty address only hides its button.

#include <string>

struct ZDWebLinks {
    std::string site;
    std::string maker;
    std::string fanPage;

    // The addresses the game was configured with.
    static const ZDWebLinks& configured();
    // The addresses the screens use: the configured ones, unless a test put others in their place.
    static ZDWebLinks& current();
};
