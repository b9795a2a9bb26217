// The settings and credits screens' own buttons, round paper buttons like the other menu buttons
// and drawn at twice the size they show at: a green one with the circling arrow that steps a
// setting to its next value, and a purple one with two paper darts that leads to the maker's
// other game.

#include "tools/content/settings_pictures.h"

#include <memory>

#include "tools/content/level_art.h"
#include "tools/content/ui_icons.h"

namespace content {

void makeSettingsPictures(Output& out) {
    auto change = std::make_shared<Canvas>(120, 120);
    paperRoundButton(change->cr(), 60, 60, 56, palette::green);
    icons::restart(change->cr(), 60, 56, 70, palette::white);
    out.picture("ccb_bt_setting_change.png", change, "buttons");

    auto otherGame = std::make_shared<Canvas>(120, 120);
    paperRoundButton(otherGame->cr(), 60, 60, 56, palette::purple);
    drawDart(otherGame->cr(), 18, 28, 60, 34, palette::white);
    drawDart(otherGame->cr(), 46, 58, 56, 32, palette::yellow);
    out.picture("ccb_bt_pellorin.png", otherGame, "buttons");
}

}  // namespace content
