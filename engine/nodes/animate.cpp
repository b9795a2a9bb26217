#include "engine/nodes/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate();
    action->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    action->animation_ = animation;
    return autoreleased(action);
}

Animate::~Animate() = default;

Action* Animate::clone() const { return create(animation_); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    lastFrame_ = -1;
    originalFrame_.reset();
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_ && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite_->displayFrame();
}

void Animate::stop() {
    if (sprite_ && originalFrame_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setDisplayFrame(originalFrame_);
    }
    ActionInterval::stop();
    sprite_ = nullptr;
}

void Animate::step(float dt) {
    elapsed_ += dt;
    update(static_cast<float>(progressAt(elapsed_)));
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    int index = count - 1;
    if (t < 1) {
        // Position within the current loop; the small bias keeps a frame from showing one tick late
        // when t lands on a frame boundary but rounds just below it.
        const unsigned loops = animation_->getLoops();
        double progress = static_cast<double>(t) * loops;
        // One pass (most animations) from 0 on is already within its loop.
        if (loops != 1 || progress < 0) progress -= std::floor(progress);
        index = std::clamp(static_cast<int>(progress * count + 1e-4), 0, count - 1);
    }
    if (index != lastFrame_) {
        sprite_->setDisplayFrame(frames[static_cast<std::size_t>(index)].get());
        lastFrame_ = index;
    }
}

}  // namespace engine
