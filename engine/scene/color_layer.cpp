/*
 * Draws a layer's rectangle as two untextured triangles with one colour per corner. The plain
 * layer gives all corners the same colour, while the gradient layer blends two colours by where
 * each corner lies along a vector. The gradient's start colour is the base layer's own colour and
 * opacity. Corners and colours are worked out at each draw, so a changed size or colour shows in
 * the next frame without any cached vertices to refresh.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

std::array<Point, 4> cornerPoints(Size size) {
    // Same order as cornerColor: bottom left, bottom right, top left, top right.
    return {Point{0, 0}, Point{size.width, 0}, Point{0, size.height}, Point{size.width, size.height}};
}

// Works in float, so it can run downwards too: 200 to 100 at 0.25 gives 175. With t from 0 to 1
// the result lies between the two ends and fits the byte.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

}  // namespace

// --- ColorLayer ---------------------------------------------------------------------------------

ColorLayer* ColorLayer::create(Color4B color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(Color4B color, float width, float height) {
    auto* layer = new ColorLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ColorLayer::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height);
}

bool ColorLayer::initWithColor(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    // Colour and opacity are stored apart; cornerColor joins them again for drawing.
    color_ = Color3B{color.r, color.g, color.b};
    opacity_ = color.a;
    setContentSize({width, height});
    return true;
}

Color4B ColorLayer::cornerColor(int) const { return Color4B{color_.r, color_.g, color_.b, opacity_}; }

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const auto corners = cornerPoints(contentSize_);
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // The renderer expects world space, so the transform is applied here.
        quad[i].position = nodeToWorld.apply(corners[i]);
        quad[i].color = cornerColor(i);
    }
    // Corners 1 and 2 form the shared diagonal. Both triangles run counter-clockwise in the
    // layer's own space, which depends on the order cornerPoints returns.
    const Vertex triangles[6] = {quad[0], quad[1], quad[2], quad[1], quad[3], quad[2]};
    renderer.drawTriangles(nullptr, triangles, 6, blend_);
}

// --- GradientLayer ------------------------------------------------------------------------------

GradientLayer* GradientLayer::create(Color4B start, Color4B end) { return create(start, end, Point{0, -1}); }

GradientLayer* GradientLayer::create(Color4B start, Color4B end, Point vector) {
    auto* layer = new GradientLayer();
    if (!layer->initWithColor(start, end, vector)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GradientLayer::init() { return initWithColor(Color4B{0, 0, 0, 255}, Color4B{0, 0, 0, 255}, Point{0, -1}); }

bool GradientLayer::initWithColor(Color4B start, Color4B end, Point vector) {
    Size win = Director::getInstance()->getWinSize();
    // The base call stores the start colour and sizes the layer to the window.
    if (!ColorLayer::initWithColor(start, win.width, win.height)) return false;
    endColor_ = Color3B{end.r, end.g, end.b};
    endOpacity_ = end.a;
    vector_ = vector;
    return true;
}

// Each corner takes the colour of its projection on the vector: the corner furthest back gets the
// start colour, the one furthest along gets the end colour.
Color4B GradientLayer::cornerColor(int corner) const {
    const Color4B start{color_.r, color_.g, color_.b, opacity_};
    const float length = vector_.length();
    // A zero vector has no direction; the layer is then flat in the start colour, and the division
    // below is avoided.
    if (length <= 0) return start;
    const Point direction{vector_.x / length, vector_.y / length};

    const auto corners = cornerPoints(contentSize_);
    float projections[4];
    // Distance of each corner along the unit vector. For 480 by 320 and the vector (0, -1), the
    // top corners give -320 and the bottom ones 0, so the start colour is at the top and the end
    // colour at the bottom.
    for (int i = 0; i < 4; ++i) projections[i] = corners[i].x * direction.x + corners[i].y * direction.y;
    const auto [lowest, highest] = std::minmax_element(std::begin(projections), std::end(projections));
    const float span = *highest - *lowest;
    // The layer has no extent along the vector, such as zero height with a vertical one.
    if (span <= 0) return start;

    // On a square with the vector (1, 1), bottom left gets 0, top right 1 and the other two
    // corners 0.5.
    const float t = (projections[corner] - *lowest) / span;
    return Color4B{mix(start.r, endColor_.r, t), mix(start.g, endColor_.g, t), mix(start.b, endColor_.b, t),
                   mix(start.a, endOpacity_, t)};
}

}  // namespace engine
