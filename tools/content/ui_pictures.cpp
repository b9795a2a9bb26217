// The interface pictures: HUD bars, indicators, counters and buttons, the goods of the store,
// dialog and menu buttons, mission marks, level buttons, the home screen's character and the
// swipe hint. They are drawn at twice the size they show at (the menus and the HUD scale them
// by one half), as paper cards and raised paper buttons of one palette.

#include <cmath>
#include <functional>

#include "tools/content/level_art.h"
#include "tools/content/select_plane_pictures.h"
#include "tools/content/store_pictures.h"
#include "tools/content/text.h"
#include "tools/content/ui_icons.h"
#include "tools/content/world.h"

namespace content {
namespace {

using Draw = std::function<void(cairo_t*)>;

// Draws the interface pictures and hands each one to the output under a file name and a group. A
// maker such as makeHud gives add a size and a drawing function; add opens a canvas, runs the
// function on it and passes the canvas on. The helpers indicator, good and roundButton put a
// caller's mark on a common backing, so pictures of one family differ by colour and mark.
// Coordinates are fixed canvas pixels with y growing downwards, so changing a canvas size means
// changing the numbers drawn into it.
void add(Output& out, const std::string& name, int w, int h, const Draw& draw, const std::string& group) {
    auto canvas = std::make_shared<Canvas>(w, h);
    // The drawing runs here, before add returns, and is not kept. That lets callers capture loop
    // counters, colours and other locals by reference; if the call were put off until later, those
    // references would dangle.
    draw(canvas->cr());
    out.picture(name, canvas, group);
}

// --- HUD ---------------------------------------------------------------------------------------

constexpr int kBarW = 200, kBarH = 32;

// Fills a pill from 6 to 194 across and 7 to 25 down. That is one pixel inside the groove that
// makeHud draws in the background bar, and both use the same canvas size, so the two line up when
// placed at the same position.
void bar(cairo_t* cr, Rgba colour) {
    cairo_new_path(cr);
    roundedRectPath(cr, 6, 7, kBarW - 12, kBarH - 14, 8);
    setColour(cr, colour);
    cairo_fill(cr);
    facet(cr, {{6, 7}, {kBarW - 6.0, 7}, {kBarW - 6.0, 13}, {6, 15}}, withAlpha(palette::white, 0.35));
    // Slanted ticks stand every 22 pixels, each foot 6 pixels left of its top. The limit of 190
    // makes 176 the last of the eight; the next, at 198, would fall beyond the pill's right end at
    // 194.
    for (int x = 22; x < kBarW - 10; x += 22) {
        crease(cr, {double(x), 8}, {x - 6.0, kBarH - 8.0}, withAlpha(shade(colour, -0.3), 0.35), 2);
    }
}

// The disc of radius 19 leaves 3 pixels free on each side of the 44 pixel canvas. The mark is
// painted after it, in the same canvas coordinates, so callers centre their marks near (22, 22).
void indicator(Output& out, const std::string& name, Rgba colour, const Draw& mark) {
    add(out, name, 44, 44, [&](cairo_t* cr) {
        cairo_new_path(cr);
        circlePath(cr, 22, 22, 19);
        paperFill(cr, colour, 2, 1.5);
        mark(cr);
    }, "hud");
}

void makeHud(Output& out) {
    add(out, "bg_progress_bar.png", kBarW, kBarH, [](cairo_t* cr) {
        cairo_new_path(cr);
        roundedRectPath(cr, 1, 1, kBarW - 2, kBarH - 4, 12);
        paperFill(cr, palette::cream, 2, 2);
        cairo_new_path(cr);
        // The groove runs from 5 to 195 and from 6 to 26. Its inset must stay one pixel wider than
        // the pill in bar, or the coloured bar would cover the groove's rim or leave a wider gap.
        roundedRectPath(cr, 5, 6, kBarW - 10, kBarH - 12, 9);
        setColour(cr, hex(0xD9CBB0));
        cairo_fill(cr);
    }, "hud");
    add(out, "bg_progress_bar_green.png", kBarW, kBarH, [](cairo_t* cr) { bar(cr, palette::green); }, "hud");
    add(out, "bg_progress_bar_red.png", kBarW, kBarH, [](cairo_t* cr) { bar(cr, palette::red); }, "hud");

    const Rgba w = palette::white;
    indicator(out, "bg_progress_fuel_indicator.png", palette::cream, [](cairo_t* cr) { icons::fuelCan(cr, 22, 22, 30); });
    indicator(out, "bg_progress_2x_indicator.png", palette::blue, [&](cairo_t* cr) {
        icons::wind(cr, 22, 14, 22, withAlpha(w, 0.8));
        paperText(cr, "2x", fonts::rounded, 17, 22, 34, w, shade(palette::blue, -0.4), 1.2);
    });
    indicator(out, "bg_progress_flight_indicator.png", palette::cream, [](cairo_t* cr) {
        drawDart(cr, 6, 12, 32, 18, hex(0x5DC85B));
    });
    indicator(out, "bg_progress_headstart_indicator.png", palette::orange,
              [&](cairo_t* cr) { icons::chevrons(cr, 22, 22, 30, 1, w); });
    indicator(out, "bg_progress_megaheadstart_indicator.png", palette::red,
              [&](cairo_t* cr) { icons::chevrons(cr, 22, 22, 30, 2, w); });
    indicator(out, "bg_progress_magnet_indicator.png", palette::cream,
              [](cairo_t* cr) { drawMagnet(cr, 22, 22, 30, 0.35); });
    // The flame argument of -1 leaves out the exhaust flame, which drawMissile draws for zero and
    // above. The missile's box of 32 by 16 at (6, 14) is centred on the disc at (22, 22).
    indicator(out, "bg_progress_missilebox_indicator.png", palette::cream,
              [](cairo_t* cr) { drawMissile(cr, 6, 14, 32, 16, -1); });
    indicator(out, "bg_progress_target_indicator.png", palette::cream,
              [](cairo_t* cr) { drawBullseye(cr, 22, 22, 14); });

    add(out, "ccb_bg_score_layer.png", 200, 64, [](cairo_t* cr) {
        cairo_new_path(cr);
        roundedRectPath(cr, 2, 2, 196, 56, 16);
        paperFill(cr, withAlpha(palette::cream, 0.92), 3, 2);
        facet(cr, {{18, 6}, {182, 6}, {182, 14}, {18, 18}}, withAlpha(palette::white, 0.5));
    }, "hud");
    add(out, "ccb_bg_coins_bank_small.png", 44, 44, [](cairo_t* cr) { icons::coinStack(cr, 22, 22, 40); }, "hud");
    add(out, "ccb_bt_pause_button.png", 100, 100, [&](cairo_t* cr) {
        paperRoundButton(cr, 50, 50, 46, palette::blue);
        icons::pause(cr, 50, 47, 60, w);
    }, "hud");
    // One drawing serves both directions and only the file name and the angle change. Since y
    // grows downwards, minus a quarter turn points up and plus a quarter turn points down.
    for (bool up : {true, false}) {
        add(out, up ? "ccb_bt_turbowind_up.png" : "ccb_bt_turbowind_down.png", 64, 110, [&](cairo_t* cr) {
            paperButton(cr, 2, 2, 60, 104, 16, palette::orange);
            icons::arrow(cr, 32, 50, 64, up ? -M_PI / 2 : M_PI / 2, w);
        }, "hud");
    }
}

// --- goods and buttons -------------------------------------------------------------------------

void good(Output& out, const std::string& name, Rgba colour, const Draw& mark) {
    // Goods get a pale disc of radius 40 on the coloured button, so a mark may use the button's
    // own colour and still stand out. The disc is centred at y 57, three pixels above the button's
    // centre, and marks are placed to suit: the missile of 72 by 26 at (24, 44) has its middle at
    // (60, 57).
    add(out, name, 120, 120, [&](cairo_t* cr) {
        paperRoundButton(cr, 60, 60, 56, colour);
        cairo_new_path(cr);
        circlePath(cr, 60, 57, 40);
        setColour(cr, withAlpha(palette::cream, 0.95));
        cairo_fill(cr);
        mark(cr);
    }, "goods");
}

void makeGoods(Output& out) {
    good(out, "ccb_good_missile.png", palette::red, [](cairo_t* cr) { drawMissile(cr, 24, 44, 72, 26, 1); });
    good(out, "ccb_good_headstart.png", palette::orange, [](cairo_t* cr) {
        // The chevrons come first so that the dart covers their right side and seems to shoot out
        // of them. The mega version below passes 2 instead of 1 and starts a little further left.
        icons::chevrons(cr, 44, 57, 44, 1, palette::orange);
        drawDart(cr, 50, 44, 48, 26, hex(0x5DC85B));
    });
    good(out, "ccb_good_mega_headstart.png", palette::red, [](cairo_t* cr) {
        icons::chevrons(cr, 40, 57, 44, 2, palette::red);
        drawDart(cr, 52, 44, 48, 26, hex(0x42A5F5));
    });
    good(out, "ccb_good_mysterybox.png", palette::purple, [](cairo_t* cr) { drawMysteryBox(cr, 34, 30, 52); });
    good(out, "ccb_good_magnet.png", palette::blue, [](cairo_t* cr) { drawMagnet(cr, 60, 58, 56, 0.35); });
    good(out, "ccb_good_double_speed.png", palette::blue, [](cairo_t* cr) {
        icons::wind(cr, 60, 44, 48, palette::blue);
        paperText(cr, "2x", fonts::rounded, 30, 60, 86, palette::white, palette::blue, 2.5);
    });
    good(out, "ccb_good_fuel_recharge.png", palette::green, [](cairo_t* cr) {
        icons::fuelCan(cr, 54, 58, 54);
        drawPinwheel(cr, 80, 40, 16, 0.3);
    });
}

// Unlike good, this puts the mark straight on the coloured face, which is why the callers below
// pass white to their icons.
void roundButton(Output& out, const std::string& name, Rgba colour, const Draw& mark) {
    add(out, name, 120, 120, [&](cairo_t* cr) {
        paperRoundButton(cr, 60, 60, 56, colour);
        mark(cr);
    }, "buttons");
}

void makeButtons(Output& out) {
    const Rgba w = palette::white;
    roundButton(out, "ccb_bt_continue.png", palette::green, [&](cairo_t* cr) { icons::play(cr, 62, 56, 70, w); });
    roundButton(out, "ccb_bt_exit.png", palette::red, [&](cairo_t* cr) { icons::exit(cr, 56, 56, 70, w); });
    roundButton(out, "ccb_bt_restart.png", palette::yellow, [&](cairo_t* cr) { icons::restart(cr, 60, 56, 70, w); });
    roundButton(out, "ccb_button_sound_on.png", palette::blue, [&](cairo_t* cr) { icons::speaker(cr, 62, 56, 80, true, w); });
    roundButton(out, "ccb_button_sound_off.png", palette::grey, [&](cairo_t* cr) { icons::speaker(cr, 60, 56, 80, false, w); });
    // Same colour, icon and position as the continue button, so both names hold the same picture.
    // A change meant for both has to be made in both calls.
    roundButton(out, "ccb_bt_play.png", palette::green, [&](cairo_t* cr) { icons::play(cr, 62, 56, 70, w); });
    roundButton(out, "ccb_bt_back.png", palette::blue, [&](cairo_t* cr) { icons::arrow(cr, 58, 56, 70, M_PI, w); });
    roundButton(out, "ccb_bt_next.png", palette::orange, [&](cairo_t* cr) { icons::chevrons(cr, 62, 56, 60, 1, w); });
    add(out, "ccb_bt_store.png", 120, 120, [&](cairo_t* cr) {
        paperRoundButton(cr, 60, 60, 56, palette::yellow);
        icons::cart(cr, 60, 56, 76, w);
    }, "buttons");
    add(out, "ccb_bt_missions.png", 120, 120, [&](cairo_t* cr) {
        paperRoundButton(cr, 60, 60, 56, palette::purple);
        icons::check(cr, 60, 56, 70, w);
    }, "buttons");
    add(out, "ccb_bt_settings.png", 120, 120, [&](cairo_t* cr) {
        paperRoundButton(cr, 60, 60, 56, palette::grey);
        drawPinwheel(cr, 60, 56, 34, 0.4);
    }, "buttons");
}

// --- menus and cards ---------------------------------------------------------------------------

void storeRow(cairo_t* cr, Rgba paper, Rgba edge) { paperPanel(cr, 4, 4, 852, 120, 18, paper, edge); }

// Draws one level card, either locked or with its three stars. The star count has no effect on a
// locked card, because that branch returns before the stars are reached.
void levelButton(Output& out, const std::string& name, int stars, bool locked) {
    add(out, name, 110, 120, [&](cairo_t* cr) {
        paperPanel(cr, 4, 4, 102, 108, 14, locked ? hex(0xE3E7EC) : palette::cream,
                   locked ? hex(0xB5BEC8) : palette::creamEdge);
        if (locked) {
            icons::padlock(cr, 55, 52, 56);
            return;
        }
        for (int i = 0; i < 3; ++i) {
            // The centres fall at 27, 55 and 83, evenly about the card's middle at 55. Stars fill
            // from the left: with a count of 2, the first two are yellow and the third keeps the
            // pale colour. Zero leaves all three pale.
            starPath(cr, 27 + i * 28, 92, 11, 5, 5);
            paperFill(cr, i < stars ? palette::yellow : hex(0xE2D6BF), 1, 1.2);
        }
    }, "menus");
}

// The home screen's pilot: an origami bird in an aviator cap, with eyes open, half shut or shut.
void pilot(cairo_t* cr, int blink) {
    // The shapes are painted from back to front, so their order matters: the cap covers the top of
    // the body, the goggles lie on the cap, and the scarf's hanging end covers part of its band.
    // All points are fixed for the 200 by 240 canvas.
    const Rgba body = hex(0xFFB74D);
    cairo_new_path(cr);
    polygonPath(cr, {{100, 40}, {180, 150}, {100, 230}, {20, 150}});
    paperFill(cr, body, 5, 2);
    // The body is a kite folded along x = 100. The upper right part is lightened and the lower
    // left part darkened, and the crease is drawn last so that neither facet hides it.
    facet(cr, {{100, 40}, {180, 150}, {100, 150}}, shade(body, 0.25));
    facet(cr, {{20, 150}, {100, 230}, {100, 150}}, shade(body, -0.18));
    crease(cr, {100, 40}, {100, 230}, withAlpha(shade(body, -0.5), 0.5), 1.5);
    // Wing folded at the side.
    cairo_new_path(cr);
    polygonPath(cr, {{140, 160}, {196, 196}, {130, 206}});
    paperFill(cr, shade(body, -0.1), 2, 1.5);
    // Cap and goggles.
    cairo_new_path(cr);
    // From half a turn to a full turn the arc passes over the top, because y grows downwards.
    // Closing the path adds the straight brim at y 86, just below the goggles, which end at 84.
    cairo_arc(cr, 100, 86, 46, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    paperFill(cr, hex(0x8D6E4F), 3, 1.5);
    for (double x : {80.0, 120.0}) {
        cairo_new_path(cr);
        circlePath(cr, x, 72, 12);
        paperFill(cr, hex(0x9FD8F5), 0, 2);
    }
    // Eyes.
    for (double x : {82.0, 118.0}) {
        cairo_new_path(cr);
        // A blink of 1 draws open eyes with the pupils slightly right of centre, 2 draws half shut
        // eyes, and any other value draws them shut. makeMenus passes 1 to 3 and uses the same
        // number in the file name.
        if (blink == 1) {
            circlePath(cr, x, 112, 9);
            setColour(cr, palette::white);
            cairo_fill(cr);
            cairo_new_path(cr);
            circlePath(cr, x + 2, 113, 5);
            setColour(cr, palette::ink);
            cairo_fill(cr);
        } else if (blink == 2) {
            cairo_save(cr);
            cairo_translate(cr, x, 114);
            // Squashing the circle gives an ellipse 18 wide and about 8 high. The path survives
            // cairo_restore, since it is not part of the saved state, so the fill after it still
            // paints the ellipse.
            cairo_scale(cr, 1, 0.45);
            circlePath(cr, 0, 0, 9);
            cairo_restore(cr);
            setColour(cr, palette::ink);
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, x - 9, 114);
            // Both control points lie 5 below the ends, so the lid line sags to about y 118 in the
            // middle. It is an open line and therefore stroked, not filled.
            cairo_curve_to(cr, x - 4, 119, x + 4, 119, x + 9, 114);
            setColour(cr, palette::ink);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    // Beak.
    cairo_new_path(cr);
    polygonPath(cr, {{92, 128}, {108, 128}, {100, 142}});
    paperFill(cr, palette::orange, 1, 1.2);
    // Scarf.
    cairo_new_path(cr);
    polygonPath(cr, {{62, 160}, {138, 160}, {132, 172}, {68, 172}});
    paperFill(cr, palette::red, 2, 1.2);
    cairo_new_path(cr);
    polygonPath(cr, {{124, 168}, {150, 196}, {134, 198}, {116, 172}});
    paperFill(cr, palette::red, 2, 1.2);
}

// The frame counts from 0. Frames 0 to 3 put the hand at x 150, 122, 94 and 66, so the trail,
// which starts at 170 and ends 14 short of the hand's x, grows from 6 to 90 pixels.
void swipeHint(cairo_t* cr, int frame) {
    // A hand sliding leftwards across a dashed trail; frames move it and fade the trail in.
    const double x = 150 - frame * 28;
    const double dashes[] = {10, 8};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, 170, 40);
    cairo_line_to(cr, x + 14, 40);
    setColour(cr, withAlpha(palette::white, 0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The dash pattern stays on the context until it is cleared, so without this line later
    // strokes on the canvas would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The arrow's opacity climbs with the frame, from 0.5 at frame 0 to 0.86 at frame 3. A frame
    // above 4 would push it past 1.
    icons::arrow(cr, 40, 40, 50, M_PI, withAlpha(palette::white, 0.5 + 0.12 * frame));
    icons::hand(cr, x, 78, 90);
}

void makeMenus(Output& out) {
    add(out, "ccb_bg_store_item.png", 860, 128, [](cairo_t* cr) { storeRow(cr, palette::cream, palette::creamEdge); }, "menus");
    add(out, "ccb_bg_mission_item.png", 860, 128, [](cairo_t* cr) { storeRow(cr, hex(0xEAF6FF), hex(0xA9CFEA)); }, "menus");
    for (int i = 1; i <= 3; ++i) {
        // The table is indexed by i - 1, so it needs an entry for every turn of the loop; a longer
        // loop without more colours would read past its end.
        const Rgba colours[] = {palette::blue, palette::green, palette::purple};
        add(out, "ccb_mission" + std::to_string(i) + "_icon.png", 100, 100, [&](cairo_t* cr) {
            paperRoundButton(cr, 50, 50, 46, colours[i - 1]);
            paperText(cr, std::to_string(i), fonts::rounded, 52, 50, 68, palette::white, shade(colours[i - 1], -0.4), 2.5);
        }, "menus");
    }
    add(out, "ccb_mission_done.png", 64, 64, [](cairo_t* cr) {
        cairo_new_path(cr);
        circlePath(cr, 32, 32, 28);
        paperFill(cr, palette::green, 2, 1.5);
        icons::check(cr, 32, 32, 44, palette::white);
    }, "menus");
    add(out, "ccb_mission_undone.png", 64, 64, [](cairo_t* cr) {
        cairo_new_path(cr);
        circlePath(cr, 32, 32, 28);
        paperFill(cr, palette::cream, 2, 1.5);
        cairo_new_path(cr);
        circlePath(cr, 32, 32, 18);
        setColour(cr, withAlpha(palette::creamEdge, 0.9));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }, "menus");
    // The level cards come to five files: the locked one here and one for each star count from 0
    // to 3 below.
    levelButton(out, "ccb_selectlevel_locked.png", 0, true);
    for (int stars = 0; stars <= 3; ++stars) {
        levelButton(out, "ccb_selectlevel_" + std::to_string(stars) + "stars.png", stars, false);
    }
    add(out, "ccb_bg_airplane_locked.png", 240, 130, [](cairo_t* cr) {
        cairo_new_path(cr);
        roundedRectPath(cr, 4, 4, 232, 122, 18);
        // The veil is partly transparent, so whatever lies beneath it still shows faintly, while
        // the padlock drawn over it stands out.
        setColour(cr, withAlpha(hex(0xE3E7EC), 0.72));
        cairo_fill(cr);
        icons::padlock(cr, 120, 62, 80);
    }, "menus");
    for (int blink = 1; blink <= 3; ++blink) {
        add(out, "ccb_personagem_" + std::to_string(blink) + ".png", 200, 240, [&](cairo_t* cr) { pilot(cr, blink); },
            "menus");
    }
    for (int frame = 1; frame <= 4; ++frame) {
        add(out, "ccb_swipe_anim_" + std::to_string(frame) + ".png", 200, 130,
            [&](cairo_t* cr) { swipeHint(cr, frame - 1); }, "menus");
    }
    add(out, "ccb_bg_dialog.png", 640, 440, [](cairo_t* cr) {
        paperPanel(cr, 8, 8, 624, 420, 28, palette::cream, palette::creamEdge);
    }, "menus");
    add(out, "ccb_logo.png", 560, 170, [](cairo_t* cr) {
        cairo_new_path(cr);
        // A corner radius of 60 is half the height of 120, which turns the plate's ends into full
        // half circles.
        roundedRectPath(cr, 20, 30, 520, 120, 60);
        paperFill(cr, withAlpha(palette::white, 0.85), 4, 0);
        drawDart(cr, 420, 10, 120, 60, hex(0x5DC85B));
        paperText(cr, "Zandrel", fonts::rounded, 120, 280, 125, palette::white, palette::blue, 6);
    }, "menus");
}

}  // namespace

// The only function here visible to other files. It runs the four makers above and then the two
// whose headers are included for the store and plane selection pictures.
void makeInterface(Output& out) {
    makeHud(out);
    makeGoods(out);
    makeButtons(out);
    makeMenus(out);
    makeStorePictures(out);
    makeSelectPlanePictures(out);
}

}  // namespace content
