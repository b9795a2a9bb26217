// A contact sheet of everything the generator drew: a mock flight frame built from the level's
// sheets and the HUD pictures, then every picture in its group, scaled into labelled cells.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/content/level_art.h"
#include "tools/content/text.h"

namespace content {
namespace {

// The first match wins, and nullptr means the name is not there. The result points into the list
// that pictures() hands out, so it must not be kept past a change to that list.
const Output::Shown* find(const Output& out, const std::string& name) {
    for (const auto& p : out.pictures()) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Draws picture `name` of a level sheet centred at (cx, cy) of a y-down canvas.
void stamp(cairo_t* cr, const Output& out, const LevelArt& art, const std::string& name, double cx, double cy,
           double scale = 1) {
    const Atlas& sheet = art.sheetHolding(name);
    const AtlasRect& r = sheet.rect(name);
    const Output::Shown* image = find(out, sheet.imageName());
    if (!image) return;
    cairo_save(cr);
    cairo_translate(cr, cx - r.w * scale / 2, cy - r.h * scale / 2);
    cairo_scale(cr, scale, scale);
    // The clip is set in the picture's own coordinates, and the sheet is then shifted back by the
    // rect's origin so that only this picture shows. With r.x = 100, r.w = 40, scale 1 and cx =
    // 240, the sheet starts at x = 120 and its pixels 100 to 140 land on 220 to 260.
    cairo_rectangle(cr, 0, 0, r.w, r.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image->canvas->surface(), -r.x, -r.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Unlike stamp(), this draws a picture that has a canvas to itself, so no clip is needed. A name
// that is not found is skipped without a message.
void picture(cairo_t* cr, const Output& out, const std::string& name, double cx, double cy, double scale) {
    const Output::Shown* p = find(out, name);
    if (!p) return;
    cairo_save(cr);
    cairo_translate(cr, cx - p->canvas->width() * scale / 2, cy - p->canvas->height() * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, p->canvas->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A 480 by 320 frame as the flight shows it: y up in the world, so screen y = 320 - world y.
std::shared_ptr<Canvas> mockFrame(const Output& out, const LevelArt& art) {
    auto frame = std::make_shared<Canvas>(480, 320);
    cairo_t* cr = frame->cr();
    auto at = [&](const std::string& name, double x, double worldY, double scale = 1) {
        stamp(cr, out, art, name, x, 320 - worldY, scale);
    };
    // Later stamps cover earlier ones, so the order runs from the far background to the front
    // grass. World y 320 becomes screen y 0: the walls are centred on the top edge and only their
    // lower half falls inside the frame.
    at("bg_walls_game", 240, 320);
    for (int i = 0; i < 2; ++i) at(i ? "bg_clouds_far_b" : "bg_clouds_far_a", 80 + i * 512, 345);
    for (int i = 0; i < 2; ++i) at(i ? "bg_clouds_near_b" : "bg_clouds_near_a", 300 - i * 512, 285);
    // The hill and ground rows are laid 512 apart on both sides of the frame; here the centres are
    // -392, 120 and 632.
    for (int i = -1; i < 2; ++i) at("bg_hills_far", 120 + i * 512, 145);
    for (int i = -1; i < 2; ++i) at("bg_hills_mid", 330 + i * 512, 113);
    for (int i = -1; i < 2; ++i) at("bg_hills_near", 40 + i * 512, 83);
    for (int i = -1; i < 2; ++i) at("bg_ground", 200 + i * 512, 28);
    // The remainder keeps the number within 0 to 7. This row shows 0, 2, 4, 6, 0 and the next one
    // 0, 3, 6, 1, 4, so neighbouring coins differ.
    for (int i = 0; i < 5; ++i) at("coin_" + std::to_string(i * 2 % 8), 200 + i * 22, 90);
    for (int i = 0; i < 5; ++i) at("coin_" + std::to_string((i * 3) % 8), 200 + i * 22, 225);
    at("wheatervane", 330, 180);
    at("mystery_box", 420, 270);
    at("fan_1", 300, 40);
    at("target_pole_middle", 440, 88);
    at("target_board", 413, 130);
    at("target_flag", 461.75, 158);
    at("airplane_shadow", 110, 17.5, 0.8);
    at("airplane_smoke", 60, 180);
    at("m3_c2_fly_0", 110, 180);
    at("missile_1", 175, 200);
    at("bg_grass_front", 250, 22);
    // The HUD as the game scales it (one half).
    picture(cr, out, "bg_progress_bar.png", 405, 305, 0.5);
    // Same centre and scale as the bar before it, so it lies exactly over it and has to come
    // second.
    picture(cr, out, "bg_progress_bar_green.png", 405, 305, 0.5);
    picture(cr, out, "bg_progress_fuel_indicator.png", 405 - 59, 305, 0.5);
    picture(cr, out, "ccb_bt_pause_button.png", 30, 18.5, 0.35);
    picture(cr, out, "ccb_good_missile.png", 35, 270, 0.5);
    const char* icons[] = {"bg_progress_flight_indicator.png", "ccb_bg_coins_bank_small.png",
                           "bg_progress_target_indicator.png", "bg_progress_missilebox_indicator.png"};
    for (int i = 0; i < 4; ++i) {
        const double y = 30 + i * 30;
        // The layer goes down before its icon, which sits 45 further left. The four rows land at y
        // = 22, 52, 82 and 112.
        picture(cr, out, "ccb_bg_score_layer.png", 467.5 - 35, y - 8, 0.35);
        picture(cr, out, icons[i], 467.5 - 80, y - 8, 0.5);
    }
    return frame;
}

}  // namespace

void writeContactSheet(Output& out, const LevelArt& art, const std::string& path) {
    constexpr int kWidth = 1600, kCellW = 150, kCellH = 130, kHeader = 30;
    // Whole cells only: 1600 / 150 gives 10.
    const int perRow = kWidth / kCellW;
    // Groups in the order they were made; font pages and sheets are shown too.
    std::vector<std::string> groups;
    std::map<std::string, std::vector<const Output::Shown*>> byGroup;
    for (const auto& p : out.pictures()) {
        // The test has to come before byGroup[p.group], which creates the entry. The map sorts by
        // name, so `groups` is what keeps the order of first appearance.
        if (!byGroup.contains(p.group)) groups.push_back(p.group);
        byGroup[p.group].push_back(&p);
    }
    int height = 20 + 640 + 20;
    for (const std::string& g : groups) {
        // Rounds up, so 11 pictures take (11 + 9) / 10 = 2 rows. This sum must stay equal to what
        // the drawing loop adds to y, or the last rows fall off the sheet.
        const int rows = static_cast<int>((byGroup[g].size() + perRow - 1) / perRow);
        height += kHeader + rows * kCellH + 10;
    }
    Canvas sheet(kWidth, height);
    cairo_t* cr = sheet.cr();
    setColour(cr, hex(0xF3EEE3));
    cairo_paint(cr);
    auto frame = mockFrame(out, art);
    sheet.paint(*frame, 20, 20, 2.0);
    // The frame alone too, at the game's own size, beside the sheet.
    const std::string framePath = path.substr(0, path.rfind('.')) + "_frame.png";
    if (!frame->savePng(framePath)) std::fprintf(stderr, "zdcontent: cannot write %s\n", framePath.c_str());
    useFont(cr, fonts::plainBold, 16);
    setColour(cr, palette::ink);
    cairo_move_to(cr, 1000, 50);
    cairo_show_text(cr, "Zandrel content: a flight frame at twice size,");
    cairo_move_to(cr, 1000, 72);
    cairo_show_text(cr, "then every picture by group.");
    int y = 20 + 640 + 20;
    for (const std::string& g : groups) {
        useFont(cr, fonts::plainBold, 18);
        setColour(cr, palette::ink);
        cairo_move_to(cr, 20, y + 20);
        cairo_show_text(cr, g.c_str());
        y += kHeader;
        int i = 0;
        for (const Output::Shown* p : byGroup[g]) {
            const int cx = 10 + (i % perRow) * kCellW, cy = y + (i / perRow) * kCellH;
            cairo_new_path(cr);
            cairo_rectangle(cr, cx + 2, cy + 2, kCellW - 4, kCellH - 22);
            setColour(cr, hex(0xDCE9F2));
            cairo_fill(cr);
            // Shrinks to fit 142 by 102 and never enlarges. A 480 by 320 picture gets min(1,
            // 0.296, 0.319) = 0.296, so its width decides.
            const double scale = std::min({1.0, (kCellW - 8.0) / p->canvas->width(), (kCellH - 28.0) / p->canvas->height()});
            sheet.paint(*p->canvas, cx + (kCellW - p->canvas->width() * scale) / 2,
                        cy + 4 + (kCellH - 26 - p->canvas->height() * scale) / 2, scale);
            useFont(cr, fonts::plain, 10);
            setColour(cr, palette::ink);
            cairo_move_to(cr, cx + 4, cy + kCellH - 8);
            cairo_show_text(cr, p->name.c_str());
            ++i;
        }
        // The same rounding and the same gap of 10 as in the height computed above.
        y += static_cast<int>((byGroup[g].size() + perRow - 1) / perRow) * kCellH + 10;
    }
    if (!sheet.savePng(path)) std::fprintf(stderr, "zdcontent: cannot write %s\n", path.c_str());
}

}  // namespace content
