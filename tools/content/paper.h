#pragma once
// Drawing in the game's paper-and-origami style on cairo surfaces: flat paper colours, folded
// facets, soft cut-out shadows and thin crease outlines. Every picture of the game goes through
// these helpers so that they read as one family.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB.
Rgba hex(std::uint32_t rgb, double alpha = 1.0);
// amount > 0 mixes toward white, < 0 toward black.
Rgba shade(Rgba colour, double amount);
Rgba withAlpha(Rgba colour, double alpha);
Rgba mix(Rgba a, Rgba b, double t);

struct Pt {
    double x = 0, y = 0;
};
using Polygon = std::vector<Pt>;

// The palette shared by every picture.
namespace palette {
inline const Rgba ink = hex(0x2E3A59);         // outlines and dark glyphs
inline const Rgba cream = hex(0xFFF8E7);       // panel paper
inline const Rgba creamEdge = hex(0xE8D3AE);   // panel borders
inline const Rgba skyTop = hex(0x6EC3F2);
inline const Rgba skyBottom = hex(0xDDF3FF);
inline const Rgba blue = hex(0x3FA9F5);
inline const Rgba green = hex(0x67C23A);
inline const Rgba red = hex(0xEF5B50);
inline const Rgba yellow = hex(0xFFC93C);
inline const Rgba orange = hex(0xFF9A3D);
inline const Rgba purple = hex(0x9B6FD6);
inline const Rgba pink = hex(0xF78FB3);
inline const Rgba grey = hex(0xB8C2CC);
inline const Rgba white = hex(0xFFFFFF);
inline const Rgba coinGold = hex(0xFFCF3A);
}  // namespace palette

// An ARGB surface with its cairo context. Saved as PNG; cairo writes no time stamps, so the same
// drawing gives the same bytes.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws `source` with its top-left corner at (x, y), scaled by `scale`.
    void paint(const Canvas& source, double x, double y, double scale = 1.0, double alpha = 1.0);
    bool savePng(const std::string& path) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColour(cairo_t* cr, Rgba colour);
void polygonPath(cairo_t* cr, const Polygon& points);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

// The current path as a paper cut-out: a soft shadow below, the flat fill and a crease outline.
// The path is consumed.
void paperFill(cairo_t* cr, Rgba colour, double shadow = 3.0, double outline = 1.5);
// Same, filled with a vertical gradient from `top` to `bottom` between y0 and y1.
void paperGradientFill(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1, double shadow = 3.0,
                       double outline = 1.5);
// A fold: a triangle of the paper in a lighter or darker tone, no shadow.
void facet(cairo_t* cr, const Polygon& points, Rgba colour);
void crease(cairo_t* cr, Pt a, Pt b, Rgba colour, double width = 1.2);

// A sheet of paper with a folded corner (panels, cards).
void paperPanel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba paper, Rgba edge);
// A raised paper button: rounded body, darker lip at the bottom, light fold on the top half.
void paperButton(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba colour);
// A round raised paper button.
void paperRoundButton(cairo_t* cr, double cx, double cy, double radius, Rgba colour);

// Deterministic numbers for textures (paper grain, cloud puffs): a 48-bit LCG, fixed seeds.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : state_((seed ^ 0x5DEECE66DULL) & ((1ULL << 48) - 1)) {}
    double next();  // in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t state_;
};

// Light paper grain over the whole canvas, kept inside the alpha of what is already drawn.
void paperGrain(Canvas& canvas, std::uint64_t seed, double strength = 0.05);

}  // namespace content
