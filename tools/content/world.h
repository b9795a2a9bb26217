#pragma once
// Pictures of the flight world, shared between the scenery, object and splash makers.

#include <memory>

#include "tools/content/level_art.h"

namespace content {

void makeBackgrounds(Output& out, LevelArt& art);
void makeObjects(Output& out, LevelArt& art);
std::shared_ptr<Canvas> frontGrass();
std::shared_ptr<Canvas> splashPicture();
std::shared_ptr<Canvas> missingPicture();
std::shared_ptr<Canvas> touchHelpPicture();

// Course objects drawn at any size, used by the level sheet and by the HUD and store icons.
void drawCoin(cairo_t* cr, double cx, double cy, double radius, double spin);
void drawMysteryBox(cairo_t* cr, double x, double y, double size);
void drawMissileBox(cairo_t* cr, double x, double y, double size);
void drawMagnet(cairo_t* cr, double cx, double cy, double size, double tilt);
void drawMissile(cairo_t* cr, double x, double y, double w, double h, int flame);
void drawBullseye(cairo_t* cr, double cx, double cy, double radius);
void drawPinwheel(cairo_t* cr, double cx, double cy, double radius, double turn);

}  // namespace content
