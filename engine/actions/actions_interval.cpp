// Interval actions that drive one property of their node.
#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Gives values beyond both ends when t leaves 0..1, which lets eased motion overshoot.
float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Easings such as elastic overshoot 0..1; a byte past its range would wrap round and flash.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    // Clamped before rounding: 0 to 255 at t = 1.1 gives 280.5 and is held at 255.
    return static_cast<std::uint8_t>(std::lround(std::clamp(lerp(from, to, t), 0.f, 255.f)));
}

}  // namespace

// --- MoveTo / MoveBy ------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, Point position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    return autoreleased(action);
}

Action* MoveTo::clone() const { return create(getDuration(), end_); }

// The start is read when the action begins, not when it is created, so the move sets off from
// wherever earlier actions left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    // The end uses the stored position, since start_ + delta_ may round to a value just beside it.
    target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

MoveBy* MoveBy::create(float duration, Point delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    return autoreleased(action);
}

Action* MoveBy::clone() const { return create(getDuration(), delta_); }
// Only the offset is negated, so the way back begins from where the node then stands.
Action* MoveBy::reverse() const { return create(getDuration(), delta_ * -1); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Positions are worked out from the recorded start, not added up tick by tick, so neither the
    // frame rate nor a time running backwards causes drift.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

// --- ScaleTo --------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return autoreleased(action);
}

Action* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

// Both axes are recorded separately, so a node that starts out stretched still reaches the two end
// values together.
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // As in MoveTo, the end value is set directly to avoid a rounding remainder.
    target_->setScaleX(t >= 1 ? endX_ : lerp(startX_, endX_, t));
    target_->setScaleY(t >= 1 ? endY_ : lerp(startY_, endY_, t));
}

// --- RotateTo -------------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->end_ = degrees;
    return autoreleased(action);
}

Action* RotateTo::clone() const { return create(getDuration(), end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The node looks the same after dropping whole turns; the shorter way is then at most half a turn.
    // Exactly half a turn keeps the direction it was asked for.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 degrees the difference is -340, which the lines below turn into +20. The node
    // then ends at 370, which looks the same as 10.
    delta_ = std::fmod(end_ - start_, 360.0f);
    // Lets a half turn that rounding has pushed just past 180 still count as exactly half, so it
    // does not flip direction.
    constexpr float kHalfTurnMargin = 1e-3f;
    if (delta_ > 180 + kHalfTurnMargin) delta_ -= 360;
    if (delta_ < -180 - kHalfTurnMargin) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- fades ----------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->to_ = opacity;
    return autoreleased(action);
}

Action* FadeTo::clone() const { return create(getDuration(), to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade begins at the node's current opacity, so it does not jump when another fade was cut
    // short.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    return autoreleased(action);
}

Action* FadeIn::clone() const { return create(getDuration()); }
Action* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

void FadeIn::update(float t) {
    // Runs from 0 to 255 whatever opacity the node had, so a half-transparent node first drops to
    // invisible. These fixed ends are what make FadeOut an exact reverse.
    if (target_) target_->setOpacity(lerpByte(0, 255, t));
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    return autoreleased(action);
}

Action* FadeOut::clone() const { return create(getDuration()); }
Action* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

void FadeOut::update(float t) {
    if (target_) target_->setOpacity(lerpByte(255, 0, t));
}

// --- Blink ----------------------------------------------------------------------------------------

Blink* Blink::create(float duration, unsigned blinks) {
    auto* action = new Blink();
    action->initWithDuration(duration);
    // At least one blink, because update() divides by this number.
    action->blinks_ = blinks > 0 ? blinks : 1;
    return autoreleased(action);
}

Action* Blink::clone() const { return create(getDuration(), blinks_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Kept so that a node that was hidden before blinking is hidden again afterwards.
    originalVisible_ = target->isVisible();
}

void Blink::stop() {
    // Needed when the action is cut short in the hidden half of a blink, which would otherwise
    // leave the node invisible.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// Each blink is hidden for its first half and shown for its second.
void Blink::update(float t) {
    if (!target_) return;
    // The end must not go through the formula below: t = 1 can leave a remainder of 0, which
    // counts as hidden.
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    const float slice = 1.0f / static_cast<float>(blinks_);
    // With 2 blinks a slice is 0.5: the node is hidden up to t = 0.25, shown until 0.5, then
    // hidden again.
    target_->setVisible(std::fmod(t, slice) > slice * 0.5f);
}

// --- TintTo ---------------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->to_ = {r, g, b};
    return autoreleased(action);
}

Action* TintTo::clone() const { return create(getDuration(), to_.r, to_.g, to_.b); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Each channel is blended and clamped on its own, so an overshooting ease can shift the hue a
    // little but cannot wrap a channel round.
    target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

// --- DelayTime ------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    // A length of 0 is useful too: Sequence and Spawn use it as the second part when they are
    // given a single action.
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

Action* DelayTime::clone() const { return create(getDuration()); }
Action* DelayTime::reverse() const { return create(getDuration()); }
// Nothing to do, as the duration alone makes a sequence wait.
void DelayTime::update(float) {}

}  // namespace engine
