/*
 * Does the arithmetic for points, rectangles and affine transforms, and reads them from brace
 * notation. The translate, rotate and scale steps all go through concat, which fixes their order.
 * The text readers share one path: splitBraced cuts the text into parts, parseNumber converts
 * each, and parsePair joins the two. A failure at any stage reaches the public function as false,
 * and it then returns zeros.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace engine {

float Point::length() const { return std::hypot(x, y); }

bool Rect::containsPoint(Point p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersects(const Rect& o) const {
    // Touching edges count as an overlap: x ranges 0 to 10 and 10 to 20 intersect, in line with
    // containsPoint, which includes all four edges.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

AffineTransform AffineTransform::concat(const AffineTransform& f) const {
    return {a * f.a + c * f.b,         b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d,         a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::translated(float x, float y) const { return concat(translation(x, y)); }

AffineTransform AffineTransform::rotated(float radians) const {
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return concat({co, s, -s, co, 0, 0});
}

AffineTransform AffineTransform::scaled(float sx, float sy) const { return concat({sx, 0, 0, sy, 0, 0}); }

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) return identity();  // a degenerate transform (scale 0) has no inverse
    const float k = 1.0f / det;
    // The translation is undone through the inverse matrix, not just negated. For scale 2 with tx
    // 10, k is 0.25, a becomes 0.5 and tx becomes -5, so 3 maps to 16 and back to 3.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

Point AffineTransform::apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Point corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                              apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    // A rotation or negative scale can make any corner the smallest, so all four are compared.
    // Starting from a real corner keeps 0 out of the box when the rectangle lies away from the
    // origin.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits "{a, b}" into its top-level parts "a" and "b"; false when the braces do not match.
bool splitBraced(std::string_view text, std::vector<std::string_view>& parts) {
    text = trim(text);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
    text = text.substr(1, text.size() - 2);
    // Only commas at depth 0 separate parts: "{{1, 2}, {3, 4}}" loses its outer braces and splits
    // at the middle comma into "{1, 2}" and "{3, 4}".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}') {
            // Catches text whose first and last braces are not a pair, such as "{1, 2}, {3, 4}".
            // Parts may already hold entries by then, so callers must ignore them on false.
            if (--depth < 0) return false;
        } else if (text[i] == ',' && depth == 0) {
            parts.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (depth != 0) return false;
    // The last part has no comma after it. "{}" therefore yields one empty part, which the
    // callers' count of two rejects.
    parts.push_back(trim(text.substr(start)));
    return true;
}

bool parseNumber(std::string_view text, float& out) {
    const std::string s(trim(text));
    if (s.empty()) return false;
    char* end = nullptr;
    const float value = std::strtof(s.c_str(), &end);
    // The whole text must be used up, so "12px" fails, and values such as "inf" or "1e99" fail the
    // finite test.
    if (end != s.c_str() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parsePair(std::string_view text, float& first, float& second) {
    std::vector<std::string_view> parts;
    return splitBraced(text, parts) && parts.size() == 2 && parseNumber(parts[0], first) &&
           parseNumber(parts[1], second);
}

}  // namespace

Point pointFromString(std::string_view text) {
    Point p;
    // "{5, x}" has already stored 5 in p.x when the second number fails, so a fresh zero point is
    // returned instead of p.
    if (!parsePair(text, p.x, p.y)) return {};
    return p;
}

Size sizeFromString(std::string_view text) {
    Size s;
    if (!parsePair(text, s.width, s.height)) return {};
    return s;
}

Rect rectFromString(std::string_view text) {
    std::vector<std::string_view> parts;
    Rect r;
    if (!splitBraced(text, parts) || parts.size() != 2 || !parsePair(parts[0], r.origin.x, r.origin.y) ||
        !parsePair(parts[1], r.size.width, r.size.height)) {
        return {};
    }
    return r;
}

float degreesToRadians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
float radiansToDegrees(float radians) { return radians * 180.0f / std::numbers::pi_v<float>; }

}  // namespace engine
