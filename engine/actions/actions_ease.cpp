// Easings: an inner action played on a reshaped time curve.
#include <cmath>
#include <numbers>

#include "engine/actions/actions.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Four parabola pieces that meet at 1, the points where the ball touches the floor. At t = 0.5 the
// second piece applies: t becomes about -0.045, and the result is 0.0156 + 0.75 = 0.7656.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    // The last, smallest bounce: t = 1 leaves 0.125 / 2.75, whose scaled square is 0.015625, so
    // the curve ends on 1.
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The curves below hand such times back unchanged, which makes the start and end exact in spite of
// rounding. Times outside 0..1, as from an outer elastic ease, pass through too.
bool atAnEnd(float t) { return t <= 0 || t >= 1; }

float bounceOut(float t) { return atAnEnd(t) ? t : bounceTime(t); }
float bounceIn(float t) { return atAnEnd(t) ? t : 1 - bounceTime(1 - t); }
float bounceInOut(float t) {
    if (atAnEnd(t)) return t;
    // Each half is squeezed into half the time and half the height: t = 0.25 gives (1 - 0.7656) /
    // 2, about 0.117. Both formulas give 0.5 in the middle, so there is no jump.
    return t < 0.5f ? (1 - bounceTime(1 - 2 * t)) * 0.5f : bounceTime(2 * t - 1) * 0.5f + 0.5f;
}

// A sine wave that grows towards the end and dips below 0 on the way. The period divides, so it
// must be above zero; the elastic create() functions use 0.3 for anything else.
float elasticIn(float t, float period) {
    if (atAnEnd(t)) return t;
    // A quarter period of shift puts the sine at -1 when the shifted time is 0, so the curve meets
    // 1 exactly there.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period);
}

float elasticOut(float t, float period) {
    if (atAnEnd(t)) return t;
    const float s = period / 4;
    // Mirror image of elasticIn: the swing is widest at the start, fades out and passes above 1 on
    // the way.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (atAnEnd(t)) return t;
    const float s = period / 4;
    // Maps 0..1 to -1..1, so the growing and the fading wave meet at 0, where both branches give
    // 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1;
}

ActionInterval* intervalClone(const ActionInterval* action) { return static_cast<ActionInterval*>(action->clone()); }
ActionInterval* intervalReverse(const ActionInterval* action) {
    return static_cast<ActionInterval*>(action->reverse());
}

}  // namespace

ActionEase::~ActionEase() = default;

// Takes over the inner duration, since an ease changes the pace within that time and not its
// length.
bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    initWithDuration(inner->getDuration());
    inner_ = inner;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Starts the inner action on the same node so that it records its own start values. After this
    // it is moved by update() alone, not by step(), so the curve is its only source of time.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The reverse plays the reversed inner action on the mirrored curve. As In(t) equals 1 - Out(1 -
// t), this retraces the same motion backwards; keeping the same curve would put the bounces at the
// wrong end.
#define ENGINE_DEFINE_EASE(Name, Reverse, curve)                                                 \
    Name* Name::create(ActionInterval* action) {                                                 \
        if (!action) return nullptr;                                                             \
        auto* ease = new Name();                                                                 \
        ease->initWithAction(action);                                                            \
        ease->autorelease();                                                                     \
        return ease;                                                                             \
    }                                                                                            \
    Action* Name::clone() const { return create(intervalClone(inner_)); }                        \
    Action* Name::reverse() const { return Reverse::create(intervalReverse(inner_)); }           \
    void Name::update(float t) { inner_->update(curve(t)); }
// In and Out name each other as reverse, while InOut is its own mirror and names itself.
ENGINE_DEFINE_EASE(EaseBounceIn, EaseBounceOut, bounceIn)
ENGINE_DEFINE_EASE(EaseBounceOut, EaseBounceIn, bounceOut)
ENGINE_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, bounceInOut)
#undef ENGINE_DEFINE_EASE

#define ENGINE_DEFINE_ELASTIC(Name, Reverse, curve)                                               \
    Name* Name::create(ActionInterval* action, float period) {                                    \
        if (!action) return nullptr;                                                              \
        auto* ease = new Name();                                                                  \
        ease->initWithAction(action);                                                             \
        ease->period_ = period > 0 ? period : 0.3f;                                               \
        ease->autorelease();                                                                      \
        return ease;                                                                              \
    }                                                                                             \
    Action* Name::clone() const { return create(intervalClone(inner_), period_); }                \
    Action* Name::reverse() const { return Reverse::create(intervalReverse(inner_), period_); }   \
    void Name::update(float t) { inner_->update(curve(t, period_)); }
ENGINE_DEFINE_ELASTIC(EaseElasticIn, EaseElasticOut, elasticIn)
ENGINE_DEFINE_ELASTIC(EaseElasticOut, EaseElasticIn, elasticOut)
ENGINE_DEFINE_ELASTIC(EaseElasticInOut, EaseElasticInOut, elasticInOut)
#undef ENGINE_DEFINE_ELASTIC

}  // namespace engine
