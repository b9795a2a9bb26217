#pragma once
// Touches and their dispatch. Targeted delegates are offered each touch first, by priority (lower
// number first; equal priorities in the order they were added); a delegate that claims a touch in
// touchBegan gets its moves and end, and when it swallows, nobody after it sees that touch. Whole-set
// delegates then get the touches nobody swallowed. Delegates may be added or removed during a dispatch:
// one added waits for the next event, one removed gets no further calls. Claims follow the touch id.
// Adding a delegate that is already registered changes nothing.

#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, Point locationInView);
    bool init(int id, Point locationInView);

    int getID() const { return id_; }
    // View coordinates: design points, origin at the top left.
    Point getLocationInView() const { return location_; }
    Point getPreviousLocationInView() const { return previous_; }
    // GL coordinates: design points, origin at the bottom left.
    Point getLocation() const;
    Point getPreviousLocation() const;
    Point getDelta() const { return getLocation() - getPreviousLocation(); }
    void moveTo(Point locationInView);

private:
    int id_ = 0;
    Point location_, previous_;
};

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;  // true claims the touch
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
    // Called by the dispatcher while it holds the delegate.
    virtual void touchDelegateRetain() {}
    virtual void touchDelegateRelease() {}
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const std::vector<Touch*>&) {}
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    virtual void touchesCancelled(const std::vector<Touch*>&) {}
    virtual void touchDelegateRetain() {}
    virtual void touchDelegateRelease() {}
};

class TouchDispatcher {
public:
    static constexpr int kMenuHandlerPriority = -128;

    TouchDispatcher();
    ~TouchDispatcher();

    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TargetedTouchDelegate* delegate, int priority);
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;

    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool enabled_ = true;
};

}  // namespace engine
