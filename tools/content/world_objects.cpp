// The course objects of the level sheet (coins, boxes, magnet, pinwheel weathervane, fans,
// targets, parachute, missile), the airplane's companions (shadow, smoke, shield), the touch help,
// the marks for hazards just out of view, the help screen's rows of hazards and pickups, and the
// two particle pictures. Whatever wrecks the airplane wears the hazard paint; pickups keep their
// own bright colours.

#include <cmath>

#include "tools/content/course_targets.h"
#include "tools/content/hazard_paint.h"
#include "tools/content/text.h"
#include "tools/content/world.h"

namespace content {

// The coin turns about its upright axis by being squeezed sideways to the absolute cosine of spin.
// Front and back look alike, so the picture repeats after half a turn (pi), not a full one.
void drawCoin(cairo_t* cr, double cx, double cy, double radius, double spin) {
    // The floor of 0.12 keeps a sliver of coin when it is edge-on: at spin pi/2 the cosine is 0,
    // and a zero scale would make cairo's matrix impossible to invert and put the context in an
    // error state.
    const double sx = std::max(0.12, std::abs(std::cos(spin)));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, 1);
    // Rim, then the face, then an embossed star.
    cairo_new_path(cr);
    circlePath(cr, 0, 0, radius);
    // Dividing by sx undoes the sideways squeeze for this measure: edge-on it becomes 1.2 / 0.12 =
    // 10, which is 1.2 across once the scale is applied.
    paperFill(cr, hex(0xE5A823), radius * 0.12, 1.2 / sx);
    cairo_new_path(cr);
    circlePath(cr, 0, 0, radius * 0.78);
    setColour(cr, palette::coinGold);
    cairo_fill(cr);
    // No new path is needed here, because cairo_fill has already cleared the face's circle.
    starPath(cr, 0, 0, radius * 0.5, radius * 0.22, 5);
    setColour(cr, hex(0xFFF1A8));
    cairo_fill(cr);
    facet(cr, {{-radius, -radius}, {radius * 0.2, -radius}, {-radius, radius * 0.2}}, withAlpha(palette::white, 0.25));
    cairo_restore(cr);
}

// (x, y) is the top left corner and every measure is a share of the side s, so the box keeps its
// proportions at 42 on the sheet and at 66 on the help strip. The parts are painted back to front:
// body, shaded right half, lid, ribbon, bow, mark.
void drawMysteryBox(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    roundedRectPath(cr, x + s * 0.08, y + s * 0.22, s * 0.84, s * 0.72, s * 0.06);
    paperFill(cr, palette::purple, s * 0.05, 1.5);
    facet(cr, {{x + s * 0.5, y + s * 0.22}, {x + s * 0.92, y + s * 0.22}, {x + s * 0.92, y + s * 0.94}, {x + s * 0.5, y + s * 0.94}},
          withAlpha(shade(palette::purple, -0.4), 0.3));
    cairo_new_path(cr);
    // The lid runs from 0.12 to 0.32 of the side and the body starts at 0.22, so the lid must come
    // after the body to hide its top edge.
    roundedRectPath(cr, x + s * 0.02, y + s * 0.12, s * 0.96, s * 0.2, s * 0.05);
    paperFill(cr, shade(palette::purple, 0.2), 0, 1.5);
    // Ribbon and bow.
    cairo_new_path(cr);
    // From the lid's top to the body's foot: 0.12 + 0.82 = 0.94, the same bottom as the body's
    // 0.22 + 0.72.
    cairo_rectangle(cr, x + s * 0.43, y + s * 0.12, s * 0.14, s * 0.82);
    setColour(cr, palette::yellow);
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // Side mirrors one triangle about the middle. The outer corners, at 0.24 and 0.76 across,
        // lie at y itself, so the bow is what reaches the top of the box's square.
        polygonPath(cr, {{x + s * 0.5, y + s * 0.13}, {x + s * (0.5 + side * 0.26), y + s * 0.0}, {x + s * (0.5 + side * 0.22), y + s * 0.16}});
        paperFill(cr, palette::yellow, 0, 1.2);
    }
    // Centred at 0.27 across, the mark sits on the lighter left half, beside the ribbon, which
    // begins at 0.43.
    paperText(cr, "?", fonts::rounded, s * 0.42, x + s * 0.27, y + s * 0.78, palette::white, shade(palette::purple, -0.4), s * 0.03);
}

