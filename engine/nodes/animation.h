#pragma once
// Frame animations: sprite frames shown one after another, each for the same delay, played `loops`
// times by an Animate action; and a process-wide cache of animations by name.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/scene/action.h"

namespace engine {

class Sprite;

class Animation : public Ref {
public:
    static Animation* create();
    // Null entries of `frames` are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of a file as one more frame; false (logged by the cache) when missing.
    bool addSpriteFrameWithFileName(const std::string& file);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    std::size_t frameCount() const { return frames_.size(); }

    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // Seconds of one pass through the frames.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Shows the frames of an animation on a sprite; restores the original frame at the end when the
// animation asks for it. Final: its own step calls its own update and done test directly, since
// dozens of looping animations step every frame.
class Animate final : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }
protected:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    // The target as a sprite, found once as the action starts rather than every frame; null for
    // another kind of node. Alive while the action runs, as the target is.
    Sprite* sprite_ = nullptr;
    int lastFrame_ = -1;
};

class AnimationCache {
public:
    static AnimationCache* getInstance();  // the current game root's
    static InstanceSlot<AnimationCache>& instanceSlot();
    void addAnimation(Animation* animation, const std::string& name);
    // nullptr and one log line when there is none.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAll();

private:
    friend class Installed<AnimationCache>;
    AnimationCache() = default;
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
