// The dialogs' own pictures: the push pin that holds the dialog panel and the ray burst that turns
// slowly behind the message window. The dialogs show the pin at a quarter of its size (their
// layout is halved, and the pin rests at the game's scale factor), so it is drawn at four times
// the size it shows at.

#include <cmath>
#include <memory>

#include "tools/content/level_art.h"

namespace content {
namespace {

// A round paper pin head with a short steel point below it, seen from the front, on 80 by 80.
void pushPin(cairo_t* cr) {
    cairo_new_path(cr);
    polygonPath(cr, {{36, 58}, {44, 58}, {41, 78}, {39, 78}});
    paperFill(cr, hex(0x9AA5B1), 1.5, 1);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 40, 56);
    cairo_scale(cr, 1, 0.35);
    circlePath(cr, 0, 0, 18);
    cairo_restore(cr);
    paperFill(cr, shade(palette::red, -0.35), 1.5, 1.2);
    paperRoundButton(cr, 40, 32, 26, palette::red);
    cairo_new_path(cr);
    circlePath(cr, 32, 22, 7);
    setColour(cr, withAlpha(palette::white, 0.55));
    cairo_fill(cr);
}

// Paper-coloured rays from the centre on a transparent ground, fading toward the edge so the
// turning picture never shows a corner.
void rayBurst(cairo_t* cr, int size) {
    const double c = size * 0.5;
    constexpr int kRays = 16;
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, 1, 1, 1, 0.3);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 1, 1, 1, 0.0);
    for (int i = 0; i < kRays; ++i) {
        const double a0 = 2 * M_PI * i / kRays;
        const double a1 = a0 + M_PI / kRays;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a0, a1);
        cairo_close_path(cr);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(fade);
}

}  // namespace

void makeDialogPictures(Output& out) {
    constexpr int kPinSize = 160;
    auto pin = std::make_shared<Canvas>(kPinSize, kPinSize);
    cairo_scale(pin->cr(), kPinSize / 80.0, kPinSize / 80.0);
    pushPin(pin->cr());
    out.picture("ccb_bg_dialog_pin.png", pin, "menus");

    constexpr int kRaysSize = 640;
    auto rays = std::make_shared<Canvas>(kRaysSize, kRaysSize);
    rayBurst(rays->cr(), kRaysSize);
    out.picture("ccb_bg_rays.png", rays, "menus");
}

}  // namespace content
