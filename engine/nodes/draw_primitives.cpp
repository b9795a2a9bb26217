/*
 * Brings shapes from a node's space into world space and hands them to the renderer as triangles
 * or lines. For a repeated texture, drawTrianglesInNode first has splitAtTextureTiles clip each
 * triangle against the tile grid in texture space and shift the pieces into 0..1; positions are
 * transformed after that. Lines need no cutting, so their points are transformed directly. Nothing
 * is kept between calls.
 */
#include "engine/nodes/draw_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"

namespace engine {
namespace {

// A triangle spread over more tiles than this is drawn with clamped coordinates instead.
constexpr std::int64_t kMaxTilesPerTriangle = 4096;

// The bytes are promoted to int, so b - a may be negative. The result fits a byte only while t
// lies in 0..1, as the ratio computed in clip does.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

Vertex interpolate(const Vertex& a, const Vertex& b, float t) {
    Vertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    v.color = {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
               mix(a.color.a, b.color.a, t)};
    return v;
}

// Keeps the part of `polygon` where coordinate(vertex) * sign >= limit * sign.
template <class Coordinate>
std::vector<Vertex> clip(const std::vector<Vertex>& polygon, Coordinate coordinate, float limit, float sign) {
    std::vector<Vertex> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % n];
        const float da = (coordinate(a) - limit) * sign, db = (coordinate(b) - limit) * sign;
        if (da >= 0) out.push_back(a);
        // The two ends lie on different sides here, so da - db cannot be zero. For u from 0.5 to
        // 1.5 with limit 1 and sign -1, da is 0.5 and db is -0.5, which puts the new vertex at t =
        // 0.5, where u is 1.
        if ((da >= 0) != (db >= 0)) out.push_back(interpolate(a, b, da / (da - db)));
    }
    return out;
}

// Clamping absorbs rounding at the tile edges; with a zero shift it also flattens the coordinates
// of a triangle left unsplit. The fan around vertex 0 needs a convex polygon, which a clipped
// triangle is; five vertices give three triangles.
void emitShifted(std::vector<Vertex>& out, std::vector<Vertex> polygon, float du, float dv) {
    for (Vertex& v : polygon) {
        v.u = std::clamp(v.u - du, 0.0f, 1.0f);
        v.v = std::clamp(v.v - dv, 0.0f, 1.0f);
    }
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) out.insert(out.end(), {polygon[0], polygon[i], polygon[i + 1]});
}

}  // namespace

std::vector<Vertex> splitAtTextureTiles(const Vertex* triangles, std::size_t count) {
    std::vector<Vertex> out;
    out.reserve(count);
    const auto u = [](const Vertex& vertex) { return vertex.u; };
    const auto v = [](const Vertex& vertex) { return vertex.v; };
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        const std::vector<Vertex> triangle(triangles + t, triangles + t + 3);
        float minU = triangle[0].u, maxU = minU, minV = triangle[0].v, maxV = minV;
        for (const Vertex& p : triangle) {
            minU = std::min(minU, p.u), maxU = std::max(maxU, p.u);
            minV = std::min(minV, p.v), maxV = std::max(maxV, p.v);
        }
        // An infinite coordinate has no tile, and converting it to an integer is undefined, so
        // such a triangle is dropped.
        if (!std::isfinite(minU + maxU + minV + maxV)) continue;
        const auto i0 = static_cast<std::int64_t>(std::floor(minU));
        const auto j0 = static_cast<std::int64_t>(std::floor(minV));
        // Using ceil - 1 keeps a triangle that ends exactly on an edge out of the next tile: u
        // from 0.25 to 2 covers tiles 0 and 1. The max handles a range without extent on an edge,
        // such as 1 to 1, which stays in tile 1.
        const std::int64_t i1 = std::max(i0, static_cast<std::int64_t>(std::ceil(maxU)) - 1);
        const std::int64_t j1 = std::max(j0, static_cast<std::int64_t>(std::ceil(maxV)) - 1);
        if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMaxTilesPerTriangle) {
            logLine("draw: a triangle spans too many texture tiles; drawn without repeating");
            emitShifted(out, triangle, 0, 0);
            continue;
        }
        for (std::int64_t i = i0; i <= i1; ++i) {
            for (std::int64_t j = j0; j <= j1; ++j) {
                std::vector<Vertex> piece = triangle;
                if (i0 != i1) {
                    piece = clip(piece, u, static_cast<float>(i), 1);
                    piece = clip(piece, u, static_cast<float>(i + 1), -1);
                }
                if (j0 != j1) {
                    piece = clip(piece, v, static_cast<float>(j), 1);
                    piece = clip(piece, v, static_cast<float>(j + 1), -1);
                }
                // The triangle may miss some tiles of its bounding range, which leaves too few
                // vertices to draw.
                if (piece.size() >= 3) emitShifted(out, std::move(piece), static_cast<float>(i), static_cast<float>(j));
            }
        }
    }
    return out;
}

void drawTrianglesInNode(Renderer& renderer, const AffineTransform& nodeToWorld, const TextureHandle* texture,
                         const Vertex* triangles, std::size_t count, BlendFunc blend, bool repeat) {
    count -= count % 3;
    if (count == 0) return;
    std::vector<Vertex> world = repeat && texture ? splitAtTextureTiles(triangles, count)
                                                  : std::vector<Vertex>(triangles, triangles + count);
    for (Vertex& v : world) v.position = nodeToWorld.apply(v.position);
    if (!world.empty()) renderer.drawTriangles(texture, world.data(), world.size(), blend);
}

// The width is passed on as given; the node's transform is applied to the points alone.
void drawPolylineInNode(Renderer& renderer, const AffineTransform& nodeToWorld, const Point* points,
                        std::size_t count, Color4B color, float width, bool closed) {
    if (count < 2) return;
    std::vector<Point> world(points, points + count);
    for (Point& p : world) p = nodeToWorld.apply(p);
    renderer.drawLines(world.data(), world.size(), color, width, closed);
}

// A segment joins the run when its transformed start equals the previous end: A-B, B-C, D-E takes
// two calls, A B C and D E. An odd last point is ignored.
void drawSegmentsInNode(Renderer& renderer, const AffineTransform& nodeToWorld, const Point* segmentEnds,
                        std::size_t count, Color4B color, float width) {
    count -= count % 2;
    std::vector<Point> run;
    for (std::size_t i = 0; i < count; i += 2) {
        const Point start = nodeToWorld.apply(segmentEnds[i]);
        const Point end = nodeToWorld.apply(segmentEnds[i + 1]);
        if (!run.empty() && !(run.back() == start)) {
            renderer.drawLines(run.data(), run.size(), color, width, false);
            run.clear();
        }
        if (run.empty()) run.push_back(start);
        run.push_back(end);
    }
    if (run.size() >= 2) renderer.drawLines(run.data(), run.size(), color, width, false);
}

}  // namespace engine