// The nose points right and the fins span the full height h. A negative flame leaves the engine
// unlit, as on the missile box; the sheet's frames pass 0, 1 and 2.
void drawMissile(cairo_t* cr, double x, double y, double w, double h, int flame) {
    const double cy = y + h / 2;
    if (flame >= 0) {
        // Paper flame, three flickers.
        const double len = w * (0.22 + 0.07 * ((flame * 7) % 3));
        cairo_new_path(cr);
        // The flame's root is at 0.26 of the width and the body begins at 0.25, so the body
        // painted afterwards covers the joint.
        polygonPath(cr, {{x + w * 0.26, cy - h * 0.3}, {x + w * 0.26 - len, cy}, {x + w * 0.26, cy + h * 0.3}});
        paperFill(cr, palette::orange, 0, 1);
        facet(cr, {{x + w * 0.26, cy - h * 0.15}, {x + w * 0.26 - len * 0.6, cy}, {x + w * 0.26, cy + h * 0.15}}, palette::yellow);
    }
    const double bx = x + w * 0.25;
    const double bw = w * 0.75;
    cairo_new_path(cr);
    polygonPath(cr, {{bx, cy - h * 0.22}, {bx + bw * 0.75, cy - h * 0.22}, {bx + bw, cy}, {bx + bw * 0.75, cy + h * 0.22}, {bx, cy + h * 0.22}});
    paperFill(cr, hex(0xF2F4F7), h * 0.08, 1.2);
    facet(cr, {{bx + bw * 0.75, cy - h * 0.22}, {bx + bw, cy}, {bx + bw * 0.75, cy + h * 0.22}}, palette::red);
    // The shade on the lower half stops where the nose begins, leaving the red nose one flat
    // colour.
    facet(cr, {{bx, cy}, {bx + bw * 0.75, cy}, {bx + bw * 0.75, cy + h * 0.22}, {bx, cy + h * 0.22}}, withAlpha(palette::grey, 0.5));
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // The fins start at 0.2 of the height from the centre line, just inside the body's edge at
        // 0.22, so no gap shows between them.
        polygonPath(cr, {{bx, cy + side * h * 0.2}, {bx + bw * 0.22, cy + side * h * 0.2}, {bx - bw * 0.04, cy + side * h * 0.5}});
        paperFill(cr, palette::red, 0, 1);
    }
}

void drawMissileBox(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    roundedRectPath(cr, x + s * 0.05, y + s * 0.12, s * 0.9, s * 0.8, s * 0.08);
    paperFill(cr, hex(0x7BAE5E), s * 0.05, 1.5);
    facet(cr, {{x + s * 0.05, y + s * 0.12}, {x + s * 0.95, y + s * 0.12}, {x + s * 0.95, y + s * 0.3}, {x + s * 0.05, y + s * 0.4}},
          withAlpha(palette::white, 0.2));
    // The crease goes down before the missile, which then covers its middle and seems to lie on
    // the lid.
    crease(cr, {x + s * 0.12, y + s * 0.2}, {x + s * 0.88, y + s * 0.84}, withAlpha(shade(hex(0x7BAE5E), -0.4), 0.6), s * 0.05);
    drawMissile(cr, x + s * 0.12, y + s * 0.34, s * 0.78, s * 0.34, -1);
}

