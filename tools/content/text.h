#pragma once
// Text drawn into pictures (the splash title, button marks) from the Debian font files that
// the bitmap fonts use too.

#include <cairo.h>

#include <string>

#include "tools/content/paper.h"

namespace content {

namespace fonts {
inline const char* rounded = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
inline const char* soft = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
inline const char* marker = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";
inline const char* title = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf";
inline const char* condensed = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf";
inline const char* plain = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* plainBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace fonts

// Sets the cairo font to the file at `size` pixels. Exits with a message when the file is missing.
void useFont(cairo_t* cr, const char* fontFile, double size);
// UTF-8 text centred on (cx, baseline y), with a paper-cut outline and a soft shadow.
void paperText(cairo_t* cr, const std::string& text, const char* fontFile, double size, double cx, double y, Rgba fill,
               Rgba outline, double outlineWidth);

}  // namespace content
