#pragma once
// Touch handling shared by the level objects a player can touch (sprites and Bézier shapes): each
// phase of a touch on the object goes to the object's own observer, then to the one for its tag.

#include <box2d/box2d.h>

#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/touch.h"
#include "levels/lh_touch_info.h"

namespace engine {
class Node;
}

namespace levels {

class LHTouchable : public engine::TargetedTouchDelegate {
public:
    ~LHTouchable() override;

    void registerTouchBeginObserver(engine::Ref* target, ObserverSelector selector);
    void registerTouchMovedObserver(engine::Ref* target, ObserverSelector selector);
    void registerTouchEndedObserver(engine::Ref* target, ObserverSelector selector);
    void setTagTouchBeginObserver(LHObserverPair* pair) { tagBegan_ = pair; }
    void setTagTouchMovedObserver(LHObserverPair* pair) { tagMoved_ = pair; }
    void setTagTouchEndedObserver(LHObserverPair* pair) { tagEnded_ = pair; }
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    virtual bool isTouchedAtPoint(engine::Point point) const = 0;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch*) override {}
    void touchDelegateRetain() override {}
    void touchDelegateRelease() override {}

protected:
    // The node observers are told about; the touch's relative point is taken from its position.
    virtual engine::Node* touchedNode() = 0;
    // `point` in screen points lies in one of the body's fixtures.
    static bool bodyContainsPoint(const b2Body* body, engine::Point point);

private:
    void callObservers(engine::Touch* touch, bool withDelta, const engine::RefPtr<LHObserverPair>& own,
                       const engine::RefPtr<LHObserverPair>& tag);

    engine::RefPtr<LHObserverPair> ownBegan_, ownMoved_, ownEnded_;
    engine::RefPtr<LHObserverPair> tagBegan_, tagMoved_, tagEnded_;
    bool swallowTouches_ = false;
};

}  // namespace levels