// A horseshoe centred on (cx, cy), its bend at the top and its legs down before tilt is applied.
// The tilt is in radians and, with y running down, a positive one turns it clockwise.
void drawMagnet(cairo_t* cr, double cx, double cy, double s, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    const double r = s * 0.34, t = s * 0.16;
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to 2 pi pass over the top. The outline then goes
    // down the right leg, back over the inner bend and down the left leg as one closed path.
    cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, r, s * 0.3);
    cairo_line_to(cr, r - t, s * 0.3);
    // The inner bend must run backwards. cairo_arc would raise the end angle to 3 pi and sweep
    // through the bottom, closing the opening between the legs.
    cairo_arc_negative(cr, 0, 0, r - t, 2 * M_PI, M_PI);
    cairo_line_to(cr, -r + t, s * 0.3);
    cairo_line_to(cr, -r, s * 0.3);
    cairo_close_path(cr);
    paperFill(cr, palette::red, s * 0.05, 1.5);
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // A cairo rectangle grows to the right, so the left tip starts at the outer edge -r and
        // the right one at the inner edge r - t. Both end at 0.32 of the size, just past the legs'
        // 0.3, and so cover their ends.
        cairo_rectangle(cr, side > 0 ? r - t : -r, s * 0.18, t, s * 0.14);
        paperFill(cr, hex(0xE8EDF2), 0, 1.2);
    }
    facet(cr, {{-r, 0}, {-r + t, 0}, {-r + t, -s * 0.05}, {-r, -s * 0.1}}, withAlpha(palette::white, 0.3));
    cairo_restore(cr);
}

// Five full discs are painted from the largest down, each leaving a ring of the one before in
// view: the radii are 1, 0.81, 0.62, 0.43 and 0.24 of the given one. Reversing the order would
// leave just the outer disc.
void drawBullseye(cairo_t* cr, double cx, double cy, double radius) {
    const Rgba rings[] = {palette::red, palette::white, palette::red, palette::white, palette::red};
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        circlePath(cr, cx, cy, radius * (1.0 - i * 0.19));
        paperFill(cr, rings[i], i == 0 ? radius * 0.1 : 0, 1.0);
    }
    facet(cr, {{cx - radius, cy - radius}, {cx + radius * 0.3, cy - radius}, {cx - radius, cy + radius * 0.3}}, withAlpha(palette::white, 0.15));
}

// Four blades a quarter turn apart, the first at angle turn in radians. Their colours differ, so
// the picture repeats after a full turn only.
void drawPinwheel(cairo_t* cr, double cx, double cy, double radius, double turn) {
    const Rgba blades[] = {palette::blue, palette::yellow, palette::red, palette::green};
    for (int i = 0; i < 4; ++i) {
        const double a = turn + i * M_PI / 2;
        // Gives the point at distance r from the hub, da beyond this blade's leading edge. Each
        // blade spans pi/4 + 0.25, about 59 degrees, which leaves some 31 degrees open before the
        // next.
        auto at = [&](double r, double da) { return Pt{cx + r * std::cos(a + da), cy + r * std::sin(a + da)}; };
        const Polygon blade{{cx, cy}, at(radius, 0), at(radius * 0.7, M_PI / 4 + 0.25)};
        cairo_new_path(cr);
        polygonPath(cr, blade);
        paperFill(cr, blades[i], radius * 0.05, 1.2);
        facet(cr, {{cx, cy}, at(radius, 0), at(radius * 0.45, M_PI / 6)}, withAlpha(shade(blades[i], -0.35), 0.55));
    }
    cairo_new_path(cr);
    circlePath(cr, cx, cy, radius * 0.09);
    paperFill(cr, palette::white, 0, 1);
}

