#include "levels/lh_path_node.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"

namespace levels {
namespace {

LHPathNode::Clock& clockSource() {
    static LHPathNode::Clock clock;
    return clock;
}

double wallClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void LHPathNode::setClock(Clock clock) { clockSource() = std::move(clock); }

double LHPathNode::now() { return clockSource() ? clockSource()() : wallClock(); }

LHPathNode* LHPathNode::nodeWithPoints(const std::vector<engine::Point>& points) {
    return engine::createAutoreleased<LHPathNode>(points);
}

bool LHPathNode::init(const std::vector<engine::Point>& points) {
    if (!Node::init()) return false;
    points_ = points;
    lastTime_ = now();
    return true;
}

void LHPathNode::setSprite(LHSprite* sprite) {
    sprite_ = sprite;
    if (!sprite_) return;
    initialAngle_ = sprite_->getRotation();
    if (!points_.empty()) prevPathPosition_ = points_.front();
}

void LHPathNode::setSpeed(float seconds) {
    speed_ = seconds;
    interval_ = points_.size() > 1 ? speed_ / static_cast<float>(points_.size() - 1) : speed_;
}

void LHPathNode::setPathNotifier(engine::Ref* target, engine::CallFuncNSelector selector) {
    notifierTarget_ = target;
    notifierSelector_ = selector;
}

float LHPathNode::rotationDegreeFromPoint(engine::Point a, engine::Point b) {
    float angle = engine::radiansToDegrees(std::atan2(std::fabs(a.x - b.x), std::fabs(a.y - b.y)));
    if (a.y < b.y) {
        if (a.x > b.x) angle = 360.0f - angle;
    } else {
        angle = a.x < b.x ? 180.0f - angle : 180.0f + angle;
    }
    return angle;
}

bool LHPathNode::followPath() {
    if (LHSettings::sharedInstance()->levelPaused || paused_) {
        lastTime_ = now();
        return false;
    }
    if (!sprite_ || points_.empty()) return false;

    const int last = static_cast<int>(points_.size()) - 1;
    const int index = std::clamp(currentPoint_, 0, last);
    engine::Point cur = points_[static_cast<std::size_t>(index)];
    const engine::Point prev = points_[static_cast<std::size_t>(std::max(currentPoint_ - 1, 0))];
    // Path angles run clockwise from straight down (the editor's y axis), engine rotations clockwise
    // from the x axis: 270 degrees apart. At the first point there is no direction yet, so the path
    // starts from the sprite's own rotation in path terms.
    float startAngle = currentPoint_ == 0 ? initialAngle_ + 270.0f : rotationDegreeFromPoint(cur, prev);
    float endAngle = 0.0f;
    engine::Point next;

    if (currentPoint_ + 1 <= last) {
        next = points_[static_cast<std::size_t>(currentPoint_ + 1)];
        endAngle = rotationDegreeFromPoint(next, cur);
    } else {
        // At the last point: start again, or stop after telling whoever listens.
        if (isCyclic_) {
            if (!restartOtherEnd_) std::reverse(points_.begin(), points_.end());
            if (flipX_) sprite_->setFlipX(!sprite_->isFlipX());
            if (flipY_) sprite_->setFlipY(!sprite_->isFlipY());
            currentPoint_ = -1;
        }
        endAngle = startAngle;
        next = cur;
        if (notifierTarget_ && notifierSelector_) (notifierTarget_->*notifierSelector_)(sprite_);
        if (!sprite_) return false;  // the notifier cancelled the path
        if (!isCyclic_) paused_ = true;
    }

    // Orientation 1 turns the sprite's x axis along the path, a quarter turn on from the y axis
    // that orientation 2 keeps along it.
    if (axisOrientation_ == 1) {
        startAngle += 90.0f;
        endAngle += 90.0f;
    }
    if (startAngle > 360.0f) startAngle -= 360.0f;
    if (endAngle > 360.0f) endAngle -= 360.0f;

    const double t = interval_ > 0.0f ? std::min(elapsed_ / interval_, 1.0) : 1.0;
    const auto tf = static_cast<float>(t);
    const engine::Point position = cur + (next - cur) * tf;

    if (startAngle > 270.0f && startAngle < 360.0f && endAngle > 0.0f && endAngle < 90.0f) startAngle -= 360.0f;
    if (startAngle > 0.0f && startAngle < 90.0f && endAngle > 270.0f && endAngle < 360.0f) startAngle += 360.0f;
    float angle = startAngle + tf * (endAngle - startAngle);
    if (angle > 360.0f) angle -= 360.0f;

    // Moves by the path's own change only, so movement others give the sprite is kept.
    sprite_->setPosition(sprite_->getPosition() + (position - prevPathPosition_));
    prevPathPosition_ = position;

    if (axisOrientation_ != 0) sprite_->setRotation(snapRotation_ ? endAngle : angle);

    if (position.distanceTo(next) < 0.001f && currentPoint_ + 1 <= last) {
        elapsed_ = 0.0;
        currentPoint_ += 1;
    }

    if (b2Body* body = sprite_->getBody(); body && body->GetType() != b2_dynamicBody) {
        const float ptm = LHSettings::sharedInstance()->ptmRatio;
        const engine::Point p = sprite_->getPosition();
        engine::physics::setTransform(body, b2Vec2(p.x / ptm, p.y / ptm), sprite_->getRotation() * kDegreesToBox2d);
    }
    return true;
}

void LHPathNode::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    engine::RefPtr<LHPathNode> keep(this);  // a path-end notifier may cancel the path
    if (!followPath()) return;
    Node::visit(renderer, parentToWorld);
    const double time = now();
    elapsed_ += time - lastTime_;
    lastTime_ = time;
}

}  // namespace levels
