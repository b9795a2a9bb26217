/*
 * Draws the part of a sprite that a percentage uncovers, as one textured quad. The sprite is held
 * by reference and not added as a child, so its own position and scale play no part:
 * shownCorners() takes its quadCorners() and cuts positions and texture coordinates down by the
 * same fractions. draw() then moves the result to world space and sends it with the sprite's
 * texture and blend function.
 */
#include "engine/nodes/progress_timer.h"

#include <algorithm>

namespace engine {
namespace {

Point clampedUnit(Point p) { return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)}; }

// The point at fractions (fx, fy) of a parallelogram given by its corners (bl, br, tl, tr).
Vertex along(const Vertex corners[4], float fx, float fy) {
    // The fourth corner isn't needed, since a parallelogram is fixed by three. Colour is copied
    // from the bottom left corner, which is enough because quadCorners() gives all four the same
    // one.
    const Vertex& bl = corners[0];
    const Vertex& br = corners[1];
    const Vertex& tl = corners[2];
    Vertex v = bl;
    v.position = bl.position + (br.position - bl.position) * fx + (tl.position - bl.position) * fy;
    v.u = bl.u + (br.u - bl.u) * fx + (tl.u - bl.u) * fy;
    v.v = bl.v + (br.v - bl.v) * fx + (tl.v - bl.v) * fy;
    return v;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // Taken once, here; a later change of the sprite's size doesn't reach the bar until
    // setSprite() runs again.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Point midpoint) { midpoint_ = clampedUnit(midpoint); }

void ProgressTimer::setBarChangeRate(Point rate) { barChangeRate_ = clampedUnit(rate); }

void ProgressTimer::setColor(Color3B color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

Color3B ProgressTimer::getColor() const { return sprite_ ? sprite_->getColor() : Node::getColor(); }

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

std::uint8_t ProgressTimer::getOpacity() const { return sprite_ ? sprite_->getOpacity() : Node::getOpacity(); }

bool ProgressTimer::shownCorners(Vertex corners[4]) const {
    // At 0 % nothing shows, even with a change rate of 0 on both axes.
    if (!sprite_ || !sprite_->hasSomethingToDraw() || percentage_ <= 0) return false;
    Vertex whole[4];
    sprite_->quadCorners(whole);
    const float alpha = percentage_ / 100.0f;
    // Share of each axis that shows, then placed so it grows out of the midpoint.
    const float shownX = barChangeRate_.x * alpha + (1 - barChangeRate_.x);
    const float shownY = barChangeRate_.y * alpha + (1 - barChangeRate_.y);
    // At 30 % with rate 1, midpoint 0 shows 0 to 0.3 and midpoint 0.5 shows 0.35 to 0.65. The
    // setters' clamping keeps both ends within 0..1, so the cut never reaches outside the sprite.
    const float minX = midpoint_.x * (1 - shownX), maxX = minX + shownX;
    const float minY = midpoint_.y * (1 - shownY), maxY = minY + shownY;
    corners[0] = along(whole, minX, minY);
    corners[1] = along(whole, maxX, minY);
    corners[2] = along(whole, minX, maxY);
    corners[3] = along(whole, maxX, maxY);
    return true;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Vertex corners[4];
    if (!shownCorners(corners)) return;
    const TextureHandle* handle = sprite_->getTexture()->handleFor(renderer);
    if (!handle) return;
    for (Vertex& corner : corners) corner.position = nodeToWorld.apply(corner.position);
    // Two triangles sharing the edge from bottom right to top left.
    const Vertex triangles[6] = {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]};
    renderer.drawTriangles(handle, triangles, 6, sprite_->getBlendFunc());
}

}  // namespace engine
