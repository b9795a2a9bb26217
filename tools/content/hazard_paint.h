#pragma once
// The one look of everything that wrecks the airplane on touch (target poles and bars, bullseye
// boards, the parachute and its crate, fans) and of the mark that warns of one off the view:
// warning orange crossed by dark diagonal bands, with a dark rim. Pickups never use these colours,
// so a player tells "avoid" from "collect" at a glance.

#include <cairo.h>

#include "tools/content/paper.h"

namespace content::hazard {

inline const Rgba paint = hex(0xFF5A1F);  // warning orange
inline const Rgba band = hex(0x1F2229);   // the dark bands and rims

// Fills the current path (consumed) as a hazard: paint, diagonal bands `bandWidth` wide and a rim.
void fill(cairo_t* cr, double bandWidth, double shadow = 2.0);
// A target board: red and white rings inside a rim of alternating paint and bands, so it still
// reads as something to shoot and also as something not to touch.
void bullseye(cairo_t* cr, double cx, double cy, double radius);
// The warning mark: a rounded triangle `size` wide centred on (cx, cy), its tip up or down, with an
// upright exclamation mark.
void warningTriangle(cairo_t* cr, double cx, double cy, double size, bool tipUp);

}  // namespace content::hazard
