/*
 * Turns touch callbacks into calls on up to two observers, the object's own and the one for its
 * tag. Only touchBegan() tests the position, through the derived class's isTouchedAtPoint(); moves
 * and ends are reported even when the touch has left the object. All three phases meet in
 * callObservers().
 */
#include "levels/lh_touchable.h"

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "levels/lh_settings.h"

namespace levels {

LHTouchable::~LHTouchable() {
    // The dispatcher holds delegates without a reference: never leave it one that is gone.
    if (auto* dispatcher = engine::Director::getInstance()->getTouchDispatcher(); dispatcher && dispatcher->isRegistered(this))
        dispatcher->removeDelegate(this);
}

// Registering again replaces the earlier pair, unlike the tag tables of LHTouchMgr, where the
// first one stays.
void LHTouchable::registerTouchBeginObserver(engine::Ref* target, ObserverSelector selector) {
    ownBegan_ = LHObserverPair::create(target, selector);
}
void LHTouchable::registerTouchMovedObserver(engine::Ref* target, ObserverSelector selector) {
    ownMoved_ = LHObserverPair::create(target, selector);
}
void LHTouchable::registerTouchEndedObserver(engine::Ref* target, ObserverSelector selector) {
    ownEnded_ = LHObserverPair::create(target, selector);
}

bool LHTouchable::bodyContainsPoint(const b2Body* body, engine::Point point) {
    if (!body) return false;
    const float ptm = LHSettings::sharedInstance()->ptmRatio;
    // Box2D works in metres: with a ptmRatio of 32, the point (64, 96) becomes (2, 3).
    const b2Vec2 p(point.x / ptm, point.y / ptm);
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->TestPoint(p)) return true;
    }
    return false;
}

void LHTouchable::callObservers(engine::Touch* touch, bool withDelta, const engine::RefPtr<LHObserverPair>& own,
                                const engine::RefPtr<LHObserverPair>& tag) {
    engine::Node* node = touchedNode();
    LHTouchInfo* info = LHTouchInfo::create();
    info->glPoint = touch->getLocation();
    // A touch at (120, 80) on a node at (100, 50) gives (20, 30).
    info->relativePoint = info->glPoint - node->getPosition();
    info->delta = withDelta ? touch->getDelta() : engine::Point{};
    info->touch = touch;
    info->object = node;
    // Both observers get the same info object, so the second sees changes made by the first. It is
    // autoreleased, so an observer that keeps it must retain it.
    if (own) own->call(info);
    if (tag) tag->call(info);
}

bool LHTouchable::touchBegan(engine::Touch* touch) {
    if (!isTouchedAtPoint(touch->getLocation())) return false;
    callObservers(touch, false, ownBegan_, tagBegan_);
    // The result is the swallow flag, not whether the object was hit.
    return swallowTouches_;
}

void LHTouchable::touchMoved(engine::Touch* touch) { callObservers(touch, true, ownMoved_, tagMoved_); }
void LHTouchable::touchEnded(engine::Touch* touch) { callObservers(touch, true, ownEnded_, tagEnded_); }

}  // namespace levels
