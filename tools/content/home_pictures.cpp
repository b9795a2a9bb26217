// The home screen's pictures: its sky backdrop, the parts of the animated logo (turning rays,
// cloud, title, ribbon, speed lines, a small dart), the pilot's badge, the card the chosen
// airplane stands on, and the round buttons only the home screen has; plus the title banner and
// the airplane card of the level selection. Drawn at twice the size they show at, as the other
// interface pictures, except the backdrop, which fills the 480 by 320 frame at its own size.

#include "tools/content/home_pictures.h"

#include <cmath>
#include <functional>

#include "tools/content/level_art.h"
#include "tools/content/text.h"
#include "tools/content/ui_icons.h"

namespace content {
namespace {

using Draw = std::function<void(cairo_t*)>;

// The drawing function runs before this returns, so callers can pass lambdas that capture their
// locals by reference. Coordinates are plain pixels of a new w by h canvas.
void add(Output& out, const std::string& name, int w, int h, const Draw& draw) {
    auto canvas = std::make_shared<Canvas>(w, h);
    draw(canvas->cr());
    out.picture(name, canvas, "home");
}

// A paper cloud: a row of puffs over a flat base, its lower part in shade.
void puffCloud(cairo_t* cr, double cx, double baseY, double width, double alpha, std::uint64_t seed) {
    // The puff sizes vary by up to a tenth, drawn from the seed, so the same seed gives the same
    // cloud on each run.
    Lcg random(seed);
    const double x0 = cx - width / 2;
    auto outline = [&] {
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            const double t = (i + 0.5) / 5;
            // The sine makes the middle puffs the largest: before the random factor, the radius is
            // about 0.16 of the width at the ends (t = 0.1) and 0.22 in the middle.
            const double r = width * (0.13 + 0.09 * std::sin(t * M_PI)) * random.range(0.9, 1.1);
            circlePath(cr, x0 + t * width, baseY - r * 0.75, r);
        }
        cairo_rectangle(cr, x0 + width * 0.08, baseY - width * 0.1, width * 0.84, width * 0.1);
    };
    outline();
    // The puffs overlap each other and the base; the even-odd rule would leave holes where they
    // do.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, withAlpha(palette::white, alpha));
    // The path is kept because it becomes the clip for the shaded strip, which is drawn wider than
    // the cloud and relies on being cut to its outline.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x0 - 10, baseY - width * 0.08, width + 20, width);
    setColour(cr, withAlpha(hex(0xCFE3F5), alpha));
    cairo_fill(cr);
    cairo_restore(cr);
}

// A paper hill row: a wavy ridge `base` pixels above the bottom edge, cut out with a light lip.
void hillRow(cairo_t* cr, int w, int h, double base, double amplitude, double phase, Rgba colour) {
    auto ridgeY = [&](double x) {
        // The two sines add up to at most 1.4, so the ridge stays within 1.4 amplitudes of `base`.
        // For the back row of the backdrop, 95 and 14, that is 75.4 to 114.6 pixels above the
        // bottom edge.
        return h - base - amplitude * (std::sin(x / w * 2 * M_PI * 1.5 + phase) + 0.4 * std::sin(x / w * 9 + phase));
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    // The last point falls on the right edge only when w is a multiple of 4, as 480 is.
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, ridgeY(x));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    paperFill(cr, colour, 3, 0);
    cairo_new_path(cr);
    // The lip follows the same ridge 2 pixels lower, so most of its 2.5 pixel line lies on the
    // hill and not on the sky.
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, ridgeY(x) + 2);
    setColour(cr, withAlpha(shade(colour, 0.35), 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void backdrop(cairo_t* cr) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 320);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0x5D / 255.0, 0xB8 / 255.0, 0xEE / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.6, 0x9E / 255.0, 0xD8 / 255.0, 0xF7 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0xE4 / 255.0, 0xF6 / 255.0, 0xFF / 255.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    puffCloud(cr, 300, 60, 110, 0.85, 71);
    puffCloud(cr, 430, 120, 70, 0.8, 72);
    puffCloud(cr, 40, 170, 80, 0.75, 73);
    // Back to front, each row lower than the last. Even at its lowest, 75.4, the back row stands
    // above the middle row's highest point, 69, so a strip of each hill stays visible.
    hillRow(cr, 480, 320, 95, 14, 0.6, hex(0xA6D9B9));
    hillRow(cr, 480, 320, 55, 10, 2.4, hex(0x7CC766));
    hillRow(cr, 480, 320, 18, 6, 4.1, hex(0x62B552));
}

void rays(cairo_t* cr) {
    const double c = 280, inner = 30, outer = 280;
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double spread = 0.11;
        // Each ray is a wedge about 2 pixels wide at the inner radius and about 61 at the outer
        // one. It reaches to the edge of the 560 pixel canvas, so `c` and `outer` have to change
        // together with the size given in makeLogo().
        const Polygon ray{{c + std::cos(a - spread * 0.3) * inner, c + std::sin(a - spread * 0.3) * inner},
                          {c + std::cos(a - spread) * outer, c + std::sin(a - spread) * outer},
                          {c + std::cos(a + spread) * outer, c + std::sin(a + spread) * outer},
                          {c + std::cos(a + spread * 0.3) * inner, c + std::sin(a + spread * 0.3) * inner}};
        facet(cr, ray, withAlpha(i % 2 ? hex(0xFFE58A) : palette::white, i % 2 ? 0.32 : 0.4));
    }
}

