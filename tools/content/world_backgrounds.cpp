// The flight's scenery: the sky walls behind everything, paper clouds, three rows of paper hills,
// the ground strip and the grass in front, all tiling seamlessly left to right; plus the splash
// picture and the stand-in for a missing picture.

#include <cmath>

#include "tools/content/text.h"
#include "tools/content/world.h"

namespace content {
namespace {

// Paints the sky, clouds, hills, ground and grass, packs the moving layers into sheets, and makes
// the splash and missing pictures. Strips join without a seam in two ways: lines are built from
// whole waves or steps per strip width, and trees, clouds and grass are drawn three times, one
// strip width apart, so a part cut off at one side returns at the other. Random shapes come from
// fixed seeds. makeWorld is the way in: it runs makeBackgrounds, then makeObjects, and adds the
// two single pictures.
constexpr int kStripWidth = 512;  // every scrolling strip repeats after this many pixels

// A periodic hill line: sums of sines that repeat exactly over the strip width.
double ridge(double x, double base, std::initializer_list<std::pair<int, double>> waves, double phase) {
    // The sum of the amplitudes bounds the line around the base. The far hills have base 150 and
    // amplitudes 22, 14 and 6, so their ridge stays between 108 and 192, inside the strip of 210.
    double y = base;
    int i = 0;
    for (const auto& [cycles, amplitude] : waves) {
        // The cycle counts must be whole numbers: only then does each wave have the same value at
        // x = 0 and at x = 512. The phase is multiplied by the wave's place in the list, so the
        // waves do not all start alike.
        y += amplitude * std::sin(2 * M_PI * cycles * x / kStripWidth + phase * (i + 1));
        ++i;
    }
    return y;
}

// A hill strip: `heightAt(x)` is the height of the ridge above the strip's bottom edge.
template <typename Ridge>
std::shared_ptr<Canvas> hills(int height, Rgba top, Rgba bottom, Ridge heightAt, std::uint64_t seed) {
    auto canvas = std::make_shared<Canvas>(kStripWidth, height);
    cairo_t* cr = canvas->cr();
    auto path = [&](double drop) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, height);
        // The step of 4 divides 512 exactly, so the last point falls on the right edge at the same
        // height as the first. heightAt is called again for the two edge lines below and must
        // return the same value for the same x.
        for (int x = 0; x <= kStripWidth; x += 4) cairo_line_to(cr, x, height - heightAt(x) + drop);
        cairo_line_to(cr, kStripWidth, height);
        cairo_close_path(cr);
    };
    path(0);
    // The gradient spans the whole strip, not just the hill. With a ridge 150 high in a strip of
    // 210, the hilltop lies at y 60 and is already about 29 percent of the way to the bottom
    // colour.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    // The cut edge of the paper: a lighter lip along the ridge and a darker crease just below.
    cairo_new_path(cr);
    for (int x = 0; x <= kStripWidth; x += 4) {
        const double y = height - heightAt(x);
        if (x == 0) {
            cairo_move_to(cr, x, y + 1.5);
        } else {
            // Half the line's width of 3 is added to y, so the lip covers the first 3 pixels under
            // the ridge instead of sticking out above the paper.
            cairo_line_to(cr, x, y + 1.5);
        }
    }
    setColour(cr, withAlpha(shade(top, 0.35), 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    for (int x = 0; x <= kStripWidth; x += 4) {
        const double y = height - heightAt(x);
        if (x == 0) {
            cairo_move_to(cr, x, y + 6);
        } else {
            cairo_line_to(cr, x, y + 6);
        }
    }
    setColour(cr, withAlpha(shade(top, -0.25), 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The grain is laid over fill and edge lines together. Whatever a caller draws on the returned
    // strip, such as the trees of the middle hills, lies on top of it.
    paperGrain(*canvas, seed, 0.018);
    return canvas;
}

// A paper fir tree standing on the ridge at x, drawn at x - strip and x + strip as well so that
// the strip still tiles.
void tree(cairo_t* cr, double x, double groundY, double size, Rgba colour) {
    for (double dx : {-double(kStripWidth), 0.0, double(kStripWidth)}) {
        const double cx = x + dx;
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - size * 0.07, groundY - size * 0.25, size * 0.14, size * 0.3);
        setColour(cr, hex(0x8D6E4F));
        cairo_fill(cr);
        for (int tier = 0; tier < 2; ++tier) {
            // The lower tier starts 0.2 of the size above the ground and is wider; the upper
            // starts at 0.55 and is narrower. Each is 0.55 high, so the tree ends at 1.1 times its
            // size: about 37 pixels for a size of 34.
            const double base = groundY - size * (0.2 + tier * 0.35);
            const double half = size * (0.38 - tier * 0.1);
            const Polygon tri{{cx - half, base}, {cx + half, base}, {cx, base - size * 0.55}};
            cairo_new_path(cr);
            polygonPath(cr, tri);
            paperFill(cr, colour, 1.5, 1.0);
            // The right half of each tier is darkened from the centre line outwards, which gives
            // the tree its fold.
            facet(cr, {{cx, base}, {cx + half, base}, {cx, base - size * 0.55}}, withAlpha(shade(colour, -0.35), 0.5));
        }
    }
}

// A flat-bottomed paper cloud made of puffs.
void cloud(cairo_t* cr, double cx, double baseY, double width, double alpha, std::uint64_t seed) {
    Lcg random(seed);
    for (double dx : {-double(kStripWidth), 0.0, double(kStripWidth)}) {
        const double x0 = cx + dx - width / 2;
        cairo_new_path(cr);
        const int puffs = 4;
        for (int i = 0; i < puffs; ++i) {
            const double t = (i + 0.5) / puffs;
            // The sine makes the inner two puffs larger than the outer two. For a width of 100 the
            // radii are about 20, 25, 25 and 20 before the random change of up to 15 percent
            // either way.
            const double r = width * (0.16 + 0.10 * std::sin(t * M_PI)) * random.range(0.85, 1.15);
            circlePath(cr, x0 + t * width, baseY - r * 0.7, r);
        }
        cairo_rectangle(cr, x0 + width * 0.06, baseY - width * 0.12, width * 0.88, width * 0.12);
        // cairo_fill clears the current path, so the outline is copied first and used again as the
        // clip for the shaded fold. The copy belongs to this function and is freed at the end of
        // each turn.
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColour(cr, withAlpha(hex(0xFFFFFF), alpha));
        cairo_fill(cr);
        // Shaded lower fold.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_clip(cr);
        cairo_new_path(cr);
        // The band is wider and taller than the cloud on purpose; the clip cuts it to the outline,
        // so only the part from 0.09 of the width above the base downwards gets the shade.
        // cairo_restore then lifts the clip.
        cairo_rectangle(cr, x0 - 10, baseY - width * 0.09, width + 20, width);
        setColour(cr, withAlpha(hex(0xCFE3F5), alpha));
        cairo_fill(cr);
        cairo_restore(cr);
        // Without this the second and third copies would draw new radii, and the two halves of a
        // cloud crossing the seam would not match.
        random = Lcg(seed);  // the same puffs for each copy
        cairo_path_destroy(path);
    }
}

std::shared_ptr<Canvas> cloudStrip(int height, double alpha, double scale, std::uint64_t seed) {
    auto canvas = std::make_shared<Canvas>(kStripWidth, height);
    Lcg random(seed);
    const int count = 3;
    for (int i = 0; i < count; ++i) {
        // The strip is cut into three equal slots with one cloud starting point in each, which
        // spreads the clouds out. The first falls between about 17 and 119, the second between
        // about 188 and 290.
        const double x = (i + random.range(0.1, 0.7)) * kStripWidth / count;
        const double y = random.range(height * 0.45, height * 0.95);
        // Multiplying the seed by 13 keeps the clouds' own seeds apart: strip 21 uses 273 to 275
        // and strip 22 uses 286 to 288. A count above 13 would make neighbouring strips share
        // seeds.
        cloud(canvas->cr(), x, y, random.range(90, 140) * scale, alpha, seed * 13 + static_cast<std::uint64_t>(i));
    }
    return canvas;
}

std::shared_ptr<Canvas> skyWall(bool turbo) {
    auto canvas = std::make_shared<Canvas>(480, 640);
    cairo_t* cr = canvas->cr();
    const Rgba top = turbo ? hex(0xFF7A59) : hex(0x5DB8EE);
    const Rgba middle = turbo ? hex(0xFFB36B) : hex(0x9ED8F7);
    const Rgba bottom = turbo ? hex(0xFFE7A0) : hex(0xE4F6FF);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 640);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    // The sun: a folded paper disc with paper rays.
    const double sx = 380, sy = 330, r = 34;
    // Twelve rays stand 30 degrees apart. Each starts 6 pixels outside the disc, at radius 40, and
    // comes to a point at radius 58.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        const Polygon ray{{sx + std::cos(a - 0.12) * (r + 6), sy + std::sin(a - 0.12) * (r + 6)},
                          {sx + std::cos(a) * (r + 24), sy + std::sin(a) * (r + 24)},
                          {sx + std::cos(a + 0.12) * (r + 6), sy + std::sin(a + 0.12) * (r + 6)}};
        facet(cr, ray, withAlpha(turbo ? hex(0xFFF3C4) : hex(0xFFE58A), 0.8));
    }
    cairo_new_path(cr);
    circlePath(cr, sx, sy, r);
    paperFill(cr, turbo ? hex(0xFFF0B0) : hex(0xFFD54F), 2, 1.5);
    facet(cr, {{sx - r, sy}, {sx + r, sy}, {sx, sy + r}}, withAlpha(hex(0xFF9800), 0.18));
    if (turbo) {
        // Wind streaks: the sky rushes past.
        Lcg random(77);
        for (int i = 0; i < 26; ++i) {
            const double y = random.range(20, 560), x = random.range(-40, 440), len = random.range(60, 160);
            crease(cr, {x, y}, {x + len, y}, withAlpha(palette::white, random.range(0.25, 0.55)), random.range(2, 4));
        }
    } else {
        // Far paper mountains on the horizon, pale with distance.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 640);
        const Polygon peaks{{0, 520}, {60, 470}, {120, 505}, {200, 440}, {270, 500}, {330, 460}, {400, 510}, {480, 470}};
        for (Pt p : peaks) cairo_line_to(cr, p.x, p.y);
        cairo_line_to(cr, 480, 640);
        cairo_close_path(cr);
        setColour(cr, hex(0xBFE0F2));
        cairo_fill(cr);
        // The odd entries are the summits. Each shaded face runs from a summit to the dip on its
        // right and down to the bottom edge. The condition leaves out the last entry, which has no
        // right neighbour to read.
        for (std::size_t i = 1; i + 1 < peaks.size(); i += 2) {
            facet(cr, {peaks[i], peaks[i + 1], {peaks[i].x, 640}}, withAlpha(hex(0x9CCBE6), 0.55));
        }
        // Little paper birds far away.
        for (Pt b : std::initializer_list<Pt>{{90, 210}, {112, 222}, {250, 150}, {150, 300}}) {
            cairo_new_path(cr);
            cairo_move_to(cr, b.x - 7, b.y - 3);
            cairo_line_to(cr, b.x, b.y + 1);
            cairo_line_to(cr, b.x + 7, b.y - 3);
            setColour(cr, withAlpha(palette::ink, 0.45));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
    paperGrain(*canvas, turbo ? 9 : 8, 0.01);
    return canvas;
}

}  // namespace

void makeBackgrounds(Output& out, LevelArt& art) {
    // Each sheet is handled in the same order: its pictures are added, then it is built, then
    // written. The two walls of 480 take 960 of this sheet's width of 968.
    Atlas& walls = art.addSheet("zd_bg_walls.png", 968);
    walls.add("bg_walls_game", skyWall(false));
    walls.add("bg_walls_game_turbo", skyWall(true));
    walls.build();
    walls.write(out, "scenery", true);

    Atlas& clouds = art.addSheet("zd_bg_clouds.png", kStripWidth + 4);
    clouds.add("bg_clouds_far_a", cloudStrip(170, 0.75, 0.7, 21));
    clouds.add("bg_clouds_far_b", cloudStrip(170, 0.75, 0.7, 22));
    clouds.add("bg_clouds_near_a", cloudStrip(160, 0.95, 1.0, 23));
    clouds.add("bg_clouds_near_b", cloudStrip(160, 0.95, 1.0, 24));
    clouds.build();
    clouds.write(out, "scenery", true);

    Atlas& hillSheet = art.addSheet("zd_bg_hills.png", kStripWidth + 4);
    hillSheet.add("bg_hills_far", hills(
                                      210, hex(0x9FD3B5), hex(0xB9E2C8),
                                      [](double x) { return ridge(x, 150, {{1, 22}, {2, 14}, {5, 6}}, 0.7); }, 31));
    {
        auto mid = hills(170, hex(0x86C96A), hex(0x9DD67F),
                         [](double x) { return ridge(x, 110, {{1, 18}, {3, 12}, {4, 5}}, 1.9); }, 32);
        for (double x : {60.0, 84.0, 300.0, 410.0, 432.0}) {
            // The waves, base and phase repeat those given to hills just above and must be changed
            // together with them, or the trees will float or sink. The extra 6 sets each foot a
            // little below the ridge so that no gap shows on a slope.
            tree(mid->cr(), x, 170 - ridge(x, 110, {{1, 18}, {3, 12}, {4, 5}}, 1.9) + 6, 34, hex(0x4F9E46));
        }
        hillSheet.add("bg_hills_mid", mid);
    }
    hillSheet.add("bg_hills_near",
                  hills(130, hex(0x62B552), hex(0x7CC766),
                        [](double x) { return ridge(x, 78, {{1, 14}, {2, 9}, {6, 3}}, 3.1); }, 33));
    {
        // The ground: a strip of turf with a zigzag grass edge and a paper soil band below.
        auto ground = std::make_shared<Canvas>(kStripWidth, 56);
        cairo_t* cr = ground->cr();
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 24, kStripWidth, 32);
        setColour(cr, hex(0xC89B6D));
        cairo_fill(cr);
        // The strip holds exactly 16 of these triangles, so the pattern meets itself at the seam.
        for (int x = 0; x < kStripWidth; x += 32) {
            facet(cr, {{double(x), 56}, {x + 16.0, 40}, {x + 32.0, 56}}, withAlpha(hex(0xA87B50), 0.5));
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 34);
        // The zigzag swings between y 34 and 27. The strip has 64 steps of 8, an even number, so
        // it ends at 34 as it began. The soil starts at 24, above the highest notch, so no gap
        // opens between turf and soil.
        for (int x = 0; x <= kStripWidth; x += 8) cairo_line_to(cr, x, (x / 8) % 2 == 0 ? 34 : 27);
        cairo_line_to(cr, kStripWidth, 8);
        cairo_line_to(cr, 0, 8);
        cairo_close_path(cr);
        setColour(cr, hex(0x4FA53F));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 8, kStripWidth, 4);
        setColour(cr, hex(0x7ACB62));
        cairo_fill(cr);
        paperGrain(*ground, 34, 0.025);
        hillSheet.add("bg_ground", ground);
    }
    hillSheet.build();
    hillSheet.write(out, "scenery", true);
}

