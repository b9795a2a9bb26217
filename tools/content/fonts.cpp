// Bitmap fonts in the AngelCode text format, rendered with FreeType from Debian's font files:
// white glyphs (labels tint them) with the outline or drop shadow each font's role asks for,
// covering the printable ASCII and Latin-1 ranges so both languages' accents are there.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/content/level_art.h"
#include "tools/content/text.h"

namespace content {
namespace {

// The recipe for one font. Shadow offsets are in pixels, to the right and down, and a shadowAlpha
// of 0 turns the shadow off whatever the offsets are.
struct FontStyle {
    std::string stem;  // "arial_rounded" gives arial_rounded.fnt and arial_rounded.png
    const char* file;
    int pixelSize;
    double outline;  // pixels of dark outline, 0 for none
    int shadowX, shadowY;
    double shadowAlpha;
};

std::vector<char32_t> characterSet() {
    std::vector<char32_t> set;
    for (char32_t c = 32; c < 127; ++c) set.push_back(c);
    // Starts at 160 because 127 to 159 are control codes with nothing to draw.
    for (char32_t c = 160; c < 256; ++c) set.push_back(c);
    // Dashes, curly quotes, the bullet, the ellipsis and the euro sign, which lie outside Latin-1.
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) set.push_back(c);
    return set;
}

// A glyph's shape as one value per pixel, row by row. Reading outside it gives 0, so dilate() and
// the shadow can look past the edges without checks of their own.
struct Coverage {
    int w = 0, h = 0;
    std::vector<float> a;  // 0..1
    float at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.f : a[static_cast<std::size_t>(y * w + x)]; }
};

// The glyph's coverage grown by `radius` pixels, with a soft edge.
Coverage dilate(const Coverage& in, double radius) {
    // The result is no larger than the input, so growth past the border is lost; the caller has to
    // pad the shape first.
    Coverage out{in.w, in.h, std::vector<float>(in.a.size(), 0.f)};
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < in.h; ++y) {
        for (int x = 0; x < in.w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const double d = std::sqrt(double(dx * dx + dy * dy));
                    if (d > radius + 1) continue;
                    // Full strength up to `radius`, then a fade over one pixel. With a radius of
                    // 2.5, a pixel 2 away counts fully and one 3 away counts half.
                    const float fall = static_cast<float>(std::clamp(radius + 1 - d, 0.0, 1.0));
                    // Takes the strongest neighbour instead of a sum, so the value stays within 0
                    // to 1 however many covered pixels are near.
                    best = std::max(best, in.at(x + dx, y + dy) * fall);
                }
            }
            out.a[static_cast<std::size_t>(y * in.w + x)] = best;
        }
    }
    return out;
}

// One character with its place on the page and its metrics. A width of 0 means there is nothing to
// draw, as for the space, though the advance still counts.
struct Glyph {
    char32_t id;
    int pageX = 0, pageY = 0, w = 0, h = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    std::vector<std::uint32_t> pixels = {};  // premultiplied ARGB, w × h
};

// Lays a plain colour with alpha `a` over a premultiplied pixel and returns a premultiplied one.
// White at 0.5 over opaque black keeps alpha 1 and gets channels of 0.5, which is 0xFF808080.
std::uint32_t over(std::uint32_t dst, double r, double g, double b, double a) {
    const double da = (dst >> 24) / 255.0;
    const double dr = ((dst >> 16) & 0xFF) / 255.0, dg = ((dst >> 8) & 0xFF) / 255.0, db = (dst & 0xFF) / 255.0;
    const double oa = a + da * (1 - a);
    const double orr = r * a + dr * (1 - a), og = g * a + dg * (1 - a), ob = b * a + db * (1 - a);
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (byte(oa) << 24) | (byte(orr) << 16) | (byte(og) << 8) | byte(ob);
}

