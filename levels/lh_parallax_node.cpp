#include "levels/lh_parallax_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/number_conversions.h"
#include "engine/scene/director.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"

namespace levels {
namespace {
void placeBody(b2Body* body, engine::Point position, float rotation) {
    if (!body) return;
    const float ptm = LHSettings::sharedInstance()->ptmRatio;
    engine::physics::setTransform(body, b2Vec2(position.x / ptm, position.y / ptm), rotation * kDegreesToBox2d);
}

// A member's body goes with its sprite; read it through the sprite so a destroyed body is never used.
b2Body* memberBody(const LHParallaxPointObject& point) { return point.sprite ? point.sprite->getBody() : point.body; }

void moveMember(const LHParallaxPointObject& point, engine::Point position) {
    point.node->setPosition(position);
    placeBody(memberBody(point), position, point.node->getRotation());
}

engine::Size boundsTurnedBy(float width, float height, float angleRadians) {
    // Most members stand upright, and cos 0 and sin 0 are exactly 1 and 0.
    const float c = angleRadians == 0.0f ? 1.0f : std::fabs(std::cos(angleRadians));
    const float s = angleRadians == 0.0f ? 0.0f : std::fabs(std::sin(angleRadians));
    return {width * c + height * s, width * s + height * c};
}

engine::Size measureHalfExtent(const engine::Node& node) {
    const engine::Size content = node.getContentSize();
    const float rotation = node.getRotation();
    const float angle = rotation == 0.0f ? 0.0f : engine::degreesToRadians(rotation);
    const engine::Size bounds = boundsTurnedBy(content.width, content.height, angle);
    return {node.getScaleX() * bounds.width / 2.0f, node.getScaleY() * bounds.height / 2.0f};
}

// How far a member of this ratio has scrolled when the layer has scrolled `scrolled`, on a grid
// of 1/kScrollGrid points: members laid edge to edge on the grid stay exactly edge to edge (a
// float holds such positions exactly up to 2^18 points), and the step is far below a pixel.
constexpr double kScrollGrid = 64;
double scrolledBy(float ratio, double scrolled) { return std::round(ratio * scrolled * kScrollGrid) / kScrollGrid; }

// Whether a member standing at `p`, half its box `half`, is still on this side of where it wraps.
bool staysInView(int direction, engine::Size screen, float limitX, engine::Point p, engine::Size half) {
    switch (direction) {
        case 0: return p.x - half.width < screen.width;
        case 1: return p.x + half.width > limitX;
        case 2: return p.y + half.height > 0.0f;
        case 3: return p.y - half.height < screen.height;
        default: return true;
    }
}

float rightEdgeOf(const std::vector<engine::RefPtr<LHParallaxPointObject>>& members) {
    float edge = -std::numeric_limits<float>::infinity();
    for (const auto& member : members) {
        if (member->node) edge = std::max(edge, member->node->getPosition().x + member->halfExtent().width);
    }
    return edge;
}
}  // namespace

LHParallaxPointObject* LHParallaxPointObject::pointWithRatio(engine::Point ratio) {
    return engine::createAutoreleased<LHParallaxPointObject>(ratio);
}

engine::Size LHParallaxPointObject::halfExtent() {
    const ExtentKey key{node->getContentSize(), node->getRotation(), node->getScaleX(), node->getScaleY()};
    if (!measured_ || key != measuredFrom_) {
        measuredHalf_ = measureHalfExtent(*node);
        measuredFrom_ = key;
        measured_ = true;
    }
    return measuredHalf_;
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
    stopFollowing();
    for (const auto& point : points_) {
        if (point->sprite && point->sprite->getParallaxNode() == this) point->sprite->setParallaxNode(nullptr);
    }
}

void LHParallaxNode::removeMemberSpritesFromLevel() {
    // The layer may outlive this call (held until the frame ends) while the level's sprites go.
    stopFollowing();
    std::vector<engine::RefPtr<LHParallaxPointObject>> members = std::move(points_);
    points_.clear();
    for (const auto& point : members) {
        LHSprite* sprite = point->sprite;
        if (!sprite) continue;
        sprite->setParallaxNode(nullptr);
        if (removeSpritesWithLayer_ && loader_) loader_->removeSprite(sprite);
    }
    loader_ = nullptr;
}

void LHParallaxNode::createParallaxPointObject(engine::Node* node, engine::Point ratio, b2Body* body) {
    LHParallaxPointObject* point = LHParallaxPointObject::pointWithRatio(ratio);
    point->node = node;
    point->sprite = dynamic_cast<LHSprite*>(node);
    point->body = body;
    point->initialPosition = node->getPosition();
    point->offset = node->getPosition();
    // A member joining a layer that has scrolled starts from where it stands.
    if (continuous_ && isHorizontal()) point->offset.x -= static_cast<float>(scrolledBy(ratio.x, scrolled_));
    if (continuous_ && !isHorizontal()) point->offset.y -= static_cast<float>(scrolledBy(ratio.y, scrolled_));
    points_.emplace_back(point);

    const engine::Point p = node->getPosition();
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
    if (followed_ != sprite) stopFollowing();
    if (!sprite) return;
    followed_ = sprite;
    followedLastPosition_ = sprite->getPosition();
    sprite->setSpriteIsFollowedByParallax(this);
}

void LHParallaxNode::stopFollowing() {
    // Several layers may follow one sprite and it knows only the last: clear its record only when
    // that is this layer.
    if (followed_ && followed_->getFollowingParallax() == this) followed_->setSpriteIsFollowedByParallax(nullptr);
    followed_ = nullptr;
}

void LHParallaxNode::setPosition(engine::Point position) {
    Node::setPosition(position);
    updateMembers();
}

void LHParallaxNode::registerSpriteHasMovedToEndListener(engine::Ref* target, engine::CallFuncNSelector selector) {
    movedToEndTarget_ = target;
    movedToEndSelector_ = selector;
}

void LHParallaxNode::forgetMember(engine::Node* node) {
    const auto found = std::find_if(points_.begin(), points_.end(), [node](const auto& p) { return p->node == node; });
    if (found == points_.end()) return;
    // A step in progress may still hold the member: it must see the node is gone.
    (*found)->node = nullptr;
    (*found)->sprite = nullptr;
    (*found)->body = nullptr;
    points_.erase(found);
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

engine::Size LHParallaxNode::getBounds(float width, float height, float angle) {
    return boundsTurnedBy(width, height, angle);
}

float LHParallaxNode::wrapLimitX() const {
    return followed_ ? followed_->getPosition().x - static_cast<float>(followDistance_) : 0.0f;
}

void LHParallaxNode::followSprite() {
    if (!followed_) return;
    const engine::Point current = followed_->getPosition();
    const engine::Point d = followedLastPosition_ - current;
    followedLastPosition_ = current;
    engine::Point p = getPosition();
    if (followX_) p.x += d.x;
    if (followY_) p.y += d.y;
    Node::setPosition(p);
}

void LHParallaxNode::placeMembers(engine::Point layerPosition) {
    for (const auto& point : points_) {
        if (!point->node) continue;
        if (b2Body* body = memberBody(*point)) body->SetAwake(true);
        moveMember(*point, {layerPosition.x * point->ratio.x + point->offset.x,
                            layerPosition.y * point->ratio.y + point->offset.y});
    }
}

void LHParallaxNode::scrollMembers() {
    // Left and down scroll toward smaller coordinates.
    const double sign = direction_ == 1 || direction_ == 2 ? 1.0 : -1.0;
    scrolled_ -= sign * speed_;
    // Moving a member calls nothing outside the layer, so the list stays as it is meanwhile.
    const bool horizontal = isHorizontal();
    for (const auto& point : points_) {
        if (!point->node) continue;
        engine::Point p = point->node->getPosition();
        if (horizontal) {
            p.x = static_cast<float>(point->offset.x + scrolledBy(point->ratio.x, scrolled_));
        } else {
            p.y = static_cast<float>(point->offset.y + scrolledBy(point->ratio.y, scrolled_));
        }
        moveMember(*point, p);
    }
    if (followed_) followedLastPosition_ = followed_->getPosition();
    // Most frames nothing wraps. Wrapping may call out to the game: it works on a stable list.
    if (anyMemberWraps()) wrapMembers(std::vector<engine::RefPtr<LHParallaxPointObject>>(points_));
}

bool LHParallaxNode::anyMemberWraps() const {
    const float limitX = wrapLimitX();
    return std::any_of(points_.begin(), points_.end(), [&](const auto& point) {
        return point->node &&
               !staysInView(direction_, screenSize_, limitX, point->node->getPosition(), point->halfExtent());
    });
}

void LHParallaxNode::wrapMembers(const std::vector<engine::RefPtr<LHParallaxPointObject>>& members) {
    // Every member stands where this frame's scroll puts it before any wraps, and the hindmost
    // wraps first: a member sent behind the last one meets that one where it is drawn.
    std::vector<LHParallaxPointObject*> order;
    for (const auto& point : members) {
        if (point->node) order.push_back(point.get());
    }
    const bool horizontal = isHorizontal();
    std::sort(order.begin(), order.end(), [horizontal](const LHParallaxPointObject* a, const LHParallaxPointObject* b) {
        const engine::Point pa = a->node->getPosition(), pb = b->node->getPosition();
        return horizontal ? pa.x < pb.x : pa.y < pb.y;
    });
    for (LHParallaxPointObject* point : order) {
        // An earlier wrap's listener may have taken this member out of the level.
        if (!point->node) continue;
        if (!repositionPoint(point, members)) continue;
        if (movedToEndTarget_ && movedToEndSelector_) (movedToEndTarget_->*movedToEndSelector_)(point->node);
    }
}

bool LHParallaxNode::repositionPoint(LHParallaxPointObject* point,
                                     const std::vector<engine::RefPtr<LHParallaxPointObject>>& members) {
    engine::Node* node = point->node;
    const engine::Size half = point->halfExtent();
    const float W = screenSize_.width, H = screenSize_.height;
    const engine::Point p = node->getPosition();
    if (staysInView(direction_, screenSize_, wrapLimitX(), p, half)) return false;
    engine::Point moved = p;

    switch (direction_) {
        case 0: moved.x = W * screensLeft_ + point->ratio.x * speed_ + half.width + (p.x - half.width - W); break;
        case 1: moved.x = rightEdgeOf(members) + half.width - kWrapOverlap; break;
        case 2: moved.y = H * screensUp_ - point->ratio.y * speed_ - half.height + (half.height + p.y); break;
        case 3: moved.y = H * screensDown_ + point->ratio.y * speed_ + half.height + (p.y - half.height - H); break;
        default: return false;
    }

    // The member keeps scrolling with the others from its new place.
    if (isHorizontal()) {
        point->offset.x = static_cast<float>(moved.x - scrolledBy(point->ratio.x, scrolled_));
    } else {
        point->offset.y = static_cast<float>(moved.y - scrolledBy(point->ratio.y, scrolled_));
    }
    moveMember(*point, moved);
    return true;
}

void LHParallaxNode::updateMembers() {
    if (LHSettings::sharedInstance()->levelPaused) return;
    followSprite();
    const engine::Point P = getPosition();
    if (continuous_) {
        scrollMembers();
    } else if (P != lastPosition_) {
        placeMembers(P);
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
