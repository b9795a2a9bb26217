#include "engine/sdl/sdl_quad_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace engine::sdlquad {
namespace {

// Slack for sums of float positions and texture coordinates that are equal on paper.
constexpr float kPixelSlack = 1e-3f;
constexpr float kTexelSlack = 1e-3f;
constexpr float kUvSlack = 1e-6f;
// Degrees within which a turn counts as a whole number of quarter turns.
constexpr double kQuarterTurnSlack = 1e-3;

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && sameColor(a.color, b.color);
}

SDL_FPoint minus(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

// The corners in order around the quad: the first triangle's own corner, a shared one, the second
// triangle's own corner (opposite the first), the other shared one.
using Corners = std::array<const SDL_Vertex*, 4>;

std::optional<Corners> cornersOf(const SDL_Vertex* t) {
    for (int own = 0; own < 3; ++own) {
        const SDL_Vertex& a = t[(own + 1) % 3];
        const SDL_Vertex& b = t[(own + 2) % 3];
        for (int other = 0; other < 3; ++other) {
            const SDL_Vertex& p = t[3 + (other + 1) % 3];
            const SDL_Vertex& q = t[3 + (other + 2) % 3];
            if ((sameVertex(a, p) && sameVertex(b, q)) || (sameVertex(a, q) && sameVertex(b, p))) {
                return Corners{&t[own], &a, &t[3 + other], &b};
            }
        }
    }
    return std::nullopt;
}

bool isParallelogram(const Corners& c) {
    const auto near = [](float a, float b, float slack) { return std::fabs(a - b) <= slack; };
    return near(c[0]->position.x + c[2]->position.x, c[1]->position.x + c[3]->position.x, kPixelSlack) &&
           near(c[0]->position.y + c[2]->position.y, c[1]->position.y + c[3]->position.y, kPixelSlack) &&
           near(c[0]->tex_coord.x + c[2]->tex_coord.x, c[1]->tex_coord.x + c[3]->tex_coord.x, kUvSlack) &&
           near(c[0]->tex_coord.y + c[2]->tex_coord.y, c[1]->tex_coord.y + c[3]->tex_coord.y, kUvSlack);
}

// The texture's axes along the quad's sides: the corner the u side leads to and the one the v
// side leads to from corner 0. None when the picture is mapped at a slant.
struct TextureSides {
    const SDL_Vertex* uEnd;
    const SDL_Vertex* vEnd;
};

std::optional<TextureSides> textureSides(const Corners& c) {
    const auto flat = [](float d) { return std::fabs(d) <= kUvSlack; };
    const SDL_FPoint first = minus(c[1]->tex_coord, c[0]->tex_coord);
    const SDL_FPoint second = minus(c[3]->tex_coord, c[0]->tex_coord);
    if (flat(first.y) && flat(second.x)) return TextureSides{c[1], c[3]};
    if (flat(first.x) && flat(second.y)) return TextureSides{c[3], c[1]};
    return std::nullopt;
}

// The texels between two texture coordinates, when they fall on whole texels.
std::optional<std::array<int, 2>> texelSpan(float from, float to, int texels) {
    const float low = std::fmin(from, to) * static_cast<float>(texels);
    const float high = std::fmax(from, to) * static_cast<float>(texels);
    const float start = std::round(low), end = std::round(high);
    if (std::fabs(low - start) > kTexelSlack || std::fabs(high - end) > kTexelSlack || end <= start) return std::nullopt;
    return std::array<int, 2>{static_cast<int>(start), static_cast<int>(end - start)};
}

std::optional<SDL_Rect> sourceRect(const Corners& c, const TextureSides& sides, int wide, int high) {
    const auto u = texelSpan(c[0]->tex_coord.x, sides.uEnd->tex_coord.x, wide);
    const auto v = texelSpan(c[0]->tex_coord.y, sides.vEnd->tex_coord.y, high);
    if (!u || !v) return std::nullopt;
    return SDL_Rect{(*u)[0], (*v)[0], (*u)[1], (*v)[1]};
}

// The corners as SDL's triangle filler sees them: truncated towards zero.
struct WholeCorner {
    int x, y;
};
WholeCorner whole(const SDL_Vertex* v) { return {static_cast<int>(v->position.x), static_cast<int>(v->position.y)}; }

template <typename Corner>
bool spansUpright(Corner o, Corner a, Corner x, Corner b) {
    return (a.x == o.x && a.y == x.y && b.x == x.x && b.y == o.y) || (a.x == x.x && a.y == o.y && b.x == o.x && b.y == x.y);
}

// Where an upright quad goes on the output. SDL draws a quad whose corners line up exactly as
// SDL_RenderFillRectF or SDL_RenderCopyF of its float rectangle (which truncate its corner and
// its size); any other quad as triangles between truncated corners.
struct Upright {
    SDL_FRect rect;
    bool empty;
};

std::optional<Upright> uprightRect(const Corners& c) {
    const SDL_FPoint o = c[0]->position, a = c[1]->position, x = c[2]->position, b = c[3]->position;
    if (spansUpright(o, a, x, b)) {
        const float left = std::fmin(o.x, x.x), top = std::fmin(o.y, x.y);
        const SDL_FRect rect{left, top, std::fmax(o.x, x.x) - left, std::fmax(o.y, x.y) - top};
        return Upright{rect, rect.w == 0 || rect.h == 0};
    }
    const WholeCorner wo = whole(c[0]), wa = whole(c[1]), wx = whole(c[2]), wb = whole(c[3]);
    if (!spansUpright(wo, wa, wx, wb)) return std::nullopt;
    const int left = std::min(wo.x, wx.x), top = std::min(wo.y, wx.y);
    const int wide = std::abs(wx.x - wo.x), high = std::abs(wx.y - wo.y);
    const SDL_FRect rect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(wide),
                         static_cast<float>(high)};
    return Upright{rect, wide == 0 || high == 0};
}

