/*
 * Draws paper-like shapes with cairo. A Canvas owns a surface and its context, and the path
 * helpers add outlines to that context's current path. The fill functions copy the path, lay the
 * shadow, then fill and outline from the copy, and leave the path empty. The composite pieces
 * start with a new path, so anything the caller had pending is dropped. paperGrain works on the
 * finished pixels instead, so it only covers what was drawn before it.
 */
#include "tools/content/paper.h"

#include <algorithm>
#include <cmath>

namespace content {

Rgba hex(std::uint32_t rgb, double alpha) {
    // Each byte becomes a fraction of 255: 0xFF9A3D gives 255, 154 and 61, so about 1.0, 0.604 and
    // 0.239.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba shade(Rgba c, double amount) {
    // The sign picks the target and the size says how far to go. A channel of 0.5 becomes 0.675
    // with amount 0.35 and 0.35 with amount -0.3; zero changes nothing. Alpha is kept.
    const double target = amount > 0 ? 1.0 : 0.0;
    const double t = std::abs(amount);
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

Rgba withAlpha(Rgba c, double alpha) { return {c.r, c.g, c.b, alpha}; }

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The context is created from surface_, so surface_ has to stay declared before cr_ in the class:
// members are initialised in declaration order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::paint(const Canvas& source, double x, double y, double scale, double alpha) {
    cairo_surface_flush(source.surface_);
    cairo_save(cr_);
    // Translating before scaling keeps x and y in the target's units: at scale 0.5 an x of 100
    // still lands at 100, not 50.
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, source.surface_, 0, 0);
    // The filter belongs to the source pattern, so it can only be set once the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

bool Canvas::savePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void polygonPath(cairo_t* cr, const Polygon& points) {
    if (points.empty()) return;
    cairo_move_to(cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The corners may not overlap, so the radius is held to half the shorter side: 100 by 60 with
    // radius 40 is drawn with 30.
    r = std::min({r, w / 2, h / 2});
    const double pi = M_PI;
    // Without a new sub-path cairo would join the previous current point to the start of the first
    // arc with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // y grows downward, so minus a quarter turn puts the first tip at the top. Tips and
        // notches alternate: five points give ten corners, 36 degrees apart.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

namespace {

// Clears the current path when it draws, which is why callers hand in a copy and go on from that.
// A distance of 3 shifts the shape by 1.05 and 3 and strokes it 7.2, 4.8 and 2.4 wide; the
// overlapping passes make the middle darkest.
void softShadow(cairo_t* cr, cairo_path_t* path, double distance) {
    if (distance <= 0) return;
    // A few widening strokes of low alpha stand in for a blur.
    for (int i = 3; i >= 1; --i) {
        cairo_save(cr);
        cairo_translate(cr, distance * 0.35, distance);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, 0.10, 0.16, 0.30, 0.07);
        cairo_set_line_width(cr, distance * i * 0.8);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Fills with whatever source the caller has set, so the colour or gradient must be in place first.
// The outline is centred on the edge, so half its width lies outside the shape.
void fillAndOutline(cairo_t* cr, cairo_path_t* path, double outline, Rgba edge) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        setColour(cr, edge);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

}  // namespace

void paperFill(cairo_t* cr, Rgba colour, double shadow, double outline) {
    cairo_path_t* path = cairo_copy_path(cr);
    softShadow(cr, path, shadow);
    setColour(cr, colour);
    // The outline is a darker tone of the fill and fades with it, so a translucent cut-out gets no
    // heavy border.
    fillAndOutline(cr, path, outline, withAlpha(shade(colour, -0.45), 0.85 * colour.a));
    cairo_path_destroy(path);
}

void paperGradientFill(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1, double shadow, double outline) {
    cairo_path_t* path = cairo_copy_path(cr);
    softShadow(cr, path, shadow);
    // Only y varies, so the blend is vertical. Above y0 and below y1 the end colours simply
    // continue, as cairo pads gradients by default.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    fillAndOutline(cr, path, outline, withAlpha(shade(bottom, -0.45), 0.85));
    cairo_pattern_destroy(gradient);
    cairo_path_destroy(path);
}

void facet(cairo_t* cr, const Polygon& points, Rgba colour) {
    cairo_new_path(cr);
    polygonPath(cr, points);
    setColour(cr, colour);
    cairo_fill(cr);
}

void crease(cairo_t* cr, Pt a, Pt b, Rgba colour, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void paperPanel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba paper, Rgba edge) {
    // The fold is 16% of the shorter side: a panel of 392 by 200 loses a corner of 32 by 32.
    const double fold = std::min(w, h) * 0.16;
    cairo_new_path(cr);
    // Body without the top-right corner, which is folded over.
    cairo_move_to(cr, x + radius, y);
    cairo_line_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w, y + fold);
    cairo_line_to(cr, x + w, y + h - radius);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_line_to(cr, x + radius, y + h);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_line_to(cr, x, y + radius);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    softShadow(cr, path, std::max(2.0, h * 0.03));
    setColour(cr, paper);
    fillAndOutline(cr, path, 2.0, edge);
    cairo_path_destroy(path);
    // The folded corner shows the back of the paper.
    facet(cr, {{x + w - fold, y}, {x + w - fold, y + fold}, {x + w, y + fold}}, shade(edge, 0.35));
    crease(cr, {x + w - fold, y}, {x + w, y + fold}, edge, 1.5);
    // Faint ruled fibres.
    for (double ly = y + h * 0.22; ly < y + h - radius; ly += h * 0.2) {
        // For a height of 200 and a radius of 20 the lines fall 44, 84, 124 and 164 below the top;
        // the next, at 204, is past the limit of 180.
        crease(cr, {x + w * 0.06, ly}, {x + w * 0.94, ly}, withAlpha(edge, 0.18), 1.0);
    }
}

void paperButton(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba colour) {
    // The body and the darker copy under it are both shorter than h by the lip, so together they
    // fill exactly h. A height of 60 gives a lip of 6 and two shapes 54 tall.
    const double lip = std::max(2.0, h * 0.1);
    cairo_new_path(cr);
    roundedRectPath(cr, x, y + lip, w, h - lip, radius);
    paperFill(cr, shade(colour, -0.3), std::max(1.5, h * 0.04), 1.5);
    cairo_new_path(cr);
    roundedRectPath(cr, x, y, w, h - lip, radius);
    paperFill(cr, colour, 0, 1.5);
    // Upper fold catches the light.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, x, y, w, h - lip, radius);
    // The light fold has square corners, so it is clipped to the rounded body. The save and
    // restore around it keep the clip from affecting later drawing.
    cairo_clip(cr);
    facet(cr, {{x, y}, {x + w, y}, {x + w, y + (h - lip) * 0.32}, {x, y + (h - lip) * 0.5}},
          withAlpha(palette::white, 0.22));
    cairo_restore(cr);
}

void paperRoundButton(cairo_t* cr, double cx, double cy, double radius, Rgba colour) {
    // Both circles shrink by half the lip and move apart by as much, so the pair still spans the
    // full radius: 56 gives a lip of 7.84 and circles of 52.08 shifted 3.92 up and down.
    const double lip = std::max(2.0, radius * 0.14);
    cairo_new_path(cr);
    circlePath(cr, cx, cy + lip * 0.5, radius - lip * 0.5);
    paperFill(cr, shade(colour, -0.3), std::max(1.5, radius * 0.06), 1.5);
    cairo_new_path(cr);
    circlePath(cr, cx, cy - lip * 0.5, radius - lip * 0.5);
    paperFill(cr, colour, 0, 1.5);
    cairo_save(cr);
    cairo_new_path(cr);
    circlePath(cr, cx, cy - lip * 0.5, radius - lip * 0.5);
    cairo_clip(cr);
    facet(cr, {{cx - radius, cy - radius}, {cx + radius, cy - radius}, {cx + radius, cy - radius * 0.45},
               {cx - radius, cy + radius * 0.05}},
          withAlpha(palette::white, 0.22));
    cairo_restore(cr);
}

double Lcg::next() {
    // The product may overflow 64 bits without harm, because the mask keeps only the low 48. The
    // result uses the top 32 of those, divided by 2^32, so it never reaches 1.
    state_ = (state_ * 0x5DEECE66DULL + 0xB) & ((1ULL << 48) - 1);
    return static_cast<double>(state_ >> 16) / 4294967296.0;
}

void paperGrain(Canvas& canvas, std::uint64_t seed, double strength) {
    cairo_surface_t* s = canvas.surface();
    // The pixels are edited directly, so cairo must finish its pending drawing first and be told
    // of the change by the mark_dirty call at the end.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    Lcg random(seed);
    for (int y = 0; y < canvas.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t p = row[x];
            const int a = static_cast<int>(p >> 24);
            // Clear pixels use up no random number, so the grain depends on the shape drawn as
            // well as on the seed.
            if (a == 0) continue;
            // Premultiplied channels: keep each at or below alpha.
            const double n = (random.next() - 0.5) * 2 * strength;
            auto channel = [&](int shift) {
                int c = static_cast<int>((p >> shift) & 0xFF);
                c = static_cast<int>(std::lround(c + n * a));
                return static_cast<std::uint32_t>(std::clamp(c, 0, a)) << shift;
            };
            // One offset serves all three channels, so the grain changes brightness rather than
            // hue. With strength 0.03 an opaque pixel moves by at most 8 levels.
            row[x] = (p & 0xFF000000u) | channel(16) | channel(8) | channel(0);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace content
