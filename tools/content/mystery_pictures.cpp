// The mystery-box screen's pictures. The box is the purple gift of the store's mystery-box good,
// cut in three: its back (the dark inside, seen once the front falls away), its front with the
// ribbon and the question mark, and its lid with the bow. The parts overlap a little so that the
// closed box shows no seams. Behind it a wide paper cloud. Drawn at twice the size they show at,
// as the other interface pictures.

#include "tools/content/mystery_pictures.h"

#include <cmath>
#include <memory>

#include "tools/content/text.h"

namespace content {
namespace {

const Rgba kBox = palette::purple;
const Rgba kRibbon = palette::yellow;

std::shared_ptr<Canvas> boxBack() {
    auto canvas = std::make_shared<Canvas>(300, 220);
    cairo_t* cr = canvas->cr();
    cairo_new_path(cr);
    roundedRectPath(cr, 10, 8, 280, 204, 14);
    paperFill(cr, shade(kBox, -0.45), 4, 1.5);
    // The inside's far wall, lit from above.
    facet(cr, {{18, 16}, {282, 16}, {250, 70}, {50, 70}}, withAlpha(shade(kBox, -0.15), 0.8));
    return canvas;
}

std::shared_ptr<Canvas> boxFront() {
    auto canvas = std::make_shared<Canvas>(300, 200);
    cairo_t* cr = canvas->cr();
    cairo_new_path(cr);
    roundedRectPath(cr, 8, 6, 284, 188, 14);
    paperFill(cr, kBox, 5, 1.5);
    facet(cr, {{150, 6}, {292, 6}, {292, 194}, {150, 194}}, withAlpha(shade(kBox, -0.4), 0.25));
    facet(cr, {{8, 6}, {150, 6}, {110, 40}, {8, 40}}, withAlpha(palette::white, 0.18));
    cairo_new_path(cr);
    cairo_rectangle(cr, 128, 6, 44, 188);
    setColour(cr, kRibbon);
    cairo_fill(cr);
    crease(cr, {150, 6}, {150, 194}, withAlpha(shade(kRibbon, -0.3), 0.6), 2);
    paperText(cr, "?", fonts::rounded, 110, 72, 140, palette::white, shade(kBox, -0.45), 4);
    paperText(cr, "?", fonts::rounded, 110, 228, 140, palette::white, shade(kBox, -0.45), 4);
    return canvas;
}

std::shared_ptr<Canvas> boxTop() {
    auto canvas = std::make_shared<Canvas>(340, 150);
    cairo_t* cr = canvas->cr();
    // The bow: two paper loops and their knot above the lid.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        polygonPath(cr, {{170, 84}, {170 + side * 92, 10}, {170 + side * 112, 62}, {170 + side * 30, 88}});
        paperFill(cr, kRibbon, 3, 1.5);
        facet(cr, {{170, 84}, {170 + side * 92, 10}, {170 + side * 70, 58}}, withAlpha(shade(kRibbon, -0.35), 0.35));
    }
    cairo_new_path(cr);
    circlePath(cr, 170, 84, 18);
    paperFill(cr, shade(kRibbon, -0.1), 2, 1.5);
    cairo_new_path(cr);
    roundedRectPath(cr, 6, 92, 328, 52, 12);
    paperFill(cr, shade(kBox, 0.2), 4, 1.5);
    facet(cr, {{6, 92}, {334, 92}, {334, 104}, {6, 108}}, withAlpha(palette::white, 0.25));
    cairo_new_path(cr);
    cairo_rectangle(cr, 146, 92, 48, 52);
    setColour(cr, kRibbon);
    cairo_fill(cr);
    return canvas;
}

std::shared_ptr<Canvas> cloud() {
    auto canvas = std::make_shared<Canvas>(720, 300);
    cairo_t* cr = canvas->cr();
    // Big puffs over a flat base, the lower band in the blue-grey shade of the sky's clouds.
    struct Puff {
        double x, y, r;
    };
    const Puff puffs[] = {{120, 200, 80}, {240, 150, 110}, {380, 120, 130}, {520, 150, 110}, {620, 200, 80}};
    cairo_new_path(cr);
    for (const Puff& p : puffs) circlePath(cr, p.x, p.y, p.r);
    roundedRectPath(cr, 60, 190, 600, 90, 40);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paperFill(cr, withAlpha(palette::white, 0.92), 5, 0);
    cairo_new_path(cr);
    roundedRectPath(cr, 60, 236, 600, 44, 22);
    setColour(cr, withAlpha(hex(0xCFE3F5), 0.9));
    cairo_fill(cr);
    return canvas;
}

}  // namespace

void makeMysteryPictures(Output& out) {
    out.picture("ccb_mystery_box_back.png", boxBack(), "mystery");
    out.picture("ccb_mystery_box_front.png", boxFront(), "mystery");
    out.picture("ccb_mystery_box_top.png", boxTop(), "mystery");
    out.picture("ccb_mystery_cloud.png", cloud(), "mystery");
}

}  // namespace content