namespace {

// A w by h picture drawn `scale` times larger (the help screen shows the hazards larger than the level).
std::shared_ptr<Canvas> picture(int w, int h, double scale = 1) {
    // Rounded to the nearest pixel rather than cut: the fan at 1.6 is 89.6 by 102.4 and gets a
    // canvas of 90 by 102.
    const auto scaled = [scale](int side) { return static_cast<int>(std::lround(side * scale)); };
    auto c = std::make_shared<Canvas>(scaled(w), scaled(h));
    // The scale stays in the canvas's context, so the makers below draw in the unscaled w by h
    // coordinates whatever the scale, and the shapes are drawn sharp at the final size instead of
    // being stretched.
    cairo_scale(c->cr(), scale, scale);
    return c;
}

// One of four frames that loop without a jump: both the draught lines and the rotor are back at
// their start after four steps.
std::shared_ptr<Canvas> fanFrame(int frame, double scale = 1) {
    auto c = picture(56, 64, scale);
    cairo_t* cr = c->cr();
    // Faint up-draught lines above the rotor.
    for (int i = 0; i < 3; ++i) {
        // The lines are one step out of phase with each other and climb 3 units a step. In frame 1
        // their phases are 1, 2 and 3, so they are raised by 3, 6 and 9.
        const double x = 14 + i * 14, phase = (frame + i) % 4;
        crease(cr, {x, 26 - phase * 3}, {x, 6 - phase * 3}, withAlpha(palette::white, 0.7), 2);
    }
    // Housing: a folded card box on the ground.
    cairo_new_path(cr);
    polygonPath(cr, {{8, 36}, {48, 36}, {44, 62}, {12, 62}});
    hazard::fill(cr, 6);
    // The rotor seen edge-on: blades foreshortened as they turn.
    cairo_new_path(cr);
    // Only the path is built under the flattening scale. Cairo keeps the path through the restore,
    // so the fill gets an ellipse of 26 by about 7.3.
    cairo_save(cr);
    cairo_translate(cr, 28, 33);
    cairo_scale(cr, 1, 0.28);
    circlePath(cr, 0, 0, 26);
    cairo_restore(cr);
    setColour(cr, withAlpha(hex(0xDDE6F0), 0.9));
    cairo_fill(cr);
    for (int b = 0; b < 3; ++b) {
        // A frame turns the rotor 30 degrees and the three blades stand 120 degrees apart, so
        // after four frames each blade has taken the next one's place. Changing the frame count or
        // the step alone would make the loop jump.
        const double a = frame * M_PI / 6 + b * 2 * M_PI / 3;
        const double bx = 28 + 24 * std::cos(a), by = 33 + 7 * std::sin(a);
        crease(cr, {28, 33}, {bx, by}, withAlpha(hazard::band, 0.85), 4);
    }
    cairo_new_path(cr);
    circlePath(cr, 28, 33, 3.5);
    paperFill(cr, hazard::paint, 0, 1);
    return c;
}

std::shared_ptr<Canvas> pole(int height) {
    auto c = picture(16, height);
    cairo_t* cr = c->cr();
    cairo_new_path(cr);
    // The pole stops 2 units short of the top but runs to the canvas's bottom edge (2 + height -
    // 2), so no gap shows below it.
    roundedRectPath(cr, 4, 2, 8, height - 2, 3);
    hazard::fill(cr, 6, 1.5);
    return c;
}

// The flags only dress the targets (they have no body), in the danger paint of what they fly from.
std::shared_ptr<Canvas> pennant(double scale = 1) {
    auto c = picture(28, 22, scale);
    cairo_t* cr = c->cr();
    cairo_new_path(cr);
    // The edge on the pole side is at x = 2 and starts at y = 2; avoidStrip subtracts these
    // margins when it places the flag.
    polygonPath(cr, {{2, 2}, {26, 9}, {2, 18}});
    hazard::fill(cr, 4, 1.5);
    return c;
}

std::shared_ptr<Canvas> bottomTarget(double scale = 1) {
    auto c = picture(48, 72, scale);
    cairo_t* cr = c->cr();
    for (double x : {12.0, 36.0}) {
        cairo_new_path(cr);
        polygonPath(cr, {{x - 3, 70}, {24, 30}, {x + 3, 70}});
        paperFill(cr, hazard::band, 1, 0);
    }
    // Painted after the legs, the board reaches down to 26 + 21 = 47 and hides the point at y = 30
    // where they meet.
    hazard::bullseye(cr, 24, 26, 21);
    return c;
}

// The canopy and the crate both wreck the airplane: both in the hazard stripes, the crate with the
// bullseye a missile aims at.
std::shared_ptr<Canvas> parachuteCanopy(double scale = 1) {
    auto c = picture(64, 96, scale);
    cairo_t* cr = c->cr();
    // Thin lines that stop nothing: kept apart down to the crate's knot so they never read as solid.
    for (double x : {6.0, 22.0, 42.0, 58.0}) {
        crease(cr, {x, 38}, {32 + (x - 32) / 8, 94}, withAlpha(hazard::band, 0.7), 1.2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 40);
    cairo_curve_to(cr, 2, 4, 62, 4, 62, 40);
    // The hem is four scallops of 15 units, counted down because the dome has just ended at the
    // right, x = 62. They run 62, 47, 32, 17, 2 and finish at the starting point; counting up
    // would draw a line back across the canopy.
    for (int i = 3; i >= 0; --i) {
        const double x0 = 2 + 15 * (i + 1), x1 = 2 + 15 * i;
        cairo_curve_to(cr, x0 - 4, 34, x1 + 4, 34, x1, 40);
    }
    cairo_close_path(cr);
    hazard::fill(cr, 7, 2.5);
    return c;
}

std::shared_ptr<Canvas> parachuteCrate(double scale = 1) {
    auto c = picture(32, 32, scale);
    cairo_t* cr = c->cr();
    cairo_new_path(cr);
    roundedRectPath(cr, 2, 2, 28, 28, 4);
    hazard::fill(cr, 5);
    hazard::bullseye(cr, 16, 16, 9);
    return c;
}

// The marks at the view's top and bottom edges over a hazard about to come in, pointing at it, at
// twice the size they show (as the HUD's pictures).
std::shared_ptr<Canvas> hazardSignal(bool tipUp) {
    auto c = picture(56, 52);
    hazard::warningTriangle(c->cr(), 28, 26, 48, tipUp);
    return c;
}

// The help screen's two families, at twice the size they show: what wrecks the airplane (a fan, a
// ground target, a parachute with its crate, a hanging target under its bar) and what to collect.
// The hazards are the level's own pictures, drawn larger.
std::shared_ptr<Canvas> avoidStrip() {
    auto c = picture(400, 120);
    constexpr double kMobileScale = 1.5, kThreadX = 330, kBarY = 20;
    using M = TargetMobile;
    // The pieces are placed by their canvas corners, offset so that the two ground hazards share a
    // floor: the fan's foot is at 14 + 62 * 1.6 = 113.2 and the target's at 8 + 70 * 1.5 = 113.
    c->paint(*fanFrame(1, 1.6), 0, 14);
    c->paint(*bottomTarget(1.5), 96, 8);
    c->paint(*parachuteCanopy(0.9), 180, 0);
    // Canopy and crate are separate pictures, lined up here by their middles: 180 + 32 * 0.9 =
    // 208.8 and 194.5 + 16 * 0.9 = 208.9. A change to either scale needs new offsets.
    c->paint(*parachuteCrate(0.9), 194.5, 86.5);
    // Only the lowest part of the mobile: its thread runs off the top of the strip.
    c->paint(*targetMobilePicture(kMobileScale), kThreadX - M::kWidth / 2 * kMobileScale,
             kBarY - (M::kAbove + M::kThread) * kMobileScale);
    // The height at which the strings under the bar end, worked out from the mobile's own measures
    // so that the board and the flag follow if those change.
    const double stringsEnd = kBarY + (M::kBarThickness + M::kStrings) * kMobileScale;
    const double board = kBoardRadius * kMobileScale;  // hung by its top from the string's end
    hazard::bullseye(c->cr(), kThreadX + M::kBoardX * kMobileScale, stringsEnd + board, board);
    // Taking off the pennant's 2-unit margins, scaled like the rest, puts the flag's upper corner
    // exactly on the string's end.
    c->paint(*pennant(kMobileScale), kThreadX + (M::kPennantX - 2) * kMobileScale, stringsEnd - 2 * kMobileScale);
    return c;
}

std::shared_ptr<Canvas> collectStrip() {
    auto c = picture(400, 100);
    cairo_t* cr = c->cr();
    drawCoin(cr, 30, 50, 22, 0);
    // Boxes are placed by their corner and the other pickups by their centre, so 17 + 66 / 2 = 50
    // puts them all on one line.
    drawMysteryBox(cr, 66, 17, 66);
    drawMissileBox(cr, 146, 17, 66);
    drawMagnet(cr, 262, 50, 70, 0.35);
    drawPinwheel(cr, 350, 50, 42, 0);
    return c;
}

std::shared_ptr<Canvas> shadowPicture() {
    auto c = picture(56, 12);
    cairo_t* cr = c->cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(28, 6, 1, 28, 6, 26);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.12, 0.2, 0.1, 0.4);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.12, 0.2, 0.1, 0);
    cairo_save(cr);
    cairo_translate(cr, 28, 6);
    cairo_scale(cr, 1, 0.22);
    // Moving to the centre, flattening and moving back squashes the disc about its own middle,
    // giving a half height of 26 * 0.22 = 5.7 that fits the 12-unit canvas.
    cairo_translate(cr, -28, -6);
    // The source is set while the flattening is in force, since cairo ties a pattern to the
    // coordinates current at that moment; set before it, the gradient would stay round.
    cairo_set_source(cr, g);
    cairo_arc(cr, 28, 6, 26, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    // The context holds its own reference to the pattern while it is the source, so this gives up
    // just the one made here.
    cairo_pattern_destroy(g);
    return c;
}

std::shared_ptr<Canvas> smokePicture() {
    // A trail of paper confetti puffs, thinning toward the tail.
    auto c = picture(56, 24);
    cairo_t* cr = c->cr();
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        cairo_new_path(cr);
        // From head to tail the puffs go from x = 50 to 8, from radius 7 to 3 and, below, from
        // opacity 0.9 to 0.35; the sine shifts them up or down by at most 3.
        circlePath(cr, 50 - t * 42, 12 + std::sin(i * 1.7) * 3, 7 - t * 4);
        setColour(cr, withAlpha(palette::white, 0.9 - t * 0.55));
        cairo_fill(cr);
    }
    return c;
}

