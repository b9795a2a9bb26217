/*
 * Keeps each touch's current and previous position and routes touch events to registered
 * delegates. An event enters through one of the dispatcher's four phase methods, which drop it
 * while dispatch is off and otherwise run one shared routine. That routine offers each touch to
 * the targeted handlers in priority order, then passes whatever was not swallowed to the standard
 * handlers as one set. A targeted handler that accepts a touch at its beginning records the touch
 * id, and that record alone decides whether it hears of later moves and the end. Registration
 * retains a delegate and removal releases it, so the two must stay paired.
 */
#include "engine/scene/touch.h"

#include <algorithm>

#include "engine/scene/director.h"

namespace engine {

// --- Touch --------------------------------------------------------------------------------------

Touch* Touch::create(int id, Point locationInView) { return createAutoreleased<Touch>(id, locationInView); }

// Both positions start equal, so the delta is zero until the first move.
bool Touch::init(int id, Point locationInView) {
    id_ = id;
    location_ = previous_ = locationInView;
    return true;
}

Point Touch::getLocation() const { return Director::getInstance()->convertToGL(location_); }

Point Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(previous_); }

// The old location must be saved before it is overwritten. Going from (10, 20) to (13, 20) leaves
// previous at (10, 20); the reverse order would make every delta zero.
void Touch::moveTo(Point locationInView) {
    previous_ = location_;
    location_ = locationInView;
}

// --- TouchDispatcher ----------------------------------------------------------------------------
//
// Handlers are shared between the live lists and the snapshot a dispatch walks, so the lists can
// change during a dispatch: a removed handler is flagged and skipped, an added one waits for the
// next dispatch. Each delegate is retained for the length of every call into it, so a delegate
// that unregisters itself (and loses its last reference) is destroyed only after its call returns.

namespace {

// Claims are stored as touch ids rather than pointers, so a later phase matches by id even if it
// arrives with a different Touch object.
struct TargetedHandler {
    TargetedTouchDelegate* delegate;
    int priority;
    bool swallows;
    bool removed = false;
    std::vector<int> claimedTouchIds;

    bool hasClaimed(int id) const {
        return std::find(claimedTouchIds.begin(), claimedTouchIds.end(), id) != claimedTouchIds.end();
    }
    void dropClaim(int id) { std::erase(claimedTouchIds, id); }
};

struct StandardHandler {
    StandardTouchDelegate* delegate;
    int priority;
    bool removed = false;
};

// Ties a retain to a scope, so the release happens on every way out, including the continue and
// return statements in the dispatch loops. Copying is disabled because a copy would release a
// second time without having retained.
template <class Delegate>
class CallGuard {
public:
    explicit CallGuard(Delegate* d) : delegate_(d) { delegate_->touchDelegateRetain(); }
    ~CallGuard() { delegate_->touchDelegateRelease(); }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

private:
    Delegate* delegate_;
};

// Inserts after every handler of the same or a lower priority number: equal priorities keep the
// order in which they were added.
template <class Handler>
void insertByPriority(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> handler) {
    // upper_bound finds the first handler with a strictly greater number: adding priority 0 to
    // -128, 0, 5 inserts at index 2, after the existing 0. The list must already be sorted for
    // this to hold.
    auto at = std::upper_bound(list.begin(), list.end(), handler->priority,
                               [](int priority, const std::shared_ptr<Handler>& h) { return priority < h->priority; });
    list.insert(at, std::move(handler));
}

template <class Handler, class Delegate>
auto findHandler(std::vector<std::shared_ptr<Handler>>& list, const Delegate* delegate) {
    return std::find_if(list.begin(), list.end(), [delegate](const auto& h) { return h->delegate == delegate; });
}

enum class Phase { Began, Moved, Ended, Cancelled };

void eraseTouch(std::vector<Touch*>& touches, Touch* touch) { std::erase(touches, touch); }

}  // namespace

struct TouchDispatcher::Impl {
    std::vector<std::shared_ptr<TargetedHandler>> targeted;
    std::vector<std::shared_ptr<StandardHandler>> standard;

    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    void offerToTargeted(Touch* touch, Phase phase, const std::vector<std::shared_ptr<TargetedHandler>>& handlers,
                         std::vector<Touch*>& remaining);
};

void TouchDispatcher::Impl::dispatch(const std::vector<Touch*>& touches, Phase phase) {
    // Copying the shared pointers keeps each handler object alive, flag included, even after it is
    // erased from the live list.
    const auto targetedSnapshot = targeted;
    const auto standardSnapshot = standard;

    if (phase == Phase::Began) {
        // The end of an earlier touch with the same id may have been lost (dispatch was off): its
        // claim must not capture the new touch.
        for (Touch* touch : touches) {
            for (const auto& handler : targetedSnapshot) handler->dropClaim(touch->getID());
        }
    }
    // Swallowing edits this copy, so the loop over the caller's list is not disturbed.
    std::vector<Touch*> remaining = touches;
    for (Touch* touch : touches) offerToTargeted(touch, phase, targetedSnapshot, remaining);

    if (remaining.empty()) return;
    for (const auto& handler : standardSnapshot) {
        // Test the flag before building the guard: once removed, the delegate may already be
        // destroyed, and retaining it would touch freed memory.
        if (handler->removed) continue;
        CallGuard guard(handler->delegate);
        switch (phase) {
            case Phase::Began: handler->delegate->touchesBegan(remaining); break;
            case Phase::Moved: handler->delegate->touchesMoved(remaining); break;
            case Phase::Ended: handler->delegate->touchesEnded(remaining); break;
            case Phase::Cancelled: handler->delegate->touchesCancelled(remaining); break;
        }
    }
}

