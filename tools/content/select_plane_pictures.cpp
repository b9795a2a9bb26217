// The airplane selection's own pictures, drawn at twice the size they show at like the other
// interface pictures. The book's spine sits left of its middle: the right page carries the stat
// captions with their bars beside them, which need the wider page.

#include "tools/content/select_plane_pictures.h"

#include <cmath>
#include <memory>
#include <string>

#include "tools/content/level_art.h"
#include "tools/content/paper.h"
#include "tools/content/ui_icons.h"

namespace content {
namespace {

constexpr int kBookW = 936, kBookH = 372;
constexpr double kSpineX = 440;

// One page of the book: cream paper with faint ruled lines, shaded toward the spine.
void page(cairo_t* cr, double x0, double x1, bool left) {
    cairo_new_path(cr);
    const double top = 14, bottom = kBookH - 22;
    cairo_move_to(cr, x0, top + 10);
    cairo_curve_to(cr, (x0 + x1) / 2, top - 4, (x0 + x1) / 2, top - 4, x1, top + 10);
    cairo_line_to(cr, x1, bottom);
    cairo_curve_to(cr, (x0 + x1) / 2, bottom - 12, (x0 + x1) / 2, bottom - 12, x0, bottom);
    cairo_close_path(cr);
    paperFill(cr, palette::cream, 0, 1.5);

    cairo_pattern_t* shadow = cairo_pattern_create_linear(left ? x1 : x0, 0, left ? x1 - 60 : x0 + 60, 0);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0.55, 0.42, 0.25, 0.30);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0.55, 0.42, 0.25, 0.0);
    cairo_rectangle(cr, std::min(x0, x1), top, std::fabs(x1 - x0), bottom - top);
    cairo_set_source(cr, shadow);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);

    for (double y = 70; y < bottom - 20; y += 50) {
        crease(cr, {x0 + 30, y}, {x1 - 30, y}, withAlpha(palette::creamEdge, 0.45), 1.5);
    }
}

void book(cairo_t* cr) {
    // The cover shows a little round the pages.
    cairo_new_path(cr);
    roundedRectPath(cr, 4, 8, kBookW - 8, kBookH - 14, 22);
    paperFill(cr, hex(0x3C7BB8), 4, 1.5);
    page(cr, 18, kSpineX, true);
    page(cr, kSpineX, kBookW - 18, false);
    crease(cr, {kSpineX, 8}, {kSpineX, kBookH - 26}, withAlpha(shade(palette::creamEdge, -0.35), 0.8), 2.5);
}

// A paper swatch of an airplane colour; the colours are those of the airplane pictures.
void swatch(Output& out, int colour, Rgba paper) {
    auto canvas = std::make_shared<Canvas>(72, 72);
    paperRoundButton(canvas->cr(), 36, 36, 32, paper);
    facet(canvas->cr(), {{22, 28}, {50, 22}, {36, 46}}, withAlpha(palette::white, 0.35));
    out.picture("ccb_bt_color_" + std::to_string(colour) + ".png", canvas, "buttons");
}

void pageArrow(Output& out, const std::string& name, double angle) {
    auto canvas = std::make_shared<Canvas>(120, 120);
    paperRoundButton(canvas->cr(), 60, 60, 56, palette::yellow);
    icons::arrow(canvas->cr(), 60, 56, 66, angle, palette::white);
    out.picture(name, canvas, "buttons");
}

}  // namespace

void makeSelectPlanePictures(Output& out) {
    auto pages = std::make_shared<Canvas>(kBookW, kBookH);
    book(pages->cr());
    paperGrain(*pages, 811, 0.03);
    out.picture("ccb_selectplane_book.png", pages, "menus");

    for (int colour = 1; colour <= kColourCount; ++colour) swatch(out, colour, airplaneColour(colour));

    auto strip = std::make_shared<Canvas>(340, 92);
    cairo_new_path(strip->cr());
    roundedRectPath(strip->cr(), 4, 4, 332, 82, 40);
    paperFill(strip->cr(), hex(0xF3E6C8), 2, 1.5);
    out.picture("ccb_selectplane_bg_colors.png", strip, "menus");

    auto cost = std::make_shared<Canvas>(400, 210);
    paperPanel(cost->cr(), 4, 4, 392, 200, 20, hex(0xFFF1C4), hex(0xF2B84B));
    out.picture("ccb_selectplane_bg_cost.png", cost, "menus");

    pageArrow(out, "ccb_bt_page_prior.png", M_PI);
    pageArrow(out, "ccb_bt_page_next.png", 0);
}

}  // namespace content
