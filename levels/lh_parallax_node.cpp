/*
 * Moves member nodes at their own ratios to give depth, and keeps their Box2D bodies in step. Each
 * visit, and each setPosition, runs updateMembers: it first shifts the layer against the followed
 * sprite, then places the members. In plain mode a member's place is computed from the layer
 * position, its ratio and its offset. In continuous mode members advance by a fixed step per
 * update and are wrapped round when they leave the view. Sprites and the layer point at each
 * other, so removal and destruction must clear both sides.
 */
#include "levels/lh_parallax_node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/number_conversions.h"
#include "engine/scene/director.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"

namespace levels {
namespace {
// Converts pixels to world units: with a ratio of 32, (64, 32) becomes (2, 1). Nodes without a
// body pass through harmlessly.
void placeBody(b2Body* body, engine::Point position, float rotation) {
    if (!body) return;
    const float ptm = LHSettings::sharedInstance()->ptmRatio;
    engine::physics::setTransform(body, b2Vec2(position.x / ptm, position.y / ptm), rotation * kDegreesToBox2d);
}
}  // namespace

LHParallaxPointObject* LHParallaxPointObject::pointWithRatio(engine::Point ratio) {
    return engine::createAutoreleased<LHParallaxPointObject>(ratio);
}

LHParallaxNode* LHParallaxNode::nodeWithDictionary(const LHDictionary* entry) {
    return engine::createAutoreleased<LHParallaxNode>(entry);
}

bool LHParallaxNode::init(const LHDictionary* entry) {
    if (!Node::init() || !entry) return false;
    continuous_ = entry->boolForKey("ContinuousScrolling");
    direction_ = entry->intForKey("Direction");
    // Speed from the level counts in continuous mode; otherwise it is fixed at 1.
    speed_ = continuous_ ? entry->floatForKey("Speed") : 1.0f;
    uniqueName_ = entry->stringForKey("UniqueName");
    // Taken once here, so later changes of window size do not reach the wrapping limits.
    screenSize_ = engine::Director::getInstance()->getWinSize();
    return true;
}

LHParallaxNode::~LHParallaxNode() {
    // The sprites may outlive this node, so their links back to it are cleared. A sprite already
    // belonging to another parallax node keeps its link.
    if (followed_) followed_->setSpriteIsFollowedByParallax(nullptr);
    for (const auto& point : points_) {
        if (auto* sprite = dynamic_cast<LHSprite*>(point->node); sprite && sprite->getParallaxNode() == this)
            sprite->setParallaxNode(nullptr);
    }
}

void LHParallaxNode::removeMemberSpritesFromLevel() {
    // Members move to a local list first, so a removal that calls back into forgetMember cannot
    // disturb the loop.
    std::vector<engine::RefPtr<LHParallaxPointObject>> members = std::move(points_);
    points_.clear();
    for (const auto& point : members) {
        auto* sprite = dynamic_cast<LHSprite*>(point->node);
        if (!sprite) continue;
        sprite->setParallaxNode(nullptr);
        if (removeSpritesWithLayer_ && loader_) loader_->removeSprite(sprite);
    }
    loader_ = nullptr;
}

void LHParallaxNode::createParallaxPointObject(engine::Node* node, engine::Point ratio, b2Body* body) {
    LHParallaxPointObject* point = LHParallaxPointObject::pointWithRatio(ratio);
    point->node = node;
    point->body = body;
    point->initialPosition = node->getPosition();
    // Starting from the node's own place means a layer at (0, 0) leaves the member where the level
    // put it.
    point->offset = node->getPosition();
    points_.emplace_back(point);

    const engine::Point p = node->getPosition();
    // Tracks how many screens the level spans. On a 480 wide screen a member at x = 960 is in
    // column 2, so screensRight_ becomes at least 3. A zero width counts as column 0 instead of
    // dividing by zero.
    const int column = screenSize_.width != 0.0f ? engine::saturatingInt(p.x / screenSize_.width) : 0;
    if (column >= screensRight_) screensRight_ = column + 1;
    if (column <= screensLeft_) screensLeft_ = column - 1;
    const int row = screenSize_.height != 0.0f ? engine::saturatingInt(p.y / screenSize_.height) : 0;
    if (row >= screensUp_) screensUp_ = row + 1;
    if (row <= screensDown_) screensDown_ = row - 1;
}

void LHParallaxNode::addSprite(LHSprite* sprite, engine::Point ratio) {
    if (!sprite) return;
    createParallaxPointObject(sprite, ratio, sprite->getBody());
    sprite->setParallaxNode(this);
}

void LHParallaxNode::addNode(engine::Node* node, engine::Point ratio) {
    if (node) createParallaxPointObject(node, ratio, nullptr);
}

void LHParallaxNode::setFollowSprite(LHSprite* sprite, bool followX, bool followY) {
    followX_ = followX;
    followY_ = followY;
    if (!sprite) {
        if (followed_) followed_->setSpriteIsFollowedByParallax(nullptr);
        followed_ = nullptr;
        return;
    }
    // The sprite followed before loses its link, unless it is the same one.
    if (followed_ && followed_ != sprite) followed_->setSpriteIsFollowedByParallax(nullptr);
    followed_ = sprite;
    // Starting from the current position keeps the first update from jumping.
    followedLastPosition_ = sprite->getPosition();
    sprite->setSpriteIsFollowedByParallax(this);
}

void LHParallaxNode::setPosition(engine::Point position) {
    Node::setPosition(position);
    updateMembers();
}

void LHParallaxNode::registerSpriteHasMovedToEndListener(engine::Ref* target, engine::CallFuncNSelector selector) {
    movedToEndTarget_ = target;
    movedToEndSelector_ = selector;
}

// Drops the first entry for the node and does nothing if there is none.
void LHParallaxNode::forgetMember(engine::Node* node) {
    const auto found = std::find_if(points_.begin(), points_.end(), [node](const auto& p) { return p->node == node; });
    if (found != points_.end()) points_.erase(found);
}

void LHParallaxNode::removeChild(engine::Node* node, bool cleanup) {
    if (auto* sprite = dynamic_cast<LHSprite*>(node); sprite && sprite->getParallaxNode() == this) sprite->setParallaxNode(nullptr);
    forgetMember(node);
    // A member need not be a child of this node, so the base class is asked to remove it only when
    // it is.
    if (node && node->getParent() == this) Node::removeChild(node, cleanup);
}

std::vector<engine::Node*> LHParallaxNode::spritesInNode() const {
    std::vector<engine::Node*> nodes;
    for (const auto& point : points_) nodes.push_back(point->node);
    return nodes;
}

// Members without a body yield null, which keeps the indexes equal to those of spritesInNode.
std::vector<b2Body*> LHParallaxNode::bodiesInNode() const {
    std::vector<b2Body*> bodies;
    for (const auto& point : points_) bodies.push_back(point->body);
    return bodies;
}

// The right edge of the rightmost member from its unscaled width, and at least 0, even with no
// members.
float LHParallaxNode::getLastParallaxXPosition() const {
    float rightmost = 0.0f;
    for (const auto& point : points_) {
        if (!point->node) continue;
        rightmost = std::max(rightmost, point->node->getPosition().x + point->node->getContentSize().width / 2.0f);
    }
    return rightmost;
}

// Size of the upright box around a rotated rectangle, with the angle in radians: 100 by 50 turned
// a quarter becomes 50 by 100.
engine::Size LHParallaxNode::getBounds(float width, float height, float angle) {
    const float c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    return {width * c + height * s, width * s + height * c};
}

engine::Point LHParallaxNode::followedPosition() const { return followed_ ? followed_->getPosition() : engine::Point{}; }

void LHParallaxNode::setPositionOnPointWithOffset(engine::Point position, LHParallaxPointObject* point, engine::Point delta) {
    engine::Node* node = point->node;
    // A member's body goes with its sprite; read it through the sprite so a destroyed body is never used.
    auto* sprite = dynamic_cast<LHSprite*>(node);
    b2Body* body = sprite ? sprite->getBody() : point->body;
    if (continuous_) {
        // Continuous mode steps from where the node is now and ignores the computed position.
        node->setPosition(node->getPosition() - delta);
        placeBody(body, node->getPosition(), node->getRotation());
    } else {
        node->setPosition(position);
        if (body) {
            // Wakes a sleeping body so that the simulation takes notice of its new place.
            body->SetAwake(true);
            placeBody(body, position, node->getRotation());
        }
    }
}

void LHParallaxNode::repositionPoint(LHParallaxPointObject* point) {
    engine::Node* node = point->node;
    const engine::Size content = node->getContentSize();
    const engine::Size bounds = getBounds(content.width, content.height, engine::degreesToRadians(node->getRotation()));
    // Half the size on screen: the content is rotated into its upright box first, then scaled.
    const float halfW = node->getScaleX() * bounds.width / 2.0f;
    const float halfH = node->getScaleY() * bounds.height / 2.0f;
    const float W = screenSize_.width, H = screenSize_.height;
    const engine::Point p = node->getPosition();
    engine::Point moved = p;
    bool wrapped = false;

    switch (direction_) {
        case 0:
            if (p.x - halfW >= W) {
                // Re-enters on the left and keeps the overshoot so spacing does not drift. With W
                // = 480, screensLeft_ = -1, halfW = 50, a step of 2 and p.x = 532, the left edge
                // is 2 past the screen, and moved.x = -480 + 2 + 50 + 2 = -426.
                moved.x = W * screensLeft_ + point->ratio.x * speed_ + halfW + (p.x - halfW - W);
                wrapped = true;
            }
            break;
        case 1: {
            // The node wraps at the screen's left edge, or at followDistance_ behind the followed
            // sprite when there is one.
            const float limit = followed_ ? followedPosition().x - static_cast<float>(followDistance_) : 0.0f;
            if (p.x + halfW <= limit) {
                // Queues behind the rightmost member: with its edge at 960, halfW = 50 and a step
                // of 2, the new centre is 1008.
                moved.x = getLastParallaxXPosition() + halfW - point->ratio.x * speed_;
                wrapped = true;
            }
            break;
        }
        case 2:
            if (p.y + halfH <= 0.0f) {
                // The bracket is zero or negative, the distance fallen below the bottom. With H =
                // 320, screensUp_ = 2, a step of 2, halfH = 20 and p.y = -23, moved.y = 640 - 2 -
                // 20 - 3 = 615.
                moved.y = H * screensUp_ - point->ratio.y * speed_ - halfH + (halfH + p.y);
                wrapped = true;
            }
            break;
        case 3:
            if (p.y - halfH >= H) {
                moved.y = H * screensDown_ + point->ratio.y * speed_ + halfH + (p.y - halfH - H);
                wrapped = true;
            }
            break;
        default: break;
    }
    if (!wrapped) return;

    // Only the axis of travel takes the new place; the other offset is kept.
    if (direction_ == 0 || direction_ == 1) point->offset.x = moved.x;
    else point->offset.y = moved.y;
    node->setPosition(moved);
    auto* sprite = dynamic_cast<LHSprite*>(node);
    placeBody(sprite ? sprite->getBody() : point->body, moved, node->getRotation());
    // Called last, when node and body already stand at the new place.
    if (movedToEndTarget_ && movedToEndSelector_) (movedToEndTarget_->*movedToEndSelector_)(node);
}

void LHParallaxNode::updateMembers() {
    // The followed sprite's last position is not refreshed while paused, so whatever it moved
    // meanwhile is applied in one go on resuming.
    if (LHSettings::sharedInstance()->levelPaused) return;

    if (followed_) {
        const engine::Point current = followed_->getPosition();
        // Old minus new, so the layer moves against the sprite: from x = 100 to 110 shifts it by
        // -10.
        const engine::Point d = followedLastPosition_ - current;
        followedLastPosition_ = current;
        engine::Point p = getPosition();
        if (followX_) p.x += d.x;
        if (followY_) p.y += d.y;
        // Calls the base version, because this class's setPosition would run updateMembers again
        // without end.
        Node::setPosition(p);
    }

    const engine::Point P = getPosition();
    // A still layer has nothing to update, but continuous scrolling must go on regardless.
    if (P == lastPosition_ && !continuous_) return;

    // The step is subtracted from the position, so +1 moves members left or down and -1 right or
    // up.
    const float sign = direction_ == 1 || direction_ == 2 ? 1.0f : -1.0f;
    // Wrapping may call out to the game: work on a stable list.
    std::vector<engine::RefPtr<LHParallaxPointObject>> members = points_;
    for (const auto& point : members) {
        if (!point->node) continue;
        // With P.x = -100, a ratio of 0.5 and an offset of 300, the member belongs at x = 250.
        const engine::Point target{P.x * point->ratio.x + point->offset.x, P.y * point->ratio.y + point->offset.y};
        // Scrolling moves along the layer's direction only.
        const bool horizontal = direction_ == 0 || direction_ == 1;
        const engine::Point delta{horizontal ? sign * point->ratio.x * speed_ : 0.0f,
                                  horizontal ? 0.0f : sign * point->ratio.y * speed_};
        setPositionOnPointWithOffset(target, point.get(), delta);
        if (continuous_) {
            // The followed sprite may itself be a member just moved; without this its scroll step
            // would count as its own movement next time.
            if (followed_) followedLastPosition_ = followed_->getPosition();
            repositionPoint(point.get());
            point->offset = point->offset + delta;
        }
    }
    lastPosition_ = P;
}

void LHParallaxNode::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    // Runs before drawing so the frame shows the new places. The step is per update, not per
    // second, so an extra setPosition in continuous mode also advances the scroll.
    updateMembers();
    Node::visit(renderer, parentToWorld);
}

}  // namespace levels
