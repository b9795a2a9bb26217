/*
 * Checks how triangles and segments are prepared before they reach a renderer. Textured triangles
 * go through splitAtTextureTiles, and the pieces are compared with the input by area and by
 * texture coordinates. The node-space calls draw into a recording renderer, from which the test
 * reads back world positions and counts. Positions and texture coordinates are tied by a tile size
 * of 10 points, so either can be computed from the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/draw_primitives.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// Half the absolute cross product of two edges, so the winding of a piece does not matter.
float area(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y)) / 2;
}

// u and v count tiles and may pass 1: x = 25 with a tile of 10 gives u = 2.5.
Vertex at(float x, float y, float tileSize) { return {{x, y}, x / tileSize, y / tileSize, {}}; }

TEST(DrawPrimitivesTest, RepeatedTextureIsCutAtTileEdgesWithoutLosingArea) {
    // A triangle over 2.5 by 1.5 tiles of a 10-point texture.
    const Vertex triangle[3] = {at(0, 0, 10), at(25, 0, 10), at(0, 15, 10)};
    const std::vector<Vertex> pieces = splitAtTextureTiles(triangle, 3);
    ASSERT_EQ(pieces.size() % 3, 0u);
    ASSERT_GT(pieces.size(), 3u);
    float total = 0;
    for (std::size_t i = 0; i < pieces.size(); i += 3) {
        total += area(pieces[i], pieces[i + 1], pieces[i + 2]);
        // Each piece maps into one tile: its coordinates are the position modulo the tile.
        const float cx = (pieces[i].position.x + pieces[i + 1].position.x + pieces[i + 2].position.x) / 3;
        const float cy = (pieces[i].position.y + pieces[i + 1].position.y + pieces[i + 2].position.y) / 3;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = pieces[i + k];
            ASSERT_GE(v.u, 0.0f);
            ASSERT_LE(v.u, 1.0f);
            // The centroid picks the tile, because a corner on a cut belongs to two: x = 10 is u =
            // 1 in the first tile and 0 in the second.
            EXPECT_NEAR(v.u, v.position.x / 10 - std::floor(cx / 10), 1e-4f);
            EXPECT_NEAR(v.v, v.position.y / 10 - std::floor(cy / 10), 1e-4f);
        }
    }
    EXPECT_NEAR(total, 25 * 15 / 2.0f, 1e-2f);
}

TEST(DrawPrimitivesTest, TrianglesInsideOneTileAreOnlyShifted) {
    const Vertex triangle[3] = {at(12, 31, 10), at(18, 31, 10), at(12, 39, 10)};
    const std::vector<Vertex> pieces = splitAtTextureTiles(triangle, 3);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NEAR(pieces[0].u, 0.2f, 1e-5f);
    EXPECT_NEAR(pieces[0].v, 0.1f, 1e-5f);
}

TEST(DrawPrimitivesTest, NodeSpaceDrawingIsMappedToTheWorld) {
    RecordingRenderer renderer;
    const AffineTransform nodeToWorld = AffineTransform::translation(100, 50);
    const Vertex triangle[3] = {at(0, 0, 10), at(5, 0, 10), at(0, 5, 10)};
    drawTrianglesInNode(renderer, nodeToWorld, nullptr, triangle, 3, BlendFunc::straightAlpha(), true);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].vertices[1].position, (Point{105, 50}));

    // Segments that join become one line; a gap starts another.
    const Point segments[6] = {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {5, 5}, {6, 6}};
    // Six points are three segments. The first two share (1, 0), which gives one line of three
    // points and one of two.
    drawSegmentsInNode(renderer, nodeToWorld, segments, 6, {}, 2);
    ASSERT_EQ(renderer.lines.size(), 2u);
    EXPECT_EQ(renderer.lines[0], (std::vector<Point>{{100, 50}, {101, 50}, {102, 50}}));
    EXPECT_EQ(renderer.lines[1].size(), 2u);
    EXPECT_EQ(renderer.stats().lineSegments, 3u);
}

}  // namespace
}  // namespace engine::testing
