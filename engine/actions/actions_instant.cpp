// Instant actions: callbacks and the end of a grid effect.
#include "engine/actions/actions.h"
#include "engine/scene/grid_effect.h"
#include "engine/scene/node.h"

namespace engine {

// A null target or selector is accepted here and makes update() do nothing, so the action can
// still take its place in a sequence.
CallFunc* CallFunc::create(Ref* target, CallFuncSelector selector) {
    auto* action = new CallFunc();
    action->callTarget_ = target;
    action->selector_ = selector;
    return autoreleased(action);
}

Action* CallFunc::clone() const { return create(callTarget_, selector_); }

// The progress value is ignored: each call to update() is one callback, and running it just once
// is up to the caller, as Sequence does.
void CallFunc::update(float) {
    if (callTarget_ && selector_) (callTarget_->*selector_)();
}

CallFuncN* CallFuncN::create(Ref* target, CallFuncNSelector selector) {
    auto* action = new CallFuncN();
    action->callTarget_ = target;
    action->selector_ = selector;
    return autoreleased(action);
}

Action* CallFuncN::clone() const { return create(callTarget_, selector_); }

void CallFuncN::update(float) {
    // Passes the node the action runs on, which may differ from the object that receives the call.
    if (callTarget_ && selector_) (callTarget_->*selector_)(target_);
}

CallFuncND* CallFuncND::create(Ref* target, CallFuncNDSelector selector, void* data) {
    auto* action = new CallFuncND();
    action->callTarget_ = target;
    action->selector_ = selector;
    action->data_ = data;
    return autoreleased(action);
}

// Clones share the same raw data pointer, so the data must outlive all of them.
Action* CallFuncND::clone() const { return create(callTarget_, selector_, data_); }

void CallFuncND::update(float) {
    if (callTarget_ && selector_) (callTarget_->*selector_)(target_, data_);
}

StopGrid* StopGrid::create() {
    auto* action = new StopGrid();
    return autoreleased(action);
}

Action* StopGrid::clone() const { return create(); }

// Acts at the start and not in update(). The grid is only switched off: its moved corners stay as
// they are until resetVertices().
void StopGrid::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    GridEffect* grid = target ? target->getGrid() : nullptr;
    if (grid && grid->isActive()) grid->setActive(false);
}

}  // namespace engine
