#include "engine/sdl/sdl_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::sdlclip {
namespace {

// SDL turns corners into ints and multiplies them; corners this near the output stay clear of
// overflow there. A texel larger than this is cut where it shows, its texels approximate.
constexpr float kFarthestCorner = 1 << 22;

// A quad cut by the four sides of a rectangle, then by the two last texel lines, has at most ten
// corners.
struct Polygon {
    std::array<SDL_Vertex, 4 + 4 + 2> corners;
    std::size_t count = 0;
};

// Screen pixels, or texels of the picture.
enum class Axis { X, Y, U, V };

struct Texels {
    int wide = 0, high = 0;
};

// One side of a rectangle: what is kept lies at least (or at most) at `bound` on `axis`.
struct Side {
    Axis axis;
    double bound;
    bool keepsLarger;
};

struct Box {
    double left, top, right, bottom;
};

double coordinate(const SDL_Vertex& v, Axis axis, Texels texels) {
    switch (axis) {
        case Axis::X: return v.position.x;
        case Axis::Y: return v.position.y;
        case Axis::U: return static_cast<double>(v.tex_coord.x) * texels.wide;
        case Axis::V: return static_cast<double>(v.tex_coord.y) * texels.high;
    }
    return 0;
}

// The texture coordinate that SDL, multiplying it by the picture's size and truncating, turns into
// `texel` itself.
float textureCoordinateOf(double texel, int texels) {
    float at = static_cast<float>(texel / texels);
    while (static_cast<double>(at) * texels < texel) at = std::nextafter(at, 2.0f);
    return at;
}

// The whole texel SDL takes a corner's texture coordinate for.
int sdlTexel(const SDL_Vertex& v, Axis axis, Texels texels) {
    return axis == Axis::U ? static_cast<int>(v.tex_coord.x * static_cast<float>(texels.wide))
                           : static_cast<int>(v.tex_coord.y * static_cast<float>(texels.high));
}

int texelsAlong(Axis axis, Texels texels) { return axis == Axis::U ? texels.wide : texels.high; }

// Puts `v` at `at` on `axis` exactly, so that nothing of it is lost to rounding.
void place(SDL_Vertex& v, Axis axis, double at, Texels texels) {
    switch (axis) {
        case Axis::X: v.position.x = static_cast<float>(at); break;
        case Axis::Y: v.position.y = static_cast<float>(at); break;
        case Axis::U: v.tex_coord.x = textureCoordinateOf(at, texels.wide); break;
        case Axis::V: v.tex_coord.y = textureCoordinateOf(at, texels.high); break;
    }
}

bool keeps(const SDL_Vertex& v, const Side& side, Texels texels) {
    const double at = coordinate(v, side.axis, texels);
    return side.keepsLarger ? at >= side.bound : at <= side.bound;
}

float mix(float from, float to, double t) { return static_cast<float>(from + (to - from) * t); }
Uint8 mix(Uint8 from, Uint8 to, double t) { return static_cast<Uint8>(std::lround(from + (to - from) * t)); }

// Where the edge between `a` and `b` (one kept, one not) crosses the side. Worked out from the
// same end whichever way round the edge is walked, so the polygon across it gets the same corner.
SDL_Vertex crossing(const SDL_Vertex& a, const SDL_Vertex& b, const Side& side, Texels texels) {
    const bool fromA = a.position.x < b.position.x || (a.position.x == b.position.x && a.position.y <= b.position.y);
    const SDL_Vertex& from = fromA ? a : b;
    const SDL_Vertex& to = fromA ? b : a;
    const double start = coordinate(from, side.axis, texels);
    const double t = (side.bound - start) / (coordinate(to, side.axis, texels) - start);
    SDL_Vertex v;
    v.position = {mix(from.position.x, to.position.x, t), mix(from.position.y, to.position.y, t)};
    v.tex_coord = {mix(from.tex_coord.x, to.tex_coord.x, t), mix(from.tex_coord.y, to.tex_coord.y, t)};
    v.color = {mix(from.color.r, to.color.r, t), mix(from.color.g, to.color.g, t), mix(from.color.b, to.color.b, t),
               mix(from.color.a, to.color.a, t)};
    place(v, side.axis, side.bound, texels);
    return v;
}

Polygon cut(const Polygon& in, const Side& side, Texels texels) {
    Polygon out;
    for (std::size_t i = 0; i < in.count; ++i) {
        const SDL_Vertex& here = in.corners[i];
        const SDL_Vertex& next = in.corners[(i + 1) % in.count];
        const bool keepsHere = keeps(here, side, texels);
        if (keepsHere) out.corners[out.count++] = here;
        if (keepsHere != keeps(next, side, texels)) out.corners[out.count++] = crossing(here, next, side, texels);
    }
    return out;
}

// The part of `polygon` inside `box`, whose sides run along `across` and `down`; empty when
// nothing of it is.
Polygon cutTo(Polygon polygon, Axis across, Axis down, const Box& box, Texels texels) {
    const Side sides[] = {
        {across, box.left, true}, {across, box.right, false}, {down, box.top, true}, {down, box.bottom, false}};
    for (const Side& side : sides) {
        polygon = cut(polygon, side, texels);
        if (polygon.count < 3) return {};
    }
    return polygon;
}

// The whole texels that the polygon covers any part of.
Box texelsUnder(const Polygon& polygon, Texels texels) {
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const double u = coordinate(polygon.corners[i], Axis::U, texels);
        const double v = coordinate(polygon.corners[i], Axis::V, texels);
        box = {std::min(box.left, u), std::min(box.top, v), std::max(box.right, u), std::max(box.bottom, v)};
    }
    return {std::floor(box.left), std::floor(box.top), std::ceil(box.right), std::ceil(box.bottom)};
}

