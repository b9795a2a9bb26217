#include "screens/web_links.h"

// ZD_SITE_LINK, ZD_MAKER_LINK and ZD_FAN_PAGE_LINK come from the build's cache variables.
const ZDWebLinks& ZDWebLinks::configured() {
    static const ZDWebLinks links{ZD_SITE_LINK, ZD_MAKER_LINK, ZD_FAN_PAGE_LINK};
    return links;
}

ZDWebLinks& ZDWebLinks::current() {
    static ZDWebLinks links = configured();
    return links;
}
