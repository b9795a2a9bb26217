// Node: children, stage membership, schedules and actions.
#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/scene/action.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scheduler.h"

namespace engine {

namespace {

// One counter serves all parents, so no two insertions or reorderings share a number and equal z
// orders sort in one definite way.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actionManager() { return *Director::getInstance()->getActionManager(); }

// Children can add or remove siblings from their hooks, so hooks run over a retained snapshot.
template <class Fn>
void forEachChildSafely(const std::vector<RefPtr<Node>>& children, Fn fn) {
    if (children.empty()) return;
    // The copied references keep a child alive even when a sibling's hook removes it. Such a child
    // is still visited, which is why the stage hooks compare parent_ before they call it.
    const std::vector<RefPtr<Node>> snapshot = children;
    for (Node* child : snapshot) fn(child);
}

}  // namespace

// --- tree ---------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logLine("addChild: the child is null");
        return;
    }
    // A node has one parent at a time, and a node that was its own child would make every walk
    // down the tree endless.
    if (child->parent_ || child == this) {
        log("addChild: the %s already has a parent", child->kindName());
        return;
    }
    insertChild(child, zOrder);
    child->setTag(tag);
    // Set before the hooks below, so the child's onEnter can already reach its parent.
    child->parent_ = this;
    // On a running parent the child goes through both hooks at once; otherwise it waits for the
    // parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    // Only marks the order as stale; the sorting is left to getChildren, so adding many children
    // in a row does not sort each time.
    reorderDirty_ = true;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    // A new number moves the child behind siblings of the same z order: with A at 1 and B at 2,
    // reordering A to the z order it has gives it 3, and B now comes before A.
    child->orderOfArrival_ = nextOrderOfArrival();
    reorderDirty_ = true;
}

void Node::sortChildren() const {
    std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->orderOfArrival_ < r->orderOfArrival_;
    });
    reorderDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// If several children share the tag, the first in sorted order is returned, that is the one with
// the lowest z order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

namespace {
// Takes a child the parent has let go of off the stage, and drops the parent's reference.
void detach(RefPtr<Node> child, bool wasOnStage, bool cleanup) {
    // The exit hooks and cleanup run while the parent is still set, so overrides can use it.
    // Without cleanup the node keeps its schedules and actions, paused by onExit, and goes on with
    // them when it is added again.
    if (wasOnStage && child->isRunning()) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
}
}  // namespace

void Node::removeChild(Node* child, bool cleanup) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Taking the reference out first keeps the child alive through the erase. The list is complete
    // again before any hook runs, so a hook may add or remove siblings.
    RefPtr<Node> removed = std::move(*it);
    children_.erase(it);
    detach(std::move(removed), running_, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> removed;
    // The list is emptied before the first hook, so hooks see no children, and one they add stays.
    removed.swap(children_);
    for (RefPtr<Node>& child : removed) detach(std::move(child), running_, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // This may drop the last reference to the node, so nothing here touches it afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

// --- stage --------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are entered: a child that a hook adds meanwhile is then entered by
    // addChild, and the running_ test below keeps it from being entered twice.
    running_ = true;
    resumeSchedulerAndActions();
    forEachChildSafely(getChildren(), [this](Node* child) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(getChildren(), [this](Node* child) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(getChildren(), [this](Node* child) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    });
}

void Node::onExit() {
    // Cleared first, so a child added from an exit hook is not entered.
    running_ = false;
    pauseSchedulerAndActions();
    forEachChildSafely(getChildren(), [this](Node* child) {
        if (child->parent_ == this && child->running_) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    // A scheduled node is held by the scheduler, so without this step it would outlive its removal
    // from the tree.
    unscheduleAllSelectors();
    forEachChildSafely(getChildren(), [](Node* child) { child->cleanup(); });
}

// --- schedules ----------------------------------------------------------------------------------

void Node::schedule(ScheduleSelector selector) { schedule(selector, 0); }

void Node::schedule(ScheduleSelector selector, float interval) {
    // The paused flag counts only when this is the node's first live schedule; later ones share
    // the state the scheduler already keeps for it.
    scheduler().schedule(this, selector, interval, !running_);
}

void Node::scheduleOnce(ScheduleSelector selector, float delay) {
    // With repeat 0 the first firing brings the count to 1, above 0, and ends the timer. A delay
    // of 0.5 fires once half a second has built up; a delay of 0 fires the next time timers run.
    scheduler().schedule(this, selector, 0, !running_, 0, delay);
}

void Node::unschedule(ScheduleSelector selector) { scheduler().unschedule(this, selector); }
void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }
void Node::scheduleUpdate() { scheduler().scheduleUpdate(this, 0, !running_); }
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::pauseSchedulerAndActions() {
    // The scheduler keeps a flag, not a count, so one resume undoes several pauses. It keeps
    // nothing for a node without schedules, so schedules made off the stage pass !running_
    // themselves.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logLine("runAction: the action is null");
        return nullptr;
    }
    // Off the stage the action is added paused, and onEnter resumes it.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
std::size_t Node::numberOfRunningActions() const { return actionManager().numberOfRunningActionsInTarget(this); }

}  // namespace engine