// Loads the character into the face's single glyph slot, pads its bitmap, and builds each pixel
// from shadow, outline and fill. The next load overwrites the slot, so all that is needed from it
// is copied here. If loading fails, the glyph comes back with no pixels and no advance.
Glyph renderGlyph(FT_Face face, char32_t id, const FontStyle& style, int base) {
    Glyph glyph{id};
    if (FT_Load_Char(face, id, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // FreeType counts advances in 64ths of a pixel. The outline is added so that neighbouring
    // outlines have room: 1600 / 64 + 2.5 rounds to 28.
    glyph.xAdvance = static_cast<int>(std::lround(slot->advance.x / 64.0 + style.outline));
    if (bm.width == 0 || bm.rows == 0) return glyph;
    // Room for the outline and its soft edge: an outline of 2.5 gives 3 + 1 = 4 pixels on every
    // side.
    const int pad = static_cast<int>(std::ceil(style.outline)) + 1;
    // A shadow to the right or down needs more room on that side only; an offset to the left or up
    // adds none.
    const int extraX = std::max(0, style.shadowX), extraY = std::max(0, style.shadowY);
    Coverage fill{static_cast<int>(bm.width) + 2 * pad + extraX, static_cast<int>(bm.rows) + 2 * pad + extraY, {}};
    fill.a.assign(static_cast<std::size_t>(fill.w * fill.h), 0.f);
    for (unsigned y = 0; y < bm.rows; ++y) {
        for (unsigned x = 0; x < bm.width; ++x) {
            // Rows in the bitmap are `pitch` bytes apart, which can be more than its width.
            const unsigned char v = bm.buffer[static_cast<std::ptrdiff_t>(y) * bm.pitch + x];
            fill.a[static_cast<std::size_t>((static_cast<int>(y) + pad) * fill.w + static_cast<int>(x) + pad)] = v / 255.f;
        }
    }
    const Coverage outline = style.outline > 0 ? dilate(fill, style.outline) : fill;
    glyph.w = fill.w;
    glyph.h = fill.h;
    // Takes the padding back out, so the letter sits where the font puts it. With a base of 40, a
    // bitmap top of 30 and a pad of 4, yOffset is 6 from the top of the line.
    glyph.xOffset = slot->bitmap_left - pad;
    glyph.yOffset = base - slot->bitmap_top - pad;
    glyph.pixels.assign(static_cast<std::size_t>(glyph.w * glyph.h), 0u);
    const Rgba ink = palette::ink;
    for (int y = 0; y < glyph.h; ++y) {
        for (int x = 0; x < glyph.w; ++x) {
            std::uint32_t p = 0;
            if (style.shadowAlpha > 0) {
                // Reading back by the offset moves the shape forward by it. The outlined shape is
                // used, so the shadow is cast by the letter and its outline together.
                const float s = outline.at(x - style.shadowX, y - style.shadowY);
                if (s > 0) p = over(p, 0.05, 0.08, 0.15, s * style.shadowAlpha);
            }
            if (style.outline > 0) {
                const float o = outline.at(x, y);
                if (o > 0) p = over(p, ink.r, ink.g, ink.b, o * 0.85);
            }
            const float f = fill.at(x, y);
            if (f > 0) p = over(p, 1, 1, 1, f);
            glyph.pixels[static_cast<std::size_t>(y * glyph.w + x)] = p;
        }
    }
    return glyph;
}

// Turns one font file into a texture page and its text description. The glyphs are rendered first,
// since the packing needs their sizes, and the text is written last, since it needs their places.
void makeFont(Output& out, const FontStyle& style) {
    // Set up on the first call and shared by the fonts that follow.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    FT_Face face = nullptr;
    if (FT_New_Face(library, style.file, 0, &face) != 0) {
        std::fprintf(stderr, "zdcontent: cannot open font %s (run scripts/deps)\n", style.file);
        std::exit(1);
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize));
    // These metrics are in 64ths of a pixel too, so the shift leaves whole pixels.
    const int base = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6) + static_cast<int>(std::ceil(style.outline));

    std::vector<Glyph> glyphs;
    for (char32_t c : characterSet()) {
        // Characters the font lacks are left out of the page and the text, but the space is kept
        // in any case.
        if (c != 32 && FT_Get_Char_Index(face, c) == 0) continue;
        glyphs.push_back(renderGlyph(face, c, style, base));
    }
    // Shelf packing in character order.
    const int pageW = style.pixelSize > 40 ? 1024 : 512;
    int x = 1, y = 1, rowH = 0;
    for (Glyph& g : glyphs) {
        // Keeps its place at 0, 0 and still gets a line in the text, which carries its advance.
        if (g.w == 0) continue;
        // On a 512 page, a glyph 30 wide at x = 490 would end at 521, so it opens a new shelf one
        // pixel below the tallest glyph of the last.
        if (x + g.w + 1 > pageW) {
            x = 1;
            y += rowH + 1;
            rowH = 0;
        }
        g.pageX = x;
        g.pageY = y;
        x += g.w + 1;
        rowH = std::max(rowH, g.h);
    }
    const int pageH = y + rowH + 1;
    auto page = std::make_shared<Canvas>(pageW, pageH);
    // Cairo wants a flush before its pixels are changed directly and a mark_dirty afterwards.
    cairo_surface_flush(page->surface());
    unsigned char* data = cairo_image_surface_get_data(page->surface());
    const int stride = cairo_image_surface_get_stride(page->surface());
    for (const Glyph& g : glyphs) {
        for (int gy = 0; gy < g.h; ++gy) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(g.pageY + gy) * stride);
            // A plain copy is enough, as the glyph pixels are already premultiplied and no two
            // glyphs overlap.
            for (int gx = 0; gx < g.w; ++gx) row[g.pageX + gx] = g.pixels[static_cast<std::size_t>(gy * g.w + gx)];
        }
    }
    cairo_surface_mark_dirty(page->surface());

    std::string fnt;
    char line[512];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=1,1\n",
                  face->family_name ? face->family_name : style.stem.c_str(), style.pixelSize);
    fnt += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight,
                  base, pageW, pageH);
    fnt += line;
    fnt += "page id=0 file=\"" + style.stem + ".png\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const Glyph& g : glyphs) {
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      static_cast<unsigned>(g.id), g.pageX, g.pageY, g.w, g.h, g.xOffset, g.yOffset, g.xAdvance);
        fnt += line;
    }
    std::vector<std::string> kerning;
    if (FT_HAS_KERNING(face)) {
        for (const Glyph& a : glyphs) {
            // Pairs are limited to ASCII, which keeps the double loop to at most 95 by 95
            // characters.
            if (a.id > 126) continue;
            for (const Glyph& b : glyphs) {
                if (b.id > 126) continue;
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.id), FT_Get_Char_Index(face, b.id), FT_KERNING_DEFAULT,
                                   &k) != 0)
                    continue;
                // Kerning under half a pixel rounds to 0 and is dropped: -20 / 64 gives 0, while
                // -40 / 64 gives -1.
                const int amount = static_cast<int>(std::lround(k.x / 64.0));
                if (amount == 0) continue;
                std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n", static_cast<unsigned>(a.id),
                              static_cast<unsigned>(b.id), amount);
                kerning.emplace_back(line);
            }
        }
    }
    // The count stands ahead of the pairs, which is why they are collected before any is written.
    if (!kerning.empty()) {
        fnt += "kerning count=" + std::to_string(kerning.size()) + "\n";
        for (const std::string& k : kerning) fnt += k;
    }
    // Has to wait until here, because the family name and the kerning are read from the face.
    FT_Done_Face(face);
    out.picture(style.stem + ".png", page, "font pages");
    out.text(style.stem + ".fnt", fnt);
}

}  // namespace

void makeFonts(Output& out) {
    // The columns after the file are pixel size, outline, shadow x, shadow y and shadow alpha.
    // Only the 52 pixel font is over 40 and gets the 1024 wide page.
    const FontStyle styles[] = {
        {"arial_rounded", fonts::rounded, 52, 2.5, 0, 0, 0},
        {"markerfelt24shadow", fonts::marker, 24, 0, 2, 2, 0.55},
        {"impact", fonts::condensed, 28, 1.5, 0, 1, 0.35},
        {"noteworth_normal_20", fonts::soft, 20, 0, 0, 0, 0},
        {"stone_sans_30_title", fonts::title, 30, 0, 0, 2, 0.4},
        {"missing-font", fonts::plain, 16, 0, 0, 0, 0},
    };
    for (const FontStyle& style : styles) makeFont(out, style);
}

}  // namespace content