// A ribbon banner with folded ends.
void ribbon(cairo_t* cr, double w, double h, Rgba colour) {
    const double tail = h * 0.6;
    for (double side : {0.0, 1.0}) {
        // The folded ends are drawn first so that the band covers their inner parts. At 320 by 80,
        // `tail` is 48: the left end runs from 0 to 67.2 and the band starts at 48, which hides
        // 19.2. `dir` mirrors the shape for the right end, whose tip is at w.
        const double x = side == 0 ? 0 : w - tail * 1.4;
        const double dir = side == 0 ? 1 : -1;
        const double tip = side == 0 ? x : x + tail * 1.4;
        cairo_new_path(cr);
        polygonPath(cr, {{tip, h * 0.3}, {tip + dir * tail * 1.4, h * 0.3}, {tip + dir * tail * 1.4, h * 0.95},
                         {tip, h * 0.95}, {tip + dir * tail * 0.5, h * 0.62}});
        paperFill(cr, shade(colour, -0.2), 2, 1.2);
    }
    cairo_new_path(cr);
    roundedRectPath(cr, tail, h * 0.08, w - 2 * tail, h * 0.7, 6);
    paperFill(cr, colour, 3, 1.5);
    facet(cr, {{tail, h * 0.08}, {w - tail, h * 0.08}, {w - tail, h * 0.3}, {tail, h * 0.36}},
          withAlpha(palette::white, 0.25));
}

void speedLines(cairo_t* cr, int count, double w, double gap) {
    for (int i = 0; i < count; ++i) {
        const double y = 14 + i * gap;
        // Lines share their right end at w - 6 and get shorter from the left. For w = 170 the
        // lengths are 158, 120.6 and 83.2. A larger count would need a taller canvas, as each line
        // moves down by `gap`.
        const double length = w * (1 - 0.22 * i) - 12;
        cairo_new_path(cr);
        roundedRectPath(cr, w - 6 - length, y, length, 10, 5);
        setColour(cr, withAlpha(palette::white, 0.9 - 0.15 * i));
        cairo_fill(cr);
    }
}

void heart(cairo_t* cr, double cx, double cy, double size, Rgba colour) {
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    // From the bottom point up around the left lobe to the notch; the next curve is its mirror
    // image back down.
    cairo_curve_to(cr, cx - s * 1.5, cy - s * 0.1, cx - s * 0.7, cy - s * 1.2, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.2, cx + s * 1.5, cy - s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
    paperFill(cr, colour, 1.5, 1.0);
}

void trophy(cairo_t* cr, double cx, double cy, double size, Rgba colour) {
    const double s = size / 2;
    cairo_new_path(cr);
    // One outline, clockwise from the left end of the rim: cup, stem, foot and back up. The left
    // half mirrors the right about cx, so a change to one side needs the same change on the other.
    cairo_move_to(cr, cx - s * 0.7, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.7, cy - s * 0.8);
    cairo_curve_to(cr, cx + s * 0.7, cy + s * 0.1, cx + s * 0.3, cy + s * 0.3, cx + s * 0.12, cy + s * 0.35);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.6);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.6);
    cairo_line_to(cr, cx + s * 0.45, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.6);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.6);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.35);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.3, cx - s * 0.7, cy + s * 0.1, cx - s * 0.7, cy - s * 0.8);
    cairo_close_path(cr);
    paperFill(cr, colour, 1.5, 1.0);
}

// The mark is drawn over the button, in the coordinates of the 120 pixel canvas, so it should be
// placed around (60, 60).
void roundButton(Output& out, const std::string& name, Rgba colour, const Draw& mark) {
    add(out, name, 120, 120, [&](cairo_t* cr) {
        paperRoundButton(cr, 60, 60, 56, colour);
        mark(cr);
    });
}

