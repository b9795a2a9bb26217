#pragma once
// Pictograms shared by the HUD, the store and the menus: white marks on paper buttons, or
// coloured paper shapes on their own. Every function draws centred on (cx, cy) within `size`.

#include <cairo.h>

#include "tools/content/paper.h"

namespace content::icons {

void pause(cairo_t* cr, double cx, double cy, double size, Rgba colour);
void play(cairo_t* cr, double cx, double cy, double size, Rgba colour);
void restart(cairo_t* cr, double cx, double cy, double size, Rgba colour);
void exit(cairo_t* cr, double cx, double cy, double size, Rgba colour);
void arrow(cairo_t* cr, double cx, double cy, double size, double angle, Rgba colour);
void chevrons(cairo_t* cr, double cx, double cy, double size, int count, Rgba colour);
void speaker(cairo_t* cr, double cx, double cy, double size, bool on, Rgba colour);
void check(cairo_t* cr, double cx, double cy, double size, Rgba colour);
void padlock(cairo_t* cr, double cx, double cy, double size);
void fuelCan(cairo_t* cr, double cx, double cy, double size);
void coinStack(cairo_t* cr, double cx, double cy, double size);
void cart(cairo_t* cr, double cx, double cy, double size, Rgba colour);
void hand(cairo_t* cr, double cx, double cy, double size);
void wind(cairo_t* cr, double cx, double cy, double size, Rgba colour);

}  // namespace content::icons
