#pragma once
// Which of SDL's drawing calls draws a quad (two triangles sharing a diagonal) most cheaply with
// the pixels SDL_RenderGeometry gives it on SDL's software renderer.
//
// That renderer truncates every vertex to whole pixels before it fills a triangle, so a quad whose
// truncated corners form an upright rectangle covers exactly that rectangle, which
// SDL_RenderFillRect, SDL_RenderCopy and SDL_RenderCopyEx (for flips) fill as well, several times
// faster. Colours may differ by one step a channel where SDL's blitters round differently from
// its triangle filler. Texels: the triangle filler spreads a picture's texels over one texel less
// than the quad maps (its last column and row never show), a copy shows every texel once; plain
// pictures come out the same.
//
// A rectangle turned by any other angle goes to SDL_RenderCopyEx, which turns the picture about
// the same centre: the same pixels inside, while its edge pixels may step differently. Quads with
// corners of different colours, skewed quads and pictures mapped at a slant stay triangles.

#include <SDL.h>

#include <array>
#include <optional>

namespace engine::sdlquad {

enum class QuadPath {
    Triangles,    // only SDL_RenderGeometry draws it so
    Nothing,      // covers no pixel
    Fill,         // SDL_RenderFillRectF of `destination` in `color`
    Copy,         // SDL_RenderCopyF (SDL_RenderCopyExF when flipped) of `source` to `destination`
    RotatedCopy,  // SDL_RenderCopyExF turned by `angle` about the middle of `destination`
};

struct QuadPlan {
    QuadPath path = QuadPath::Triangles;
    SDL_Rect source{};        // texels
    SDL_FRect destination{};  // output pixels; whole numbers for Fill and Copy
    double angle = 0;         // degrees, clockwise on the screen
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};        // the colour of every corner: the fill, or the texture's colour and alpha mod
};

// `six` holds the quad's two triangles in output pixels (y down) with texture coordinates 0..1;
// a plain quad has no texture (pass 0 by 0).
QuadPlan planQuad(const SDL_Vertex* six, int textureWide, int textureHigh);

// The corners of `six` in order around the quad, when its two triangles share a diagonal and make
// one parallelogram in one colour, on the screen and in the picture alike: then one mapping from
// the screen to the picture covers the whole quad, and any part of it may be drawn as any
// triangles. None otherwise.
std::optional<std::array<SDL_Vertex, 4>> evenQuadCorners(const SDL_Vertex* six);

}  // namespace engine::sdlquad