void makeLogo(Output& out) {
    add(out, "ccb_home_logo_rays.png", 560, 560, rays);
    add(out, "ccb_home_logo_cloud.png", 500, 230, [](cairo_t* cr) { puffCloud(cr, 250, 215, 470, 0.95, 81); });
    add(out, "ccb_home_logo_title.png", 460, 150, [](cairo_t* cr) {
        paperText(cr, "Zandrel", fonts::rounded, 112, 230, 112, palette::white, palette::blue, 7);
    });
    add(out, "ccb_home_logo_subtitle.png", 320, 80, [](cairo_t* cr) {
        ribbon(cr, 320, 80, palette::red);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            // The stars stand at x = 118, 160 and 202, evenly about the middle of the 320 pixel
            // ribbon.
            starPath(cr, 118 + i * 42, 36, 15, 6.5, 5);
            paperFill(cr, palette::yellow, 1, 1.2);
        }
    });
    add(out, "ccb_home_logo_lines.png", 170, 80, [](cairo_t* cr) { speedLines(cr, 3, 170, 22); });
    add(out, "ccb_home_logo_lines1.png", 120, 60, [](cairo_t* cr) { speedLines(cr, 2, 120, 22); });
    add(out, "ccb_home_logo_airplane.png", 150, 90, [](cairo_t* cr) {
        cairo_save(cr);
        // Moving the origin first lets the dart, whose box is centred on 0, turn in place.
        cairo_translate(cr, 75, 48);
        cairo_rotate(cr, -0.35);
        drawDart(cr, -62, -30, 124, 60, palette::yellow);
        cairo_restore(cr);
    });
}

void makeHomeParts(Output& out) {
    add(out, "ccb_home_backdrop.png", 480, 320, backdrop);
    add(out, "ccb_home_bg_personagem.png", 280, 280, [](cairo_t* cr) {
        cairo_new_path(cr);
        circlePath(cr, 140, 140, 128);
        paperFill(cr, withAlpha(palette::cream, 0.92), 4, 2);
        cairo_new_path(cr);
        circlePath(cr, 140, 140, 108);
        setColour(cr, withAlpha(palette::skyBottom, 0.9));
        cairo_fill(cr);
    });
    // Both stands share size and layout and differ only in the panel's opacity and edge colour, so
    // one can replace the other without anything moving.
    for (bool selected : {false, true}) {
        add(out, selected ? "ccb_home_airplane_stand_selected.png" : "ccb_home_airplane_stand.png", 420, 230,
            [&](cairo_t* cr) {
                paperPanel(cr, 6, 6, 408, 214, 26, withAlpha(palette::cream, selected ? 0.85 : 0.6),
                           selected ? palette::yellow : palette::creamEdge);
                // 18 on and 14 off repeat exactly ten times over the 320 pixel line.
                const double dashes[] = {18, 14};
                cairo_set_dash(cr, dashes, 2, 0);
                cairo_new_path(cr);
                cairo_move_to(cr, 50, 182);
                cairo_line_to(cr, 370, 182);
                setColour(cr, withAlpha(palette::creamEdge, 0.9));
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
                // The dash pattern is part of the context's state, so it is cleared for strokes
                // that might be added after this one.
                cairo_set_dash(cr, nullptr, 0, 0);
            });
    }
    const Rgba w = palette::white;
    roundButton(out, "ccb_bt_planes.png", palette::blue, [](cairo_t* cr) { drawDart(cr, 22, 36, 78, 44, palette::white); });
    roundButton(out, "ccb_bt_credits.png", palette::orange, [&](cairo_t* cr) {
        cairo_new_path(cr);
        starPath(cr, 60, 58, 34, 15, 5);
        paperFill(cr, w, 1.5, 1.0);
    });
    roundButton(out, "ccb_bt_challenge.png", palette::red, [&](cairo_t* cr) { trophy(cr, 60, 56, 64, palette::yellow); });
    roundButton(out, "ccb_bt_facebook.png", hex(0x4A6FB5), [&](cairo_t* cr) { heart(cr, 60, 60, 60, w); });
    // The same cup as on the challenge button, told apart by its white colour and the purple
    // ground.
    roundButton(out, "ccb_bt_gamecenter.png", palette::purple, [&](cairo_t* cr) { trophy(cr, 60, 56, 64, w); });
    const Rgba helpTeal = hex(0x2BA6A0);
    roundButton(out, "ccb_bt_help.png", helpTeal, [&](cairo_t* cr) {
        paperText(cr, "?", fonts::rounded, 84, 60, 88, w, shade(helpTeal, -0.4), 3);
    });
}

void makeLevelSelection(Output& out) {
    // The ribbon's folds scale with its height: at 110 `tail` is 66, so the band runs from 66 to
    // 494 and a title has to fit between them.
    add(out, "ccb_selectlevel_title_bg.png", 560, 110, [](cairo_t* cr) { ribbon(cr, 560, 110, palette::blue); });
    add(out, "ccb_selectlevel_airplane_card.png", 120, 150, [](cairo_t* cr) {
        paperPanel(cr, 4, 4, 112, 142, 16, palette::cream, palette::creamEdge);
    });
}

}  // namespace

// The three steps share nothing but `out`; their order only sets the order in which the pictures
// are handed over.
void makeHomePictures(Output& out) {
    makeLogo(out);
    makeHomeParts(out);
    makeLevelSelection(out);
}

}  // namespace content
