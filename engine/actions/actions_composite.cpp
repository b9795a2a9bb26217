// Actions made of other actions: sequence, spawn, repeat, repeat forever and time reversal.
#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// The cast is unchecked, so clone() of a finite action must itself give a finite action.
FiniteTimeAction* finiteClone(const FiniteTimeAction* action) {
    return static_cast<FiniteTimeAction*>(action->clone());
}

FiniteTimeAction* finiteReverse(const FiniteTimeAction* action) {
    return static_cast<FiniteTimeAction*>(action->reverse());
}

// Cycles within this margin of their end count as complete (time is float between actions).
constexpr double kCycleMargin = 1e-6;

}  // namespace

// --- Sequence -------------------------------------------------------------------------------------

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) return nullptr;
    auto* action = new Sequence();
    const float total = one->getDuration() + two->getDuration();
    action->initWithDuration(total);
    action->actions_[0] = one;
    action->actions_[1] = two;
    // Share of the total time that belongs to the first half: 1 s then 3 s gives 0.25. Two
    // instants total 0 and get 0, which sends each forward update straight to the second half.
    action->split_ = total > 0 ? one->getDuration() / total : 0;
    return autoreleased(action);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return nullptr;
    // A lone action still gets a second half so the sequence has the usual shape.
    if (actions.size() == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    // Nests to the left: a, b, c becomes ((a, b), c), so one two-part class handles a list of any
    // length. A null entry makes createWithTwoActions() fail, and with it the whole list.
    FiniteTimeAction* chain = actions[0];
    for (std::size_t i = 1; i < actions.size(); ++i) {
        chain = createWithTwoActions(chain, actions[i]);
        if (!chain) return nullptr;
    }
    // Holds because the list has at least two entries here, so the loop has replaced the plain
    // first action with a Sequence.
    return static_cast<Sequence*>(chain);
}

Action* Sequence::clone() const { return createWithTwoActions(finiteClone(actions_[0]), finiteClone(actions_[1])); }

// Swaps the halves as well as reversing each one. If either has no reverse, the null check in
// createWithTwoActions() makes the result null.
Action* Sequence::reverse() const {
    return createWithTwoActions(finiteReverse(actions_[1]), finiteReverse(actions_[0]));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means no half has started yet. Resetting it here lets a Repeat run the same sequence
    // again from the top.
    last_ = -1;
}

void Sequence::stop() {
    // Only the current half can still be running, as update() stops a half when it leaves it.
    if (last_ != -1) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    int found;
    double local;
    if (t + kCycleMargin < split_) {
        found = 0;
        local = split_ > 0 ? t / split_ : 1;
    } else {
        found = 1;
        // Rescales the rest of the time to 0..1: with split_ 0.25, t = 0.5 gives 0.25 / 0.75, a
        // third of the second half. A split_ of 1 leaves no time to divide by, so the second half
        // goes straight to its end.
        local = split_ >= 1 ? 1 : (t - split_) / (1 - split_);
    }
    if (found == 1) {
        if (last_ == -1) {
            // The first action was skipped over within one step: it still runs to its end.
            actions_[0]->startWithTarget(target_);
            actions_[0]->update(1);
            actions_[0]->stop();
        } else if (last_ == 0) {
            // The last tick before the split rarely lands on it. If t jumps from 0.4 to 0.6 over a
            // split of 0.5, the first half has only seen 0.8 and would stop short without this.
            actions_[0]->update(1);
            actions_[0]->stop();
        }
    } else if (last_ == 1) {
        // Played backwards (reverse time): the second action goes back to its start.
        actions_[1]->update(0);
        actions_[1]->stop();
    }
    // An instant runs once however often the sequence updates while it is current.
    if (found == last_ && actions_[found]->isDone()) return;
    // Started only on becoming current, so in forward play a MoveBy, for instance, reads the
    // position that the half before it left behind.
    if (found != last_) actions_[found]->startWithTarget(target_);
    actions_[found]->update(static_cast<float>(local));
    last_ = found;
}

