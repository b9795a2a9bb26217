/*
 * Sets fonts from files on a cairo context and draws text as outlined shapes. useFont() takes its
 * face from faceFor(), which opens a file on first use through the one shared FreeType library and
 * caches it. paperText() calls useFont() itself and leaves that font set on the context.
 */
#include "tools/content/text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace content {
namespace {

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            std::fprintf(stderr, "zdcontent: FreeType does not start\n");
            std::exit(1);
        }
        return l;
    }();
    return lib;
}

// The cache is keyed by the path's text, so equal strings at different addresses share a face. The
// map has no lock, so calls must not overlap.
cairo_font_face_t* faceFor(const char* file) {
    // Faces live for the whole run; cairo keeps its own reference to the FreeType face.
    static std::map<std::string, cairo_font_face_t*> faces;
    auto it = faces.find(file);
    if (it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library(), file, 0, &face) != 0) {
        std::fprintf(stderr, "zdcontent: cannot open font %s (run scripts/deps)\n", file);
        std::exit(1);
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    faces[file] = cairoFace;
    return cairoFace;
}

}  // namespace

void useFont(cairo_t* cr, const char* fontFile, double size) {
    cairo_set_font_face(cr, faceFor(fontFile));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting off, glyph shapes and advances are not snapped to the pixel grid.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void paperText(cairo_t* cr, const std::string& text, const char* fontFile, double size, double cx, double y, Rgba fill,
               Rgba outline, double outlineWidth) {
    useFont(cr, fontFile, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centres by advance width, not by visible ink: an advance of 120 at cx 200 starts at 140.
    const double x = cx - extents.x_advance / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The path is painted twice and filling consumes it, hence the copy, which must be destroyed
    // at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    // Shadow, outline, fill: a cut-out sticker.
    cairo_save(cr);
    cairo_translate(cr, size * 0.03, size * 0.06);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.1, 0.16, 0.3, 0.22);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    setColour(cr, outline);
    // A stroke straddles the edge and the fill then covers its inner half, so width 3 needs a 6
    // wide line.
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_stroke_preserve(cr);
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_path_destroy(path);
}

}  // namespace content
