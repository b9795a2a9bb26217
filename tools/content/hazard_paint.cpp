/*
 * Paints the shared hazard look with cairo: a base colour, dark diagonal bands and a dark rim.
 * fill() works on whatever path the caller has set and uses it three times, as fill, clip and
 * outline, while bullseye() and warningTriangle() build their own shapes from a centre and a size.
 * All of them set colour and line width on the caller's context and leave those changed.
 */
#include "tools/content/hazard_paint.h"

#include <algorithm>
#include <cmath>

namespace content::hazard {
namespace {

// Bands at 45 degrees over the box (x0, y0)-(x1, y1); the caller clips.
void diagonalBands(cairo_t* cr, double x0, double y0, double x1, double y1, double bandWidth) {
    const double h = y1 - y0;
    cairo_new_path(cr);
    // Each band leans right by h on its way up, so the first starts that far outside the left edge
    // to cover the top left corner too. The step of two widths leaves gaps as wide as the bands.
    for (double x = x0 - h - bandWidth; x < x1 + bandWidth; x += 2 * bandWidth) {
        polygonPath(cr, {{x, y1}, {x + bandWidth, y1}, {x + bandWidth + h, y0}, {x + h, y0}});
    }
    setColour(cr, band);
    cairo_fill(cr);
}

// A band width of 4 gives 1.2, and one of 10 would give 3 but is held at 2.5.
double rimWidth(double bandWidth) { return std::clamp(bandWidth * 0.3, 1.2, 2.5); }

}  // namespace

void fill(cairo_t* cr, double bandWidth, double shadow) {
    // Filling uses the path up, so a copy is kept for the clip and the rim, and must be destroyed
    // at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    paperFill(cr, paint, shadow, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    diagonalBands(cr, x0, y0, x1, y1, bandWidth);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setColour(cr, band);
    cairo_set_line_width(cr, rimWidth(bandWidth));
    cairo_stroke(cr);
    cairo_path_destroy(path);
}

void bullseye(cairo_t* cr, double cx, double cy, double radius) {
    constexpr int kRimSegments = 12;
    cairo_new_path(cr);
    circlePath(cr, cx, cy, radius);
    paperFill(cr, paint, radius * 0.08, 0);
    for (int i = 0; i < kRimSegments; i += 2) {
        const double a0 = i * 2 * M_PI / kRimSegments, a1 = (i + 1) * 2 * M_PI / kRimSegments;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, radius, a0, a1);
        cairo_arc_negative(cr, cx, cy, radius * 0.74, a1, a0);
        cairo_close_path(cr);
        setColour(cr, band);
        cairo_fill(cr);
    }
    const Rgba rings[] = {palette::white, palette::red, palette::white, palette::red};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // Discs of 0.74, 0.57, 0.40 and 0.23 of the radius, largest first, so each leaves a ring
        // of the one below.
        circlePath(cr, cx, cy, radius * (0.74 - i * 0.17));
        setColour(cr, rings[i]);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    circlePath(cr, cx, cy, radius);
    setColour(cr, band);
    cairo_set_line_width(cr, std::max(1.2, radius * 0.08));
    cairo_stroke(cr);
}

void warningTriangle(cairo_t* cr, double cx, double cy, double size, bool tipUp) {
    const double h = size * 0.87, tip = tipUp ? -h / 2 : h / 2;
    const Polygon triangle{{cx, cy + tip}, {cx + size / 2, cy - tip}, {cx - size / 2, cy - tip}};
    cairo_new_path(cr);
    polygonPath(cr, triangle);
    paperFill(cr, paint, 0, 0);
    cairo_new_path(cr);
    polygonPath(cr, triangle);
    setColour(cr, band);
    cairo_set_line_width(cr, size * 0.1);
    cairo_stroke(cr);
    // The exclamation mark, in the wide part of the triangle.
    const double markTop = cy - (tipUp ? h * 0.1 : h * 0.38);
    crease(cr, {cx, markTop}, {cx, markTop + h * 0.26}, band, size * 0.12);
    cairo_new_path(cr);
    circlePath(cr, cx, markTop + h * 0.42, size * 0.065);
    setColour(cr, band);
    cairo_fill(cr);
}

}  // namespace content::hazard