// --- Spawn ----------------------------------------------------------------------------------------

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (!one || !two) return nullptr;
    auto* action = new Spawn();
    // Both durations are read before any padding, so at most one of the two branches below
    // applies.
    const float d1 = one->getDuration();
    const float d2 = two->getDuration();
    // For 3 s and 1 s the spawn lasts 3 s, and the second action becomes a sequence of 1 s plus a
    // 2 s delay. With equal lengths, update() can hand the same t to both.
    action->initWithDuration(std::max(d1, d2));
    // The shorter one waits out the difference so both span the whole spawn.
    if (d1 > d2) two = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    if (d2 > d1) one = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    action->one_ = one;
    action->two_ = two;
    return autoreleased(action);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) return nullptr;
    if (actions.size() == 1) return createWithTwoActions(actions[0], DelayTime::create(0));
    FiniteTimeAction* group = actions[0];
    for (std::size_t i = 1; i < actions.size(); ++i) {
        group = createWithTwoActions(group, actions[i]);
        if (!group) return nullptr;
    }
    return static_cast<Spawn*>(group);
}

Action* Spawn::clone() const { return createWithTwoActions(finiteClone(one_), finiteClone(two_)); }
// The order of the two does not matter as they run together. A padded side is a sequence, so its
// reverse waits first and then plays, which mirrors the original timing.
Action* Spawn::reverse() const { return createWithTwoActions(finiteReverse(one_), finiteReverse(two_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    one_->update(t);
    two_->update(t);
}

// --- Repeat ---------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (!inner) return nullptr;
    auto* action = new Repeat();
    action->initWithDuration(inner->getDuration() * static_cast<float>(times));
    action->inner_ = inner;
    action->times_ = times;
    return autoreleased(action);
}

Action* Repeat::clone() const { return create(finiteClone(inner_), times_); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    total_ = 0;
    // End of the current cycle on the 0..1 scale of the whole repeat: 0.25 for the first of 4
    // cycles.
    nextDt_ = times_ > 0 ? 1.0 / times_ : 1.0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // Finished cycles were already stopped in update(), so the inner action is stopped here only
    // if a cycle is still open.
    if (total_ < times_) inner_->stop();
    ActionInterval::stop();
}

// Counts finished cycles rather than time, so zero repeats are done at once.
bool Repeat::isDone() const { return total_ >= times_; }

void Repeat::update(float t) {
    if (times_ == 0) return;
    // Every cycle that ended by t runs to its end, even several within one step.
    while (total_ < times_ && (t >= 1 || t + kCycleMargin >= nextDt_)) {
        inner_->update(1);
        inner_->stop();
        ++total_;
        // Worked out afresh from the count, not summed up, so rounding errors do not build up over
        // many cycles.
        nextDt_ = (total_ + 1.0) / times_;
        if (total_ < times_) inner_->startWithTarget(target_);
    }
    // With 4 cycles, t = 0.6 has closed two, and the third gets 0.6 * 4 - 2 = 0.4. The clamp is
    // needed because the margin can close a cycle slightly early, which would make this a little
    // negative.
    if (total_ < times_) inner_->update(static_cast<float>(std::clamp(static_cast<double>(t) * times_ - total_, 0.0, 1.0)));
}

// --- RepeatForever --------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    if (!inner) return nullptr;
    auto* action = new RepeatForever();
    action->initWithDuration(inner->getDuration());
    action->inner_ = inner;
    return autoreleased(action);
}

Action* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Drives the inner action through step() rather than update(), so the inner action keeps its own
// clock and decides when a cycle ends.
void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!inner_->isDone()) return;
    // The time past the end carries into the next cycle so cycles keep a steady rhythm.
    const double overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // A 2 s cycle that reaches 2.3 s passes 0.3 s on. An excess of a whole cycle or more is
    // dropped, so one call restarts the inner action at most once.
    if (overshoot > 0 && overshoot < inner_->getDuration()) inner_->step(static_cast<float>(overshoot));
}

// --- ReverseTime ----------------------------------------------------------------------------------

ReverseTime* ReverseTime::create(FiniteTimeAction* inner) {
    if (!inner) return nullptr;
    auto* action = new ReverseTime();
    action->initWithDuration(inner->getDuration());
    action->inner_ = inner;
    return autoreleased(action);
}

Action* ReverseTime::clone() const { return create(finiteClone(inner_)); }

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ReverseTime::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Needs no reverse() from the inner action, which starts as usual and is then shown its end first.
// A Sequence inside handles the falling time by going from its second half back to its first.
void ReverseTime::update(float t) { inner_->update(1 - t); }

}  // namespace engine
