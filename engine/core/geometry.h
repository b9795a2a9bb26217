#pragma once
// Points, sizes, rectangles and 2-D affine transforms, in points unless a name says pixels.

#include <string_view>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;

    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(float k) const { return {x * k, y * k}; }
    bool operator==(const Point&) const = default;
    float length() const;
    float distanceTo(Point o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    bool containsPoint(Point p) const;
    bool intersects(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

// [a c tx; b d ty; 0 0 1] applied to column vectors: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const AffineTransform&) const = default;
    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // `this` applied after `first`: result(p) = this(first(p)).
    AffineTransform concat(const AffineTransform& first) const;
    // These apply the new step first, in this transform's local space: t.translated(x, y)(p) =
    // t(p + (x, y)). Positive angles turn counter-clockwise (y points up).
    AffineTransform translated(float x, float y) const;
    AffineTransform rotated(float radians) const;
    AffineTransform scaled(float sx, float sy) const;
    AffineTransform inverted() const;  // identity when the transform is degenerate
    Point apply(Point p) const;
    Rect applyToRect(const Rect& r) const;  // bounding box of the transformed corners
};

// "{x, y}" and "{{x, y}, {w, h}}"; unreadable text gives zeros.
Point pointFromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);

float degreesToRadians(float degrees);
float radiansToDegrees(float radians);

}  // namespace engine
