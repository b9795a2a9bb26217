/*
 * Pins down the text formats, edge rules and composition order of the geometry types, plus colour
 * conversion. Parsing is all or nothing: malformed text gives a zero value instead of a partly
 * filled one. Transforms are checked by applying them to points, with a small tolerance because
 * rotations are not exact in floating point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "tests/support/point_near.h"

namespace engine {
namespace {

using zdtest::expectNear;

TEST(GeometryParse, PointsFromText) {
    // From the empty string down, the entries are malformed: missing braces, too few or too many
    // numbers, a word, wrong nesting. The result equals that of a valid "{0, 0}", so a caller
    // cannot detect the error from the value.
    const struct {
        const char* text;
        Point expected;
    } cases[] = {
        {"{10, 20}", {10, 20}},
        {"{-1.5,2.25}", {-1.5f, 2.25f}},
        {"  { 3 , 4 }  ", {3, 4}},
        {"{1e2, 0}", {100, 0}},
        {"", {0, 0}},
        {"10, 20", {0, 0}},
        {"{10}", {0, 0}},
        {"{10, 20, 30}", {0, 0}},
        {"{abc, 20}", {0, 0}},
        {"{10, 20", {0, 0}},
        {"{{1, 2}, 3}", {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(pointFromString(c.text), c.expected) << c.text;
    EXPECT_EQ(sizeFromString("{64, 32}"), (Size{64, 32}));
    EXPECT_EQ(sizeFromString("{64}"), Size{});
}

TEST(GeometryParse, RectsFromText) {
    const struct {
        const char* text;
        Rect expected;
    } cases[] = {
        {"{{1, 2}, {30, 40}}", {{1, 2}, {30, 40}}},
        {"{ {0,0} , {480,320} }", {{0, 0}, {480, 320}}},
        {"{{1, 2}, {30}}", {}},
        {"{1, 2, 30, 40}", {}},
        {"{{1, 2}, {30, 40}", {}},
        {"{{1, x}, {30, 40}}", {}},
        {"garbage", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(rectFromString(c.text), c.expected) << c.text;
}

TEST(GeometryRect, ContainmentIncludesEdgesAndIntersectionIsSymmetric) {
    // Spans x 10 to 30 and y 10 to 20, both ends included.
    const Rect r{{10, 10}, {20, 10}};
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 20}));
    EXPECT_FALSE(r.containsPoint({30.1f, 15}));
    EXPECT_FALSE(r.containsPoint({15, 9.9f}));
    // Shares just the corner (30, 20) with r, and that already counts as an intersection.
    const Rect touching{{30, 20}, {5, 5}};
    const Rect apart{{31, 10}, {5, 5}};
    EXPECT_TRUE(r.intersects(touching));
    EXPECT_TRUE(touching.intersects(r));
    EXPECT_FALSE(r.intersects(apart));
    EXPECT_FALSE(apart.intersects(r));
}

TEST(GeometryTransform, ConcatAppliesTheArgumentFirst) {
    const auto move = AffineTransform::translation(10, 0);
    const auto scale = AffineTransform::identity().scaled(2, 3);
    // Scaling first takes (1, 1) to (2, 3), then the move gives (12, 3). The other way round, (11,
    // 1) is scaled to (22, 3).
    expectNear(move.concat(scale).apply({1, 1}), {12, 3}, 1e-4f);
    expectNear(scale.concat(move).apply({1, 1}), {22, 3}, 1e-4f);
    // The chained helpers apply their step in local space, before the transform.
    expectNear(move.scaled(2, 3).apply({1, 1}), {12, 3}, 1e-4f);
    expectNear(AffineTransform::identity().rotated(std::numbers::pi_v<float> / 2).apply({1, 0}), {0, 1}, 1e-4f);
}

TEST(GeometryTransform, InverseUndoesAndDegenerateGivesIdentity) {
    const auto t = AffineTransform::translation(5, -7).rotated(0.7f).scaled(2, 0.5f);
    const Point p{3, 4};
    expectNear(t.inverted().apply(t.apply(p)), p, 1e-4f);
    expectNear(t.concat(t.inverted()).apply(p), p, 1e-4f);
    // A zero scale has determinant 0 and no inverse; identity comes back, so the point stays where
    // it was.
    const auto flat = AffineTransform::identity().scaled(0, 1);
    expectNear(flat.inverted().apply(p), p, 1e-4f);
}

TEST(GeometryTransform, RectBoundsAreTheTransformedCorners) {
    const auto quarterTurn = AffineTransform::identity().rotated(std::numbers::pi_v<float> / 2);
    // The quarter turn maps (x, y) to (-y, x), so corner (4, 2) lands on (-2, 4) and the bounds
    // start at x = -2 with width and height exchanged.
    const Rect box = quarterTurn.applyToRect({{0, 0}, {4, 2}});
    EXPECT_NEAR(box.origin.x, -2, 1e-4f);
    EXPECT_NEAR(box.origin.y, 0, 1e-4f);
    EXPECT_NEAR(box.size.width, 2, 1e-4f);
    EXPECT_NEAR(box.size.height, 4, 1e-4f);
}

TEST(GeometryColor, FloatColoursRoundTripThroughBytesAndClamp) {
    const Color4B c{12, 128, 255, 0};
    EXPECT_EQ(Color4F::from(c).toBytes(), c);
    // Out-of-range channels clamp to 0 and 255, and 0.5 * 255 = 127.5 rounds up to 128 instead of
    // being cut to 127.
    EXPECT_EQ((Color4F{-1, 2, 0.5f, 1}).toBytes(), (Color4B{0, 255, 128, 255}));
    EXPECT_FLOAT_EQ(degreesToRadians(180), std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(radiansToDegrees(std::numbers::pi_v<float> / 2), 90);
    EXPECT_FLOAT_EQ((Point{3, 4}).length(), 5);
}

}  // namespace
}  // namespace engine
