/*
 * Draws pictograms by tracing paths at fractions of s around (cx, cy), then filling or stroking
 * them. In cairo's default axes y grows downwards, so a negative y offset lies above the centre.
 * Single-colour marks take their colour from the caller, while padlock, fuelCan, coinStack and
 * hand carry their own. Later shapes cover earlier ones, so the order of the blocks matters.
 * Colour and line width stay changed on the context afterwards.
 */
#include "tools/content/ui_icons.h"

#include <cmath>

#include "tools/content/world.h"

namespace content::icons {
namespace {

// Stroking uses up the current path, so a caller must trace a new one before the next stroke. Line
// caps and joins are whatever the context already has.
void strokeWith(cairo_t* cr, Rgba colour, double width) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

// The bars run from 0.08 s to 0.26 s on either side of the centre, leaving a gap of 0.16 s.
void pause(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
    for (double dx : {-0.17, 0.17}) {
        cairo_new_path(cr);
        roundedRectPath(cr, cx + dx * s - s * 0.09, cy - s * 0.25, s * 0.18, s * 0.5, s * 0.05);
        setColour(cr, colour);
        cairo_fill(cr);
    }
}

void play(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
    cairo_new_path(cr);
    polygonPath(cr, {{cx - s * 0.2, cy - s * 0.28}, {cx + s * 0.3, cy}, {cx - s * 0.2, cy + s * 0.28}});
    setColour(cr, colour);
    // The path is kept so that a stroke in the same colour can widen the triangle by 0.03 s all
    // round.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
}

void restart(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
    cairo_new_path(cr);
    // Runs from -63 to 243 degrees, leaving a 54 degree gap centred on the top.
    cairo_arc(cr, cx, cy, s * 0.26, -M_PI * 0.35, M_PI * 1.35);
    strokeWith(cr, colour, s * 0.11);
    // Must equal the start angle of the arc above, since the arrowhead is placed on that end.
    const double a = -M_PI * 0.35;
    const double tx = cx + s * 0.26 * std::cos(a), ty = cy + s * 0.26 * std::sin(a);
    cairo_new_path(cr);
    polygonPath(cr, {{tx - s * 0.16, ty - s * 0.08}, {tx + s * 0.1, ty - s * 0.14}, {tx + s * 0.02, ty + s * 0.13}});
    setColour(cr, colour);
    cairo_fill(cr);
}

// Inside this namespace a plain exit() call finds this function, not the C library's.
void exit(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
    // An open door with an arrow leaving it.
    cairo_new_path(cr);
    roundedRectPath(cr, cx - s * 0.3, cy - s * 0.3, s * 0.32, s * 0.6, s * 0.04);
    strokeWith(cr, colour, s * 0.08);
    // The tail starts at -0.05 s, inside the door's right edge at 0.02 s, and the tip reaches 0.28
    // s.
    arrow(cr, cx + s * 0.1, cy, s * 0.5, 0, colour);
}

// Points right at angle 0. The angle is in radians and turns clockwise on screen, so pi / 2 points
// down. Translating before rotating makes it turn about (cx, cy).
void arrow(cairo_t* cr, double cx, double cy, double s, double angle, Rgba colour) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    polygonPath(cr, {{-s * 0.3, -s * 0.1}, {s * 0.05, -s * 0.1}, {s * 0.05, -s * 0.26}, {s * 0.36, 0},
                     {s * 0.05, s * 0.26}, {s * 0.05, s * 0.1}, {-s * 0.3, s * 0.1}});
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void chevrons(cairo_t* cr, double cx, double cy, double s, int count, Rgba colour) {
    const double step = s * 0.2;
    // Centres the row: three marks sit at -0.2 s, 0 and 0.2 s, two at -0.1 s and 0.1 s. Marks do
    // not shrink as count grows, so five already reach 0.52 s each way.
    const double start = cx - step * (count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const double x = start + i * step;
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * 0.12, cy - s * 0.24);
        cairo_line_to(cr, x + s * 0.12, cy);
        cairo_line_to(cr, x - s * 0.12, cy + s * 0.24);
        strokeWith(cr, colour, s * 0.11);
    }
}

void speaker(cairo_t* cr, double cx, double cy, double s, bool on, Rgba colour) {
    cairo_new_path(cr);
    polygonPath(cr, {{cx - s * 0.3, cy - s * 0.1}, {cx - s * 0.16, cy - s * 0.1}, {cx, cy - s * 0.26},
                     {cx, cy + s * 0.26}, {cx - s * 0.16, cy + s * 0.1}, {cx - s * 0.3, cy + s * 0.1}});
    setColour(cr, colour);
    cairo_fill(cr);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            cairo_new_path(cr);
            // Two arcs of 90 degrees facing right, with radii 0.13 s and 0.26 s.
            cairo_arc(cr, cx + s * 0.02, cy, s * 0.13 * i, -M_PI / 4, M_PI / 4);
            strokeWith(cr, colour, s * 0.07);
        }
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * 0.08, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.12);
        // The second move keeps both bars in one path, so a translucent colour is not laid twice
        // where they cross.
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
        strokeWith(cr, colour, s * 0.08);
    }
}

