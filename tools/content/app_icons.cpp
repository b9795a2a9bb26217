/*
 * Draws one picture, a round badge with a dart over it, in fixed 256-unit coordinates and renders
 * it at whatever pixel size is asked for. Both public functions get it from icon(): one hands a
 * single canvas to the Output, the other saves a PNG per theme size. Every size is drawn afresh
 * from the shapes, not shrunk from a larger bitmap.
 */
#include "tools/content/app_icons.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/app_icon.h"
#include "tools/content/level_art.h"

namespace content {
namespace {

// The sizes desktops look for in the hicolor theme.
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

constexpr double kDesignSide = 256;  // the icon is drawn in these units, scaled to each size

void badge(cairo_t* cr) {
    cairo_new_path(cr);
    circlePath(cr, 128, 126, 116);
    paperGradientFill(cr, palette::skyTop, palette::skyBottom, 10, 242, 5, 2.5);
    // The logo's rays, turning out of the middle.
    cairo_save(cr);
    // This circle is 4 units smaller than the badge, so the 160-unit rays are cut off inside a
    // plain rim.
    cairo_new_path(cr);
    circlePath(cr, 128, 126, 112);
    cairo_clip(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6, spread = 0.13;
        facet(cr,
              {{128, 126},
               {128 + std::cos(a - spread) * 160, 126 + std::sin(a - spread) * 160},
               {128 + std::cos(a + spread) * 160, 126 + std::sin(a + spread) * 160}},
              withAlpha(palette::white, i % 2 ? 0.18 : 0.3));
    }
    cairo_restore(cr);
}

void dart(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 132, 132);
    // The dart's box is centred on the origin, so it turns about its own middle, which the
    // translate put at (132, 132).
    cairo_rotate(cr, -0.35);
    drawDart(cr, -96, -46, 192, 92, palette::yellow);
    cairo_restore(cr);
}

std::shared_ptr<Canvas> icon(int side) {
    auto canvas = std::make_shared<Canvas>(side, side);
    cairo_t* cr = canvas->cr();
    cairo_scale(cr, side / kDesignSide, side / kDesignSide);
    badge(cr);
    dart(cr);
    return canvas;
}

}  // namespace

void makeWindowIcon(Output& resources) {
    resources.picture(engine::kAppIconFile, icon(engine::kAppIconSide), "icons");
}

bool writeThemeIcons(const std::string& themeFolder, const std::string& name) {
    bool ok = true;
    for (const int side : kThemeSizes) {
        const std::filesystem::path folder =
            std::filesystem::path(themeFolder) / (std::to_string(side) + "x" + std::to_string(side)) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::filesystem::path file = folder / (name + ".png");
        // A failed size is reported and the loop goes on, so one bad folder does not cost the
        // other sizes.
        if (!icon(side)->savePng(file.string())) {
            std::fprintf(stderr, "zdcontent: cannot write %s\n", file.string().c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace content