void TouchDispatcher::Impl::offerToTargeted(Touch* touch, Phase phase,
                                            const std::vector<std::shared_ptr<TargetedHandler>>& handlers,
                                            std::vector<Touch*>& remaining) {
    const int id = touch->getID();
    for (const auto& handler : handlers) {
        if (handler->removed) continue;
        CallGuard guard(handler->delegate);
        if (phase == Phase::Began) {
            if (!handler->delegate->touchBegan(touch)) continue;
            // A delegate that unregistered itself during its own call keeps no claim.
            if (!handler->removed && !handler->hasClaimed(id)) handler->claimedTouchIds.push_back(id);
        } else {
            // A handler without a claim is passed over before its swallow setting is looked at, so
            // it cannot hide a touch it refused.
            if (!handler->hasClaimed(id)) continue;
            if (phase == Phase::Moved) {
                handler->delegate->touchMoved(touch);
            } else {
                // The claim goes before the callback, so the handler no longer owns this id while
                // its delegate reacts to the end.
                handler->dropClaim(id);
                if (phase == Phase::Ended) handler->delegate->touchEnded(touch);
                else handler->delegate->touchCancelled(touch);
            }
        }
        // Only a handler that claimed the touch gets here. If touches 1 and 2 arrive and a
        // swallowing handler claims 1, the standard delegates receive only 2. Without swallowing,
        // the loop goes on and later handlers may claim the same touch too.
        if (handler->swallows) {
            eraseTouch(remaining, touch);
            return;
        }
    }
}

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}

TouchDispatcher::~TouchDispatcher() { removeAllDelegates(); }

// A null or already registered delegate returns before the retain, so the count rises once per
// registration; a repeated add also leaves the old priority in place.
void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || isRegistered(delegate)) return;
    delegate->touchDelegateRetain();
    insertByPriority(impl_->standard, std::make_shared<StandardHandler>(StandardHandler{delegate, priority}));
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate || isRegistered(delegate)) return;
    delegate->touchDelegateRetain();
    insertByPriority(impl_->targeted,
                     std::make_shared<TargetedHandler>(TargetedHandler{delegate, priority, swallowsTouches, false, {}}));
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    auto it = findHandler(impl_->standard, delegate);
    if (it == impl_->standard.end()) return;
    (*it)->removed = true;
    // Erase before releasing: the release may destroy the delegate, and a removal call from its
    // destructor then finds no entry and returns instead of releasing twice.
    impl_->standard.erase(it);
    delegate->touchDelegateRelease();
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    auto it = findHandler(impl_->targeted, delegate);
    if (it == impl_->targeted.end()) return;
    (*it)->removed = true;
    impl_->targeted.erase(it);
    delegate->touchDelegateRelease();
}

void TouchDispatcher::removeAllDelegates() {
    // Empty the lists before releasing: a release may destroy a delegate that unregisters itself.
    auto targeted = std::move(impl_->targeted);
    auto standard = std::move(impl_->standard);
    impl_->targeted.clear();
    impl_->standard.clear();
    // Every handler is flagged before the first release, so a dispatch in progress skips them all,
    // whatever the releases set off.
    for (auto& handler : targeted) handler->removed = true;
    for (auto& handler : standard) handler->removed = true;
    for (auto& handler : targeted) handler->delegate->touchDelegateRelease();
    for (auto& handler : standard) handler->delegate->touchDelegateRelease();
}

// Moves the same handler object, so its claims survive and no retain or release is needed. It
// lands last among equals of the new priority, while a dispatch already under way keeps its old
// order.
void TouchDispatcher::setPriority(TargetedTouchDelegate* delegate, int priority) {
    auto it = findHandler(impl_->targeted, delegate);
    if (it == impl_->targeted.end()) return;
    // This extra reference keeps the handler alive once the list drops its own.
    std::shared_ptr<TargetedHandler> handler = *it;
    impl_->targeted.erase(it);
    handler->priority = priority;
    insertByPriority(impl_->targeted, std::move(handler));
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    return findHandler(impl_->targeted, delegate) != impl_->targeted.end();
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    return findHandler(impl_->standard, delegate) != impl_->standard.end();
}

// The switch is read once per event: events arriving while it is off are discarded, not queued,
// and turning it off inside a callback does not stop the dispatch already running.
void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    if (enabled_) impl_->dispatch(touches, Phase::Began);
}

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    if (enabled_) impl_->dispatch(touches, Phase::Moved);
}

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    if (enabled_) impl_->dispatch(touches, Phase::Ended);
}

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    if (enabled_) impl_->dispatch(touches, Phase::Cancelled);
}

}  // namespace engine