std::shared_ptr<Canvas> frontGrass() {
    auto canvas = std::make_shared<Canvas>(kStripWidth, 44);
    cairo_t* cr = canvas->cr();
    Lcg random(41);
    for (int i = 0; i < 9; ++i) {
        // Place, height and colour are drawn once for each clump, before the loop over the three
        // copies, so the copies match without resetting the generator as cloud has to.
        const double x = (i + random.range(0.1, 0.9)) * kStripWidth / 9;
        const double h = random.range(18, 34);
        const Rgba colour = mix(hex(0x3F9A36), hex(0x5DBB4A), random.next());
        for (double dx : {-double(kStripWidth), 0.0, double(kStripWidth)}) {
            for (int blade = -2; blade <= 2; ++blade) {
                const double bx = x + dx + blade * 4;
                // The five blades fan out: each step from the middle moves the foot by 4 and the
                // tip by 3 more, and makes the blade 5 shorter. With a height of 30 they stand 20,
                // 25, 30, 25 and 20 high.
                const Polygon p{{bx - 3, 44}, {bx + blade * 3.0, 44 - h + std::abs(blade) * 5}, {bx + 3, 44}};
                cairo_new_path(cr);
                polygonPath(cr, p);
                paperFill(cr, colour, 1, 0.8);
            }
        }
        // True for clumps 1, 4 and 7, so three flowers grow on the strip. By the parity test
        // below, they are pink, yellow and pink.
        if (i % 3 == 1) {
            // A paper flower among the blades.
            const double fx = x + 8, fy = 44 - h + 4;
            for (double dx : {-double(kStripWidth), 0.0, double(kStripWidth)}) {
                starPath(cr, fx + dx, fy, 6, 3, 5);
                paperFill(cr, i % 2 ? palette::pink : palette::yellow, 1, 0.8);
            }
        }
    }
    return canvas;
}

