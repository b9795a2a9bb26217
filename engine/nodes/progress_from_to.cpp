/*
 * Blends a progress bar's percentage linearly between two stored ends; cloning and reversing build
 * a new action from those ends.
 */
#include "engine/nodes/progress_timer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->from_ = fromPercent;
    action->to_ = toPercent;
    return autoreleased(action);
}

Action* ProgressFromTo::clone() const { return create(getDuration(), from_, to_); }

Action* ProgressFromTo::reverse() const { return create(getDuration(), to_, from_); }

// From 20 to 80, t = 0.5 gives 50; other kinds of target are left untouched.
void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