std::shared_ptr<Canvas> shieldPicture() {
    auto c = picture(240, 240);
    cairo_t* cr = c->cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(120, 120, 40, 120, 120, 116);
    // The gradient begins at radius 40 and anything inside takes this first, fully clear stop, so
    // the middle stays see-through. The 0.75 stop falls at 40 + 0.75 * 76 = 97.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.3, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 1, 0.85, 0.3, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.2, 0.45);
    cairo_new_path(cr);
    circlePath(cr, 120, 120, 116);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Paper field lines of the magnet, as dashed arcs.
    const double dashes[] = {18, 14};
    cairo_set_dash(cr, dashes, 2, 0);
    for (double r : {100.0, 112.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 120, 120, r, 0, 2 * M_PI);
        setColour(cr, withAlpha(palette::white, 0.75));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    return c;
}

std::shared_ptr<Canvas> particle(bool star) {
    auto c = picture(32, 32);
    cairo_t* cr = c->cr();
    if (star) {
        starPath(cr, 16, 16, 15, 6, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else {
        cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        // Painting the whole canvas needs no path: beyond radius 16 the last stop carries on, so
        // the corners stay clear.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    return c;
}

}  // namespace

std::shared_ptr<Canvas> touchHelpPicture() {
    auto c = picture(220, 130);
    cairo_t* cr = c->cr();
    cairo_new_path(cr);
    roundedRectPath(cr, 6, 6, 208, 118, 18);
    paperFill(cr, withAlpha(palette::cream, 0.95), 4, 2);
    // A finger pressing, with ripple rings, and the airplane climbing beside it.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // These angles cover the upper side alone, so the ripples, at radii 14, 23 and 32, spread
        // above the fingertip and fade outward.
        cairo_arc(cr, 62, 86, 14 + i * 9, M_PI * 1.1, M_PI * 1.9);
        setColour(cr, withAlpha(palette::blue, 0.7 - i * 0.2));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    roundedRectPath(cr, 52, 70, 20, 46, 10);
    paperFill(cr, hex(0xFFD9B8), 2, 1.5);
    cairo_new_path(cr);
    roundedRectPath(cr, 44, 96, 36, 30, 12);
    paperFill(cr, hex(0xFFD9B8), 2, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 104, 98);
    cairo_curve_to(cr, 130, 96, 150, 80, 166, 52);
    setColour(cr, withAlpha(palette::blue, 0.8));
    cairo_set_line_width(cr, 4);
    const double dashes[] = {8, 6};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so it is cleared before the arrow head and the
    // airplane lest their strokes come out broken.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
    polygonPath(cr, {{176, 34}, {158, 46}, {172, 56}});
    paperFill(cr, palette::blue, 1, 1);
    cairo_save(cr);
    cairo_translate(cr, 166, 60);
    cairo_rotate(cr, -0.5);
    // Drawn from (-30, -15) at 60 by 30, the airplane is centred on the origin and so tilts about
    // its own middle.
    drawDart(cr, -30, -15, 60, 30, hex(0x5DC85B));
    cairo_restore(cr);
    return c;
}

// Fills and writes two sheets, then the pictures that stand as files of their own. On both sheets
// the pictures are added first, then build runs, then write.
void makeObjects(Output& out, LevelArt& art) {
    Atlas& sheet = art.addSheet("zd_objects.png", 512);
    AnimationRecipe coin{"coin", "zd_objects.png", {}, 0.08, true, 1};
    for (int i = 0; i < 8; ++i) {
        auto c = picture(24, 24);
        // Eight steps of pi/8 make half a turn, after which the coin looks as it did at first: the
        // widths run 1, 0.92, 0.71, 0.38, 0.12 and back up to 0.92, and the next frame is the
        // first again.
        drawCoin(c->cr(), 12, 12, 10.5, i * M_PI / 8);
        sheet.add("coin_" + std::to_string(i), c);
        // A recipe finds its frames by name, so this must match the name given to the sheet.
        coin.frames.push_back("coin_" + std::to_string(i));
    }
    // Pickups breathe between full and half size in flight, so even at half they must read at a
    // glance beside the 24-point coins.
    {
        auto c = picture(44, 44);
        drawMysteryBox(c->cr(), 1, 1, 42);
        sheet.add("mystery_box", c);
    }
    {
        auto c = picture(44, 44);
        drawMissileBox(c->cr(), 1, 1, 42);
        sheet.add("missile_box", c);
    }
    {
        auto c = picture(44, 44);
        drawMagnet(c->cr(), 22, 21, 42, 0.35);
        sheet.add("magnet", c);
    }
    {
        auto c = picture(64, 64);
        // A single still, where the coin and the fan get a run of frames.
        drawPinwheel(c->cr(), 32, 32, 29, 0);
        sheet.add("wheatervane", c);
    }
    AnimationRecipe fan{"fan", "zd_objects.png", {}, 0.05, true, 1};
    for (int i = 0; i < 4; ++i) {
        sheet.add("fan_" + std::to_string(i), fanFrame(i));
        fan.frames.push_back("fan_" + std::to_string(i));
    }
    sheet.add("target_bottom", bottomTarget());
    sheet.add("target_pole_middle", pole(kMiddlePoleHeight));
    sheet.add("target_mobile_top", targetMobilePicture());
    sheet.add("target_flag", pennant());
    {
        constexpr double kSide = 2 * (kBoardRadius + 2);  // room for the rim
        auto c = picture(static_cast<int>(kSide), static_cast<int>(kSide));
        hazard::bullseye(c->cr(), kSide / 2, kSide / 2, kBoardRadius);
        sheet.add("target_board", c);
    }
    sheet.add("parachute_canopy", parachuteCanopy());
    sheet.add("parachute_crate", parachuteCrate());
    AnimationRecipe launched{"launched", "zd_objects.png", {}, 0.06, true, 1};
    for (int i = 0; i < 3; ++i) {
        auto c = picture(44, 18);
        drawMissile(c->cr(), 0, 0, 44, 18, i);
        sheet.add("missile_" + std::to_string(i), c);
        launched.frames.push_back("missile_" + std::to_string(i));
    }
    sheet.add("airplane_shadow", shadowPicture());
    sheet.add("airplane_smoke", smokePicture());
    sheet.add("airplane_shield", shieldPicture());
    sheet.build();
    sheet.write(out, "course objects", true);
    // The recipes are handed over once their frame lists are full and the pictures they name are
    // on the sheet.
    art.addAnimation(coin);
    art.addAnimation(fan);
    art.addAnimation(launched);

    Atlas& front = art.addSheet("zd_bg_front.png", 516);
    front.add("bg_grass_front", frontGrass());
    front.add("zd_touch_help", touchHelpPicture());
    front.build();
    front.write(out, "scenery", true);

    out.picture("ccb_help_avoid.png", avoidStrip(), "help");
    out.picture("ccb_help_collect.png", collectStrip(), "help");
    // The mark for the top edge has its tip up and the one for the bottom edge has it down,
    // towards the hazard out of view.
    out.picture("hazard_signal_top.png", hazardSignal(true), "effects");
    out.picture("hazard_signal_bottom.png", hazardSignal(false), "effects");
    out.picture("particle-fire.png", particle(false), "effects");
    out.picture("particle-stars.png", particle(true), "effects");
}

}  // namespace content
