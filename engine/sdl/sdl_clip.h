#pragma once
// Geometry cut down to what shows before it reaches SDL. SDL's software renderer pays for a copy
// in proportion to the size it is given, not to what shows: it scales a picture to its whole
// destination in memory before clipping it (and turns it there first when it is rotated), so a
// sprite scaled far past the output takes gigabytes. Cut to what shows and handed to SDL's
// triangle filler, it costs at most a fill of the output.
//
// That filler keeps texture coordinates as whole texels at each corner, and reads the corners at a
// triangle's largest texel as one texel less. So a textured polygon is cut along the texel lines
// just outside what shows (the part drawn reaches past the output by less than a texel), and its
// triangles' farthest corners are handed one texel more; the picture's last row and column of
// texels, where that would pass the picture, are drawn as pieces of their own. Every pixel then
// shows its own texel, as far out as SDL's rounding of pixels allows.
//
// Threading: none; pure functions. Failure: none; a polygon with a corner at no finite place
// gives nothing.

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine::sdlclip {

// A rectangle of output pixels, y down.
struct Bounds {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// `rect` grown by `x` pixels to the left and the right and by `y` above and below.
Bounds grown(const SDL_Rect& rect, float x, float y);

// Whether all `count` vertices lie within `bounds` (false for a corner at no finite place).
bool liesWithin(const SDL_Vertex* vertices, std::size_t count, const Bounds& bounds);

// Appends, as triangles for SDL's filler, the part of a convex polygon (a triangle, or a quad's
// four corners in order around it) that covers `shown`, for a picture of `textureWide` by
// `textureHigh` texels (0 by 0 for plain colour). Where an edge is cut the new corner takes the
// polygon's colour and texture coordinates at that point; two triangles sharing an edge are cut
// at the very same points, so no seam opens between them. The triangles must reach SDL as an
// index list with no index shared (SDL_RenderGeometry's `indices`): without one, SDL redraws two
// triangles that make an upright rectangle as a copy, which costs the rectangle's whole size.
void appendCut(const SDL_Vertex* corners, std::size_t count, const Bounds& shown, int textureWide, int textureHigh,
               std::vector<SDL_Vertex>& out);

}  // namespace engine::sdlclip