std::shared_ptr<Canvas> splashPicture() {
    auto canvas = std::make_shared<Canvas>(480, 320);
    cairo_t* cr = canvas->cr();
    // The wall is shifted up by 300, so the splash shows its rows 300 to 620. This brings the sun,
    // at y 330 on the wall, to y 30.
    canvas->paint(*skyWall(false), 0, -300);
    auto far = hills(210, hex(0x9FD3B5), hex(0xB9E2C8),
                     [](double x) { return ridge(x, 120, {{1, 22}, {2, 14}, {5, 6}}, 0.7); }, 51);
    auto near = hills(130, hex(0x62B552), hex(0x7CC766),
                      [](double x) { return ridge(x, 70, {{1, 14}, {2, 9}, {6, 3}}, 3.1); }, 52);
    for (double x : {-20.0, -20.0 + kStripWidth}) canvas->paint(*far, x, 320 - 210);
    // The near hills start at -60 and end at 452, short of the picture's width of 480; the second
    // copy fills the rest. They also hang 10 pixels below the bottom edge.
    for (double x : {-60.0, -60.0 + kStripWidth}) canvas->paint(*near, x, 320 - 130 + 10);
    cloud(cr, 90, 110, 120, 0.95, 61);
    cloud(cr, 400, 70, 90, 0.9, 62);
    // The hero: a big dart climbing with a dashed flight trail.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 250);
    cairo_curve_to(cr, 120, 260, 200, 200, 280, 170);
    cairo_set_dash(cr, std::initializer_list<double>{10, 8}.begin(), 2, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 330, 150);
    cairo_rotate(cr, -0.3);
    // The dart's box is centred on the origin, so the rotation turns it about its own middle,
    // which the translation has put at (330, 150). The negative angle turns it upwards.
    drawDart(cr, -70, -35, 140, 70, hex(0x5DC85B));
    cairo_restore(cr);
    paperText(cr, "Zandrel", fonts::rounded, 64, 240, 92, palette::white, palette::blue, 4);
    paperText(cr, "paper flight", fonts::soft, 20, 240, 122, palette::ink, palette::white, 2.5);
    return canvas;
}

