// The six paper airplanes, seen from the side with the nose to the right, each in its own fold
// pattern; their flight, roll and crash frames; the big pictures of the selection screen; and the
// origami pieces that unlock the Fighter and the Aircraft Carrier.

#include <cmath>
#include <string>

#include "tools/content/level_art.h"

namespace content {
namespace {

// Tones of a part: the near wing's top catches the light, the keel is the paper's own colour,
// the far wing lies in shade, accents are white stripes or marks.
enum class Tone { Wing, Keel, FarWing, Accent, Dark };

struct Part {
    Tone tone;
    Polygon points;  // x 0 (tail) .. 1 (nose), y -0.5 (top) .. 0.5 (bottom), around the fold line y = 0
};

struct Shape {
    std::vector<Part> parts;
    std::vector<std::pair<Pt, Pt>> creases;
    std::vector<Pt> portholes;  // small round windows, drawn on the keel
};

Shape shapeOf(int id) {
    switch (id) {
        case 1:  // Dart: the classic slim fold
            return {{{Tone::FarWing, {{0.92, 0.02}, {0.04, -0.40}, {0.03, -0.24}}},
                     {Tone::Keel, {{1.0, 0.06}, {0.06, 0.06}, {0.16, 0.32}}},
                     {Tone::Wing, {{1.0, 0.06}, {0.02, -0.26}, {0.06, 0.06}}},
                     {Tone::Accent, {{0.55, -0.08}, {0.25, -0.19}, {0.28, -0.13}, {0.58, -0.04}}}},
                    {{{1.0, 0.06}, {0.06, 0.06}}, {{0.98, 0.05}, {0.04, -0.18}}},
                    {}};
        case 2:  // Hurricane: broad, blunt nose, upturned winglets
            return {{{Tone::FarWing, {{0.85, -0.02}, {0.12, -0.40}, {0.02, -0.36}, {0.08, -0.05}}},
                     {Tone::Keel, {{0.96, 0.04}, {0.06, 0.04}, {0.26, 0.36}, {0.72, 0.28}}},
                     {Tone::Wing, {{0.96, 0.04}, {0.86, -0.06}, {0.14, -0.30}, {0.02, -0.28}, {0.06, 0.04}}},
                     {Tone::Accent, {{0.14, -0.30}, {0.02, -0.28}, {0.0, -0.48}, {0.1, -0.47}}},
                     {Tone::Accent, {{0.70, -0.04}, {0.64, -0.07}, {0.36, -0.17}, {0.40, -0.12}}}},
                    {{{0.96, 0.04}, {0.06, 0.04}}, {{0.86, -0.06}, {0.10, -0.16}}},
                    {}};
        case 3:  // Eagle: bird-like wing with a bent tip and a tail fin
            return {{{Tone::FarWing, {{0.88, 0.0}, {0.40, -0.30}, {0.10, -0.47}, {0.20, -0.22}}},
                     {Tone::Keel, {{1.0, 0.06}, {0.04, 0.06}, {0.20, 0.30}, {0.60, 0.22}}},
                     {Tone::Wing, {{1.0, 0.06}, {0.55, -0.12}, {0.16, -0.40}, {0.24, -0.14}, {0.02, -0.04}, {0.04, 0.06}}},
                     {Tone::Dark, {{0.02, -0.04}, {0.14, -0.04}, {0.0, -0.30}}},
                     {Tone::Accent, {{0.55, -0.12}, {0.45, -0.18}, {0.30, -0.12}, {0.42, -0.07}}}},
                    {{{1.0, 0.06}, {0.04, 0.06}}, {{0.55, -0.12}, {0.24, -0.14}}},
                    {}};
        case 4:  // Fighter: delta wing, canards and a tall fin
            return {{{Tone::FarWing, {{0.80, 0.0}, {0.22, -0.30}, {0.08, -0.30}, {0.14, 0.0}}},
                     {Tone::Dark, {{0.02, 0.05}, {0.20, 0.05}, {0.04, -0.46}, {0.0, -0.44}}},
                     {Tone::Keel, {{1.0, 0.05}, {0.10, 0.05}, {0.24, 0.26}, {0.70, 0.18}}},
                     {Tone::Wing, {{1.0, 0.05}, {0.30, -0.22}, {0.06, -0.24}, {0.10, 0.05}}},
                     {Tone::Wing, {{0.80, 0.02}, {0.64, -0.14}, {0.58, -0.12}, {0.60, 0.02}}},
                     {Tone::Accent, {{0.40, -0.12}, {0.16, -0.20}, {0.16, -0.16}, {0.40, -0.08}}}},
                    {{{1.0, 0.05}, {0.10, 0.05}}, {{0.96, 0.04}, {0.18, -0.10}}},
                    {}};
        case 5:  // Aircraft Carrier: a heavy double-decked fold with portholes
            return {{{Tone::FarWing, {{0.90, -0.04}, {0.14, -0.42}, {0.02, -0.38}, {0.06, -0.04}}},
                     {Tone::Keel, {{0.98, 0.0}, {0.04, 0.0}, {0.12, 0.44}, {0.80, 0.38}}},
                     {Tone::Wing, {{0.98, 0.0}, {0.80, -0.16}, {0.12, -0.32}, {0.0, -0.26}, {0.04, 0.0}}},
                     {Tone::Accent, {{0.80, -0.16}, {0.70, -0.20}, {0.20, -0.31}, {0.12, -0.32}}},
                     {Tone::Dark, {{0.04, 0.0}, {0.16, 0.0}, {0.02, -0.22}}}},
                    {{{0.98, 0.0}, {0.04, 0.0}}, {{0.10, 0.22}, {0.88, 0.19}}},
                    {{0.30, 0.16}, {0.46, 0.15}, {0.62, 0.14}}};
        default:  // 6, Glider: long slim wings that reach high
            return {{{Tone::FarWing, {{0.66, -0.02}, {0.30, -0.48}, {0.20, -0.47}, {0.40, -0.02}}},
                     {Tone::Keel, {{1.0, 0.04}, {0.05, 0.04}, {0.12, 0.18}}},
                     {Tone::Wing, {{1.0, 0.04}, {0.34, -0.10}, {0.0, -0.14}, {0.06, 0.04}}},
                     {Tone::Accent, {{0.64, -0.02}, {0.58, -0.06}, {0.30, -0.09}, {0.34, -0.04}}}},
                    {{{1.0, 0.04}, {0.05, 0.04}}, {{0.34, -0.10}, {0.06, -0.02}}},
                    {}};
    }
}

}  // namespace

Rgba airplaneColour(int colour) {
    switch (colour) {
        case 1: return hex(0x5DC85B);  // green
        case 2: return hex(0xEF5350);  // red
        case 3: return hex(0x42A5F5);  // blue
        default: return hex(0xFFCA28); // yellow
    }
}

namespace {

struct Pose {
    double flutter = 0;  // wing flex, -1..1
    double roll = 0;     // radians around the fold line
    double crumple = 0;  // 0 flat .. 1 crushed
    double angle = 0;    // radians, positive turns the nose down
    int seed = 1;
};

Rgba toneColour(Tone tone, Rgba base, bool underside) {
    switch (tone) {
        case Tone::Wing: return underside ? shade(base, -0.28) : shade(base, 0.22);
        case Tone::Keel: return base;
        case Tone::FarWing: return underside ? shade(base, 0.1) : shade(base, -0.22);
        case Tone::Accent: return withAlpha(palette::white, underside ? 0.35 : 0.8);
        case Tone::Dark: return shade(base, -0.35);
    }
    return base;
}

// Draws airplane `id` into the box (x, y, w, h).
void drawAirplane(cairo_t* cr, int id, Rgba base, double x, double y, double w, double h, const Pose& pose) {
    const Shape shape = shapeOf(id);
    const double rollScale = std::cos(pose.roll);
    const bool underside = rollScale < 0;
    Lcg jitter(static_cast<std::uint64_t>(pose.seed) * 7919u + static_cast<std::uint64_t>(id));
    const double cx = x + w * 0.5, cy = y + h * 0.5;
    const double crushScale = 1.0 - 0.3 * pose.crumple;
    auto place = [&](Pt p) {
        double px = (p.x - 0.5) * w, py = p.y * h;
        if (py < 0) py *= 1.0 + 0.08 * pose.flutter;
        py *= rollScale;
        if (pose.crumple > 0) {
            px += (jitter.next() - 0.5) * w * 0.18 * pose.crumple;
            py += (jitter.next() - 0.5) * h * 0.35 * pose.crumple;
        }
        px *= crushScale;
        py *= crushScale;
        const double ca = std::cos(pose.angle), sa = std::sin(pose.angle);
        return Pt{cx + px * ca - py * sa, cy + px * sa + py * ca};
    };
    Rgba paper = pose.crumple > 0 ? shade(base, -0.12 * pose.crumple) : base;

    // Soft shadow of the whole plane first, so parts do not shade one another.
    cairo_save(cr);
    cairo_new_path(cr);
    for (const Part& part : shape.parts) {
        Polygon p;
        for (Pt q : part.points) p.push_back(place(q));
        polygonPath(cr, p);
    }
    cairo_translate(cr, 0.8, h * 0.07);
    cairo_set_source_rgba(cr, 0.1, 0.16, 0.3, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);

    Lcg again(static_cast<std::uint64_t>(pose.seed) * 7919u + static_cast<std::uint64_t>(id));
    jitter = again;  // the same crumple for fills and outlines
    const Rgba edge = withAlpha(shade(base, -0.55), 0.9);
    for (const Part& part : shape.parts) {
        Polygon p;
        for (Pt q : part.points) p.push_back(place(q));
        cairo_new_path(cr);
        polygonPath(cr, p);
        setColour(cr, toneColour(part.tone, paper, underside));
        cairo_fill_preserve(cr);
        if (part.tone != Tone::Accent) {
            setColour(cr, edge);
            cairo_set_line_width(cr, std::max(0.8, h * 0.03));
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
    }
    for (const auto& [a, b] : shape.creases) {
        crease(cr, place(a), place(b), withAlpha(shade(base, -0.5), 0.55), std::max(0.6, h * 0.02));
    }
    for (Pt p : shape.portholes) {
        const Pt c = place(p);
        cairo_new_path(cr);
        circlePath(cr, c.x, c.y, h * 0.045 * std::abs(rollScale) + 0.4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
    if (pose.crumple > 0.3) {
        // Crumple lines across the crushed paper.
        Lcg lines(static_cast<std::uint64_t>(pose.seed) * 31u + 7u);
        for (int i = 0; i < 3; ++i) {
            const Pt a = place({lines.range(0.1, 0.5), lines.range(-0.3, 0.1)});
            const Pt b = place({lines.range(0.5, 0.95), lines.range(-0.1, 0.3)});
            crease(cr, a, b, withAlpha(shade(base, -0.6), 0.6 * pose.crumple), std::max(0.6, h * 0.025));
        }
    }
}

constexpr int kFrameW = 64, kFrameH = 40;
constexpr int kFlyFrames = 4, kTurnFrames = 8, kDeadFrames = 4;

std::shared_ptr<Canvas> frame(int id, int colour, const Pose& pose) {
    auto canvas = std::make_shared<Canvas>(kFrameW, kFrameH);
    drawAirplane(canvas->cr(), id, airplaneColour(colour), 3, 4, kFrameW - 6, kFrameH - 10, pose);
    return canvas;
}

std::string base(int id, int colour) { return "m" + std::to_string(id) + "_c" + std::to_string(colour); }

void makeSheet(Output& out, LevelArt& art, int id) {
    const std::string image = "zd_airplane_m" + std::to_string(id) + ".png";
    Atlas& sheet = art.addSheet(image, (kFrameW + 4) * 8);
    for (int colour = 1; colour <= kColourCount; ++colour) {
        const std::string name = base(id, colour);
        AnimationRecipe fly{name + "_fly", image, {}, 0.12, true, 1};
        for (int i = 0; i < kFlyFrames; ++i) {
            const std::string f = name + "_fly_" + std::to_string(i);
            sheet.add(f, frame(id, colour, {.flutter = std::sin(i * M_PI / 2)}));
            fly.frames.push_back(f);
        }
        AnimationRecipe turn{name + "_turn360", image, {}, 0.05, false, 1};
        for (int i = 1; i <= kTurnFrames; ++i) {
            const std::string f = name + "_turn360_" + std::to_string(i);
            sheet.add(f, frame(id, colour, {.roll = 2 * M_PI * i / kTurnFrames}));
            turn.frames.push_back(f);
        }
        AnimationRecipe dead{name + "_dead", image, {}, 0.12, false, 1};
        for (int i = 1; i <= kDeadFrames; ++i) {
            const std::string f = name + "_dead_" + std::to_string(i);
            const double k = static_cast<double>(i) / kDeadFrames;
            sheet.add(f, frame(id, colour, {.crumple = k, .angle = 0.5 * k, .seed = id * 10 + colour}));
            dead.frames.push_back(f);
        }
        art.addAnimation(fly);
        art.addAnimation(turn);
        art.addAnimation(dead);
    }
    sheet.build();
    sheet.write(out, "airplane sheets", true);
}

// The selection screen's picture: the airplane large, on a faint paper card shadow.
void makeBigPicture(Output& out, int id, int colour) {
    auto canvas = std::make_shared<Canvas>(240, 130);
    drawAirplane(canvas->cr(), id, airplaneColour(colour), 8, 12, 224, 100, {});
    paperGrain(*canvas, static_cast<std::uint64_t>(id * 100 + colour), 0.035);
    out.picture(base(id, colour) + ".png", canvas, "airplanes");
}

// An origami piece: a square sheet half folded, with the airplane it unlocks printed on it.
void makeOrigamiPiece(Output& out, int type, int airplaneId, Rgba paper) {
    auto canvas = std::make_shared<Canvas>(160, 160);
    cairo_t* cr = canvas->cr();
    const Polygon sheet{{80, 8}, {152, 80}, {80, 152}, {8, 80}};
    cairo_new_path(cr);
    polygonPath(cr, sheet);
    paperFill(cr, paper, 5, 2);
    facet(cr, {{80, 8}, {152, 80}, {80, 80}}, shade(paper, 0.25));
    facet(cr, {{8, 80}, {80, 152}, {80, 80}}, shade(paper, -0.15));
    crease(cr, {80, 8}, {80, 152}, withAlpha(shade(paper, -0.5), 0.6), 1.5);
    crease(cr, {8, 80}, {152, 80}, withAlpha(shade(paper, -0.5), 0.4), 1.2);
    // The folded-back flap at the bottom right.
    cairo_new_path(cr);
    polygonPath(cr, {{116, 116}, {152, 80}, {128, 128}});
    paperFill(cr, shade(paper, 0.4), 2, 1.2);
    drawAirplane(cr, airplaneId, shade(paper, -0.35), 34, 58, 92, 44, {});
    starPath(cr, 40, 40, 12, 5, 5);
    paperFill(cr, palette::yellow, 2, 1.2);
    paperGrain(*canvas, static_cast<std::uint64_t>(500 + type), 0.04);
    out.picture("ccb_origami_" + std::to_string(type) + ".png", canvas, "airplanes");
}

}  // namespace

void makeAirplanes(Output& out, LevelArt& art) {
    for (int id = 1; id <= kAirplaneCount; ++id) {
        makeSheet(out, art, id);
        for (int colour = 1; colour <= kColourCount; ++colour) makeBigPicture(out, id, colour);
    }
    makeOrigamiPiece(out, 1, 4, hex(0xF6A5C0));
    makeOrigamiPiece(out, 2, 5, hex(0x9FD8F5));
}

// Used by the world pictures (splash, touch help, shadow) to draw a plane in the same style.
void drawDart(cairo_t* cr, double x, double y, double w, double h, Rgba colour) {
    drawAirplane(cr, 1, colour, x, y, w, h, {});
}

}  // namespace content
