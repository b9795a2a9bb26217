// The store's own pictures. An open goods row shows the product, title and count in its upper
// half and the description and buy button in its lower half, so it is twice as tall as a closed
// row (860 by 128); the buy button leaves its right part free for the caption written over it.
// Drawn at twice the size they show at, as the other interface pictures.

#include "tools/content/store_pictures.h"

#include <memory>

#include "tools/content/level_art.h"
#include "tools/content/ui_icons.h"

namespace content {

void makeStorePictures(Output& out) {
    auto opened = std::make_shared<Canvas>(860, 256);
    paperPanel(opened->cr(), 4, 4, 852, 248, 18, hex(0xFFF1C4), hex(0xF2B84B));
    out.picture("ccb_bg_store_item_opened.png", opened, "menus");

    auto buy = std::make_shared<Canvas>(200, 64);
    paperButton(buy->cr(), 2, 2, 196, 58, 18, palette::green);
    icons::cart(buy->cr(), 40, 29, 44, palette::white);
    out.picture("ccb_bt_store_buy.png", buy, "buttons");
}

}  // namespace content