// SDL takes no corner past the picture's last texel line (it then draws nothing), so the part of a
// polygon beyond the line before it is drawn by itself: at most four pieces.
struct Pieces {
    std::array<Polygon, 4> polygons;
    std::size_t count = 0;
};

Pieces splitAtLastTexels(const Polygon& polygon, Texels texels) {
    Pieces pieces;
    pieces.polygons[pieces.count++] = polygon;
    for (const Axis axis : {Axis::U, Axis::V}) {
        const double line = texelsAlong(axis, texels) - 1;
        const std::size_t before = pieces.count;
        for (std::size_t i = 0; i < before; ++i) {
            const Polygon nearer = cut(pieces.polygons[i], {axis, line, false}, texels);
            const Polygon farther = cut(pieces.polygons[i], {axis, line, true}, texels);
            if (nearer.count < 3 || farther.count < 3) continue;
            pieces.polygons[i] = nearer;
            pieces.polygons[pieces.count++] = farther;
        }
    }
    return pieces;
}

// SDL's filler reads a triangle's corners at its largest whole texel on an axis as one texel less,
// so the texels between spread over one texel too many; handed one texel more, those corners give
// every pixel its own texel. A piece beyond the last texel line but one keeps its corners: there
// they all read as that last texel, which is the one it shows.
void reachFarthestTexels(SDL_Vertex* three, Texels texels) {
    for (const Axis axis : {Axis::U, Axis::V}) {
        const int size = texelsAlong(axis, texels);
        const std::array<int, 3> texel{sdlTexel(three[0], axis, texels), sdlTexel(three[1], axis, texels),
                                       sdlTexel(three[2], axis, texels)};
        const auto [low, high] = std::minmax_element(texel.begin(), texel.end());
        if (*high == *low || *high >= size) continue;
        const int farthest = *high;
        for (std::size_t i = 0; i < 3; ++i) {
            if (texel[i] == farthest) place(three[i], axis, farthest + 1, texels);
        }
    }
}

void appendFan(const Polygon& polygon, std::vector<SDL_Vertex>& out) {
    for (std::size_t i = 1; i + 1 < polygon.count; ++i) {
        out.insert(out.end(), {polygon.corners[0], polygon.corners[i], polygon.corners[i + 1]});
    }
}

bool isFinite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

}  // namespace

Bounds grown(const SDL_Rect& rect, float x, float y) {
    return {static_cast<float>(rect.x) - x, static_cast<float>(rect.y) - y, static_cast<float>(rect.x + rect.w) + x,
            static_cast<float>(rect.y + rect.h) + y};
}

bool liesWithin(const SDL_Vertex* vertices, std::size_t count, const Bounds& bounds) {
    return std::all_of(vertices, vertices + count, [&bounds](const SDL_Vertex& v) {
        return v.position.x >= bounds.left && v.position.x <= bounds.right && v.position.y >= bounds.top &&
               v.position.y <= bounds.bottom;
    });
}

void appendCut(const SDL_Vertex* corners, std::size_t count, const Bounds& shown, int textureWide, int textureHigh,
               std::vector<SDL_Vertex>& out) {
    if (count < 3 || count > 4 || !std::all_of(corners, corners + count, isFinite)) return;
    Polygon whole;
    whole.count = count;
    std::copy(corners, corners + count, whole.corners.begin());
    const Texels texels{textureWide, textureHigh};
    const Polygon showing = cutTo(whole, Axis::X, Axis::Y, {shown.left, shown.top, shown.right, shown.bottom}, texels);
    if (showing.count < 3) return;
    if (textureWide <= 0 || textureHigh <= 0) {
        appendFan(showing, out);
        return;
    }
    const Polygon wholeTexels = cutTo(whole, Axis::U, Axis::V, texelsUnder(showing, texels), texels);
    const Bounds near{-kFarthestCorner, -kFarthestCorner, kFarthestCorner, kFarthestCorner};
    const bool placeable = wholeTexels.count >= 3 && liesWithin(wholeTexels.corners.data(), wholeTexels.count, near);
    const Pieces pieces = splitAtLastTexels(placeable ? wholeTexels : showing, texels);
    for (std::size_t piece = 0; piece < pieces.count; ++piece) {
        const std::size_t first = out.size();
        appendFan(pieces.polygons[piece], out);
        for (std::size_t triangle = first; triangle < out.size(); triangle += 3) {
            reachFarthestTexels(&out[triangle], texels);
        }
    }
}

}  // namespace engine::sdlclip
