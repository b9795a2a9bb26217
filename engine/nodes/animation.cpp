/*
 * Fills animations with sprite frames and keeps them by name. The frame list and the cache's map
 * both hold references, so an animation built by a factory outlives the pool's next drain once it
 * is cached or retained.
 */
#include "engine/nodes/animation.h"

#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerFrame, loops);
}

// Goes through addSpriteFrame and the setters so their corrections apply: five pointers with one
// null and a delay of 0.1 give four frames and a pass of 0.4 seconds.
bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    setDelayPerUnit(delayPerFrame);
    setLoops(loops);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    const Size size = texture->getContentSize(Director::getInstance()->getContentScaleFactor());
    addSpriteFrame(SpriteFrame::create(texture, {{0, 0}, size}));
    return true;
}

InstanceSlot<AnimationCache>& AnimationCache::instanceSlot() {
    static InstanceSlot<AnimationCache> slot("AnimationCache");
    return slot;
}

AnimationCache* AnimationCache::getInstance() { return &instanceSlot().get(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A second animation under the same name replaces the first and releases it; null leaves the
    // existing entry alone.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto found = animations_.find(name);
    if (found == animations_.end()) {
        log("AnimationCache: animation not found: %s", name.c_str());
        return nullptr;
    }
    // The pointer is borrowed from the cache: retain it to keep it past a removal.
    return found->second.get();
}

// A running Animate holds its own reference, so it can finish after this.
void AnimationCache::removeAnimationByName(const std::string& name) { animations_.erase(name); }

void AnimationCache::removeAll() { animations_.clear(); }

}  // namespace engine