// An upright quad whose u side runs across the screen: a copy, flipped where the texture runs
// against the screen's axes.
QuadPlan uprightCopy(const Corners& c, const TextureSides& sides, SDL_Rect source, SDL_FRect destination) {
    const SDL_FPoint o = c[0]->position;
    const bool uFalls = sides.uEnd->tex_coord.x < c[0]->tex_coord.x;
    const bool vFalls = sides.vEnd->tex_coord.y < c[0]->tex_coord.y;
    int flip = SDL_FLIP_NONE;
    if (uFalls != (sides.uEnd->position.x < o.x)) flip |= SDL_FLIP_HORIZONTAL;
    if (vFalls != (sides.vEnd->position.y < o.y)) flip |= SDL_FLIP_VERTICAL;
    QuadPlan plan;
    plan.path = QuadPath::Copy;
    plan.source = source;
    plan.destination = destination;
    plan.flip = static_cast<SDL_RendererFlip>(flip);
    plan.color = c[0]->color;
    return plan;
}

// SDL turns a picture by whole quarter turns by moving texels, a quarter faster than by any other
// angle; the float corners of a quarter-turned quad miss the exact angle by a hair.
double snappedToQuarterTurns(double degrees) {
    const double quarters = std::round(degrees / 90);
    return std::fabs(degrees - quarters * 90) <= kQuarterTurnSlack ? quarters * 90 : degrees;
}

// A rectangle at any angle, or upright with the picture turned a quarter: SDL turns the picture
// about the middle of an upright rectangle of the quad's size.
QuadPlan rotatedCopy(const Corners& c, const TextureSides& sides, SDL_Rect source) {
    QuadPlan triangles;
    SDL_FPoint uSide = minus(sides.uEnd->position, c[0]->position);
    SDL_FPoint vSide = minus(sides.vEnd->position, c[0]->position);
    const float wide = std::hypot(uSide.x, uSide.y), high = std::hypot(vSide.x, vSide.y);
    if (wide < 1 || high < 1) return triangles;
    if (std::fabs(uSide.x * vSide.x + uSide.y * vSide.y) > kPixelSlack * wide * high) return triangles;  // skewed
    // The screen directions in which u and v grow.
    if (sides.uEnd->tex_coord.x < c[0]->tex_coord.x) uSide = {-uSide.x, -uSide.y};
    if (sides.vEnd->tex_coord.y < c[0]->tex_coord.y) vSide = {-vSide.x, -vSide.y};
    QuadPlan plan;
    plan.path = QuadPath::RotatedCopy;
    plan.source = source;
    const float w = std::round(wide), h = std::round(high);
    const float middleX = (c[0]->position.x + c[2]->position.x) / 2;
    const float middleY = (c[0]->position.y + c[2]->position.y) / 2;
    plan.destination = {std::round(middleX - w / 2), std::round(middleY - h / 2), w, h};
    plan.angle = snappedToQuarterTurns(std::atan2(uSide.y, uSide.x) * 180.0 / std::numbers::pi);
    // With y down, v grows a quarter turn clockwise from u unless the picture is mirrored.
    plan.flip = uSide.x * vSide.y - uSide.y * vSide.x > 0 ? SDL_FLIP_NONE : SDL_FLIP_VERTICAL;
    plan.color = c[0]->color;
    return plan;
}

std::optional<Corners> evenCorners(const SDL_Vertex* six) {
    const std::optional<Corners> corners = cornersOf(six);
    if (!corners || !isParallelogram(*corners)) return std::nullopt;
    const SDL_Color color = (*corners)[0]->color;
    for (const SDL_Vertex* corner : *corners) {
        if (!sameColor(corner->color, color)) return std::nullopt;
    }
    return corners;
}

QuadPlan nothing() {
    QuadPlan plan;
    plan.path = QuadPath::Nothing;
    return plan;
}

QuadPlan plainQuad(const Corners& c) {
    const std::optional<Upright> upright = uprightRect(c);
    if (!upright) return {};
    if (upright->empty) return nothing();
    QuadPlan plan;
    plan.path = QuadPath::Fill;
    plan.destination = upright->rect;
    plan.color = c[0]->color;
    return plan;
}

QuadPlan texturedQuad(const Corners& c, int wide, int high) {
    const std::optional<TextureSides> sides = textureSides(c);
    if (!sides) return {};
    const std::optional<SDL_Rect> source = sourceRect(c, *sides, wide, high);
    if (!source) return {};
    const std::optional<Upright> upright = uprightRect(c);
    if (upright && upright->empty) return nothing();
    const SDL_FPoint uSide = minus(sides->uEnd->position, c[0]->position);
    const bool uAcross = upright && std::fabs(uSide.x) > std::fabs(uSide.y);
    if (uAcross) return uprightCopy(c, *sides, *source, upright->rect);
    return rotatedCopy(c, *sides, *source);
}

}  // namespace

QuadPlan planQuad(const SDL_Vertex* six, int textureWide, int textureHigh) {
    const std::optional<Corners> corners = evenCorners(six);
    if (!corners) return {};
    if (textureWide <= 0 || textureHigh <= 0) return plainQuad(*corners);
    return texturedQuad(*corners, textureWide, textureHigh);
}

std::optional<std::array<SDL_Vertex, 4>> evenQuadCorners(const SDL_Vertex* six) {
    const std::optional<Corners> corners = evenCorners(six);
    if (!corners) return std::nullopt;
    return std::array<SDL_Vertex, 4>{*(*corners)[0], *(*corners)[1], *(*corners)[2], *(*corners)[3]};
}

}  // namespace engine::sdlquad
