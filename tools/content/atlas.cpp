/*
 * Packs named pictures into rows on one sheet of fixed width, and hands the sheet to the output
 * together with, on request, a property list of where each picture lies. Added pictures are only
 * queued until build() runs: it first places them all, then creates the sheet at the height that
 * came out and copies the pixels in. Lookups and writing read the rectangles and the sheet that
 * build() leaves behind, so it has to run before them. A picture too wide for the sheet, or a name
 * that was not packed, ends the program with a message.
 */
#include "tools/content/atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/content/plist_writer.h"

namespace content {
namespace {

constexpr int kGap = 2;  // pixels of repeated edge on every side of a picture

// Writes straight into the pixel memory without bounds checks, so the caller must have left kGap
// pixels free on every side of `r`.
void extrudeEdges(Canvas& sheet, const AtlasRect& r) {
    cairo_surface_t* s = sheet.surface();
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto px = [&](int x, int y) -> std::uint32_t& {
        // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    };
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int g = 1; g <= kGap; ++g) {
            px(r.x - g, y) = px(r.x, y);
            px(r.x + r.w - 1 + g, y) = px(r.x + r.w - 1, y);
        }
    }
    // Runs after the side columns and spans them as well, which fills the corners: (r.x - 2, r.y -
    // 2) copies (r.x - 2, r.y), itself a copy of (r.x, r.y).
    for (int g = 1; g <= kGap; ++g) {
        for (int x = r.x - kGap; x < r.x + r.w + kGap; ++x) {
            px(x, r.y - g) = px(x, r.y);
            px(x, r.y + r.h - 1 + g) = px(x, r.y + r.h - 1);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace

Atlas::Atlas(std::string imageName, int width) : imageName_(std::move(imageName)), width_(width) {}

void Atlas::add(const std::string& name, std::shared_ptr<Canvas> picture) {
    pictures_.emplace_back(name, std::move(picture));
}

void Atlas::build() {
    int x = 0, y = 0, rowHeight = 0;
    for (const auto& [name, picture] : pictures_) {
        const int w = picture->width() + 2 * kGap, h = picture->height() + 2 * kGap;
        if (w > width_) {
            std::fprintf(stderr, "zdcontent: %s is wider than the sheet %s\n", name.c_str(), imageName_.c_str());
            std::exit(1);
        }
        // On a sheet 512 wide, two pictures of 300 take 304 each with their gaps; 608 does not
        // fit, so the second opens a new row below the tallest picture of the first.
        if (x + w > width_) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        rects_[name] = {x + kGap, y + kGap, picture->width(), picture->height()};
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = y + rowHeight;
    // At least one pixel high, so an atlas with no pictures still gets a sheet.
    sheet_ = std::make_shared<Canvas>(width_, std::max(height, 1));
    for (const auto& [name, picture] : pictures_) {
        const AtlasRect& r = rects_[name];
        cairo_t* cr = sheet_->cr();
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_surface_flush(picture->surface());
        cairo_set_source_surface(cr, picture->surface(), r.x, r.y);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_fill(cr);
        cairo_restore(cr);
        extrudeEdges(*sheet_, r);
    }
}

const AtlasRect& Atlas::rect(const std::string& name) const {
    auto it = rects_.find(name);
    if (it == rects_.end()) {
        std::fprintf(stderr, "zdcontent: no picture %s in sheet %s\n", name.c_str(), imageName_.c_str());
        std::exit(1);
    }
    return it->second;
}

void Atlas::write(Output& out, const std::string& group, bool withPlist) const {
    out.picture(imageName_, sheet_, group);
    if (!withPlist) return;
    PlistWriter plist;
    plist.key("frames").beginDict();
    for (const auto& [name, picture] : pictures_) {
        const AtlasRect& r = rects_.at(name);
        plist.key(name).beginDict();
        plist.entry("frame", rectText(r.x, r.y, r.w, r.h));
        plist.entry("offset", pointText(0, 0));
        plist.entryBool("rotated", false);
        plist.entry("sourceSize", pointText(r.w, r.h));
        plist.endDict();
    }
    plist.endDict();
    plist.key("metadata").beginDict();
    plist.entryInt("format", 2);
    plist.entry("size", pointText(sheet_->width(), sheet_->height()));
    plist.entry("textureFileName", imageName_);
    plist.endDict();
    const std::string stem = imageName_.substr(0, imageName_.rfind('.'));
    out.text(stem + ".plist", plist.finish());
}

}  // namespace content