std::shared_ptr<Canvas> missingPicture() {
    auto canvas = std::make_shared<Canvas>(64, 64);
    cairo_t* cr = canvas->cr();
    cairo_new_path(cr);
    roundedRectPath(cr, 3, 3, 58, 58, 6);
    paperFill(cr, palette::white, 2, 1.5);
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRectPath(cr, 3, 3, 58, 58, 6);
    cairo_clip(cr);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if ((x + y) % 2 != 0) continue;
            // The squares gather in one path and are filled together after the loops. No
            // cairo_new_path is needed before them, because cairo_clip has already cleared the
            // path. The clip keeps the squares within the card's rounded corners.
            cairo_rectangle(cr, x * 8, y * 8, 8, 8);
        }
    }
    cairo_set_source_rgba(cr, 0.93, 0.25, 0.75, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    paperText(cr, "?", fonts::rounded, 40, 32, 46, palette::white, palette::ink, 2.5);
    return canvas;
}

void makeWorld(Output& out, LevelArt& art) {
    // The grass in front is drawn by this file's frontGrass, but makeObjects puts it on a sheet.
    // The two pictures below go out as files of their own and belong to no sheet.
    makeBackgrounds(out, art);
    makeObjects(out, art);
    out.picture("Splash.png", splashPicture(), "screens");
    out.picture("missing-texture.png", missingPicture(), "screens");
}

}  // namespace content