void check(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.26, cy);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.2);
    cairo_line_to(cr, cx + s * 0.28, cy - s * 0.22);
    strokeWith(cr, colour, s * 0.12);
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // From pi to 2 pi passes over the top because y grows downwards. The line after it adds the
    // right leg; the left leg needs its own path, as the arc starts there.
    cairo_arc(cr, cx, cy - s * 0.08, s * 0.18, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.02);
    strokeWith(cr, hex(0x8C99A6), s * 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.18, cy - s * 0.08);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.02);
    strokeWith(cr, hex(0x8C99A6), s * 0.08);
    cairo_new_path(cr);
    // Painted after the legs to hide their ends: the body starts at -0.02 s and the legs stop at
    // 0.02 s.
    roundedRectPath(cr, cx - s * 0.27, cy - s * 0.02, s * 0.54, s * 0.4, s * 0.06);
    paperFill(cr, palette::yellow, s * 0.03, 1.5);
    cairo_new_path(cr);
    circlePath(cr, cx, cy + s * 0.15, s * 0.06);
    setColour(cr, palette::ink);
    cairo_fill(cr);
}

void fuelCan(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    polygonPath(cr, {{cx - s * 0.26, cy - s * 0.2}, {cx + s * 0.1, cy - s * 0.2}, {cx + s * 0.26, cy - s * 0.05},
                     {cx + s * 0.26, cy + s * 0.34}, {cx - s * 0.26, cy + s * 0.34}});
    paperFill(cr, palette::red, s * 0.04, 1.5);
    cairo_new_path(cr);
    roundedRectPath(cr, cx - s * 0.2, cy - s * 0.36, s * 0.22, s * 0.12, s * 0.04);
    paperFill(cr, hex(0x8C99A6), 0, 1.2);
    // A paper drop on the side.
    cairo_new_path(cr);
    // Two mirrored curves meet again at the tip, so the drop closes itself.
    cairo_move_to(cr, cx, cy - s * 0.06);
    cairo_curve_to(cr, cx + s * 0.16, cy + s * 0.14, cx + s * 0.1, cy + s * 0.24, cx, cy + s * 0.24);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.24, cx - s * 0.16, cy + s * 0.14, cx, cy - s * 0.06);
    setColour(cr, withAlpha(palette::white, 0.9));
    cairo_fill(cr);
}

void coinStack(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 2; i >= 0; --i) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx - s * 0.06, cy + s * 0.26 - i * s * 0.1);
        // Flattens the circle to an ellipse 0.26 s by 0.104 s in radius. The traced path survives
        // the restore, so paperFill works at normal scale.
        cairo_scale(cr, 1, 0.4);
        circlePath(cr, 0, 0, s * 0.26);
        cairo_restore(cr);
        paperFill(cr, hex(0xE5A823), 1, 1.2);
    }
    drawCoin(cr, cx + s * 0.12, cy - s * 0.08, s * 0.27, 0);
}

// Handle and basket are one open line. It ends at -0.2 s, close enough to the slanted back, near
// -0.21 s at that height, for the stroke to close the corner.
void cart(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.36, cy - s * 0.24);
    cairo_line_to(cr, cx - s * 0.24, cy - s * 0.24);
    cairo_line_to(cr, cx - s * 0.14, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.26, cy + s * 0.12);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.14);
    strokeWith(cr, colour, s * 0.08);
    for (double dx : {-0.08, 0.2}) {
        cairo_new_path(cr);
        circlePath(cr, cx + dx * s, cy + s * 0.26, s * 0.06);
        setColour(cr, colour);
        cairo_fill(cr);
    }
}

void hand(cairo_t* cr, double cx, double cy, double s) {
    const Rgba skin = hex(0xFFD9B8);
    cairo_new_path(cr);
    roundedRectPath(cr, cx - s * 0.08, cy - s * 0.4, s * 0.16, s * 0.5, s * 0.08);
    paperFill(cr, skin, s * 0.03, 1.5);
    cairo_new_path(cr);
    // Drawn second so that the palm covers the lower 0.12 s of the finger.
    roundedRectPath(cr, cx - s * 0.18, cy - s * 0.02, s * 0.4, s * 0.36, s * 0.12);
    paperFill(cr, skin, s * 0.03, 1.5);
}

void wind(cairo_t* cr, double cx, double cy, double s, Rgba colour) {
    for (int i = 0; i < 3; ++i) {
        const double y = cy - s * 0.2 + i * s * 0.2;
        // The middle line is shorter: 0.36 s against 0.5 s.
        const double len = s * (0.5 - (i % 2) * 0.14);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.32, y);
        cairo_line_to(cr, cx - s * 0.32 + len, y);
        // The arc's first point is the end of the line just drawn, so cairo adds no joining piece.
        cairo_arc(cr, cx - s * 0.32 + len, y - s * 0.07, s * 0.07, M_PI / 2, -M_PI / 2 + 2 * M_PI);
        strokeWith(cr, colour, s * 0.07);
    }
}

}  // namespace content::icons
