// The frame-animation side of LHSprite.
#include "engine/actions/actions.h"
#include "engine/nodes/sprite_batch.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_animation_node.h"
#include "levels/lh_sprite.h"

namespace levels {

LHAnimationNode* LHSprite::animationReadyToRun(const std::string& name) const {
    if (!loader_) return nullptr;
    LHAnimationNode* animation = loader_->animationWithUniqueName(name);
    if (!animation) return nullptr;
    LHBatch* batch = loader_->batchNodeForFile(animation->getImageName());
    if (!batch) return nullptr;
    // The batch has to be set before computeFrames(), because the frames are taken from it. Both
    // calls write to the node the loader returned, and they run again on every start or prepare.
    animation->setBatchNode(batch->getSpriteBatchNode());
    animation->computeFrames();
    return animation;
}

// An unknown name, a missing loader or a missing batch returns early and leaves whatever is
// running untouched.
void LHSprite::startAnimationNamed(const std::string& name, int startFrame, engine::Ref* target,
                                   engine::CallFuncNDSelector selector, bool notifyLoopForever) {
    LHAnimationNode* animation = animationReadyToRun(name);
    if (!animation) return;
    if (target) {
        animation->runAnimationOnSprite(this, startFrame, target, selector, notifyLoopForever);
    } else {
        // Without a target, the loader's own notifier and loop flag are used, and the caller's
        // selector and notifyLoopForever are ignored. loader_ cannot be null here, since
        // animationReadyToRun() returns null without one.
        animation->runAnimationOnSprite(this, startFrame, loader_->animationEndTarget(), loader_->animationEndSelector(),
                                        loader_->notifiesLoopForeverAnimations());
    }
}

void LHSprite::prepareAnimationNamed(const std::string& name) {
    LHAnimationNode* animation = animationReadyToRun(name);
    if (!animation) return;
    setAnimation(animation);
}

// animation_ is assigned first because setFrame() reads it. Passing null only drops the reference:
// the sprite goes on showing its last frame.
void LHSprite::setAnimation(LHAnimationNode* animation) {
    animation_ = animation;
    if (!animation) return;
    animation->setAnimationTexturePropertiesOnSprite(this);
    setFrame(0);
}

void LHSprite::stopAnimation() {
    stopActionByTag(kAnimationActionTag);
    setAnimation(nullptr);
}

std::string LHSprite::getAnimationName() const { return animation_ ? animation_->getUniqueName() : std::string(); }

int LHSprite::getNumberOfFrames() const { return animation_ ? animation_->numberOfFrames() : -1; }

// Finds the frame by comparing the sprite's present texture rect with each frame's, so it follows
// whatever is on display, not the last index given to setFrame(). If two frames share a rect the
// lower index wins, and no match gives 0.
int LHSprite::getCurrentFrame() const {
    if (!animation_) return 0;
    const auto& frames = animation_->getFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i]->getRect() == getTextureRect()) return static_cast<int>(i);
    }
    return 0;
}

void LHSprite::setFrame(int index) {
    // The range check comes before the cast to size_t, which would turn -1 into a huge index.
    if (!animation_ || index < 0 || index >= animation_->numberOfFrames()) return;
    setDisplayFrame(animation_->getFrames()[static_cast<std::size_t>(index)].get());
    currentFrame_ = index;
}

void LHSprite::nextFrame() {
    const int next = getCurrentFrame() + 1;
    // Without an animation the count is -1 and the current frame 0, so 1 < -1 fails and nothing
    // happens.
    if (next < getNumberOfFrames()) setFrame(next);
}

void LHSprite::prevFrame() {
    const int previous = getCurrentFrame() - 1;
    if (previous >= 0) setFrame(previous);
}

void LHSprite::nextFrameAndRepeat() {
    const int count = getNumberOfFrames();
    if (count <= 0) return;
    const int next = getCurrentFrame() + 1;
    // With 4 frames, going on from frame 3 gives 4, which wraps to 0.
    setFrame(next < count ? next : 0);
}

void LHSprite::prevFrameAndRepeat() {
    const int count = getNumberOfFrames();
    if (count <= 0) return;
    const int previous = getCurrentFrame() - 1;
    // With 4 frames, going back from frame 0 gives -1, which wraps to 3.
    setFrame(previous >= 0 ? previous : count - 1);
}

bool LHSprite::isAtLastFrame() const { return getNumberOfFrames() > 0 && getCurrentFrame() == getNumberOfFrames() - 1; }

// animation_ is kept, so the frame getters still answer for it. stopAnimation() can end the new
// action only if that action carries kAnimationActionTag.
void LHSprite::setAnimationSequence(engine::Action* action) {
    stopActionByTag(kAnimationActionTag);
    if (action) runAction(action);
}

}  // namespace levels
