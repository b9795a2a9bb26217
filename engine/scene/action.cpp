/*
 * Turns the seconds passed to step into the 0..1 progress that update receives; an instant goes
 * straight to 1.
 */
#include "engine/scene/action.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times add up in floating point; an action within this margin of its end is finished.
constexpr double kEndMargin = 1e-6;
}  // namespace

Action* Action::reverse() const { return nullptr; }
bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }
void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    return true;
}

// Thirty steps of 1/60 may sum to just under 0.5; the margin still ends the action there.
bool ActionInterval::isDone() const { return elapsed_ >= duration_ - kEndMargin; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::progressAt(double elapsed) const {
    // Testing the end first also keeps a zero duration from dividing; 0.5 s into 2 s gives 0.25.
    return elapsed >= duration_ - kEndMargin ? 1.0 : std::clamp(elapsed / duration_, 0.0, 1.0);
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    update(static_cast<float>(isDone() ? 1.0 : progressAt(elapsed_)));
}

void ActionInstant::step(float) { update(1); }

}  // namespace engine
