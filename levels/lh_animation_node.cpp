/*
 * Turns a level's animation entry into engine actions and runs them on sprites. init() reads the
 * settings and frame rectangles, computeFrames() cuts these out of the batch's texture, and
 * runAnimationOnSprite() builds an action from the cut frames. Until a batch node is set and the
 * frames are computed, running does nothing. A start in the middle plays the remaining frames once
 * and then goes on with full passes.
 */
#include "levels/lh_animation_node.h"

#include "engine/actions/actions.h"
#include "engine/nodes/animation.h"
#include "levels/lh_array.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_settings.h"
#include "levels/lh_sprite.h"

namespace levels {
namespace {

// Hands the repeating part of an animation that started mid-way to the sprite once the first
// pass is over.
class RunAnimationSequence : public engine::ActionInstant {
public:
    static RunAnimationSequence* create(engine::Action* next) {
        auto* action = new RunAnimationSequence();
        action->next_ = next;
        action->autorelease();
        return action;
    }
    // The copy gets its own clone of the following action, so two running copies do not share its
    // progress.
    engine::Action* clone() const override { return create(next_.get() ? next_->clone() : nullptr); }
    void update(float) override {
        if (auto* sprite = dynamic_cast<LHSprite*>(getTarget())) sprite->setAnimationSequence(next_.get());
    }

private:
    engine::RefPtr<engine::Action> next_;
};

// Builds one pass over the frames from first to the end; with 5 frames and first = 2 it shows
// frames 2, 3 and 4.
engine::Animate* animateFrames(const std::vector<engine::RefPtr<engine::SpriteFrame>>& frames, std::size_t first,
                               float delay) {
    std::vector<engine::SpriteFrame*> shown;
    for (std::size_t i = first; i < frames.size(); ++i) shown.push_back(frames[i].get());
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(shown, delay, 1));
}

}  // namespace

LHAnimationNode* LHAnimationNode::animationWithDictionary(const LHDictionary* entry) {
    return engine::createAutoreleased<LHAnimationNode>(entry);
}

bool LHAnimationNode::init(const LHDictionary* entry) {
    if (!entry) return false;
    uniqueName_ = entry->stringForKey("UniqueName");
    imageName_ = entry->stringForKey("Image");
    loop_ = entry->boolForKey("LoopForever");
    speed_ = entry->floatForKey("Speed");
    repetitions_ = entry->intForKey("Repetitions");
    startAtLaunch_ = entry->boolForKey("StartAtLaunch");
    if (const LHArray* frames = entry->objectForKey("Frames") ? entry->arrayForKey("Frames") : nullptr) {
        for (int i = 0; i < frames->count(); ++i) {
            const LHDictionary* frame = frames->dictAtIndex(i);
            // An element that is no dictionary still adds a rectangle, so positions in frameRects_
            // keep matching those in the file.
            frameRects_.push_back(engine::rectFromString(frame ? frame->stringForKey("FrameRect") : std::string()));
        }
    }
    return true;
}

void LHAnimationNode::computeFrames() {
    if (!batch_) return;
    const bool hd = LHSettings::shouldScaleImageOnRetina(LHSettings::sharedInstance()->imagePath(imageName_));
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    for (engine::Rect rect : frameRects_) {
        // The rectangle is a copy, so frameRects_ keeps the file's values and a second call does
        // not double them again. Origin (10, 20) with size (30, 40) becomes (20, 40) with (60,
        // 80).
        if (hd) rect = {{rect.origin.x * 2, rect.origin.y * 2}, {rect.size.width * 2, rect.size.height * 2}};
        if (engine::SpriteFrame* frame = engine::SpriteFrame::create(batch_->getTexture(), rect)) frames.emplace_back(frame);
    }
    frames_ = std::move(frames);
}

void LHAnimationNode::setAnimationTexturePropertiesOnSprite(LHSprite* sprite) {
    if (!sprite || !batch_) return;
    // Leaving the parent may drop the last reference, so this one keeps the sprite alive until the
    // batch holds it.
    engine::RefPtr<LHSprite> keep(sprite);
    const int z = sprite->getZOrder();
    sprite->removeFromParent(true);
    sprite->setTexture(batch_->getTexture());
    batch_->addChild(sprite, z);
}

void LHAnimationNode::runAnimationOnSprite(LHSprite* sprite, int startFrame, engine::Ref* target,
                                           engine::CallFuncNDSelector selector, bool notifyLoopForever) {
    if (!sprite || frames_.empty()) return;
    // The callback gets a pointer into uniqueName_, valid only while this node lives and the name
    // is unchanged.
    auto* name = const_cast<char*>(uniqueName_.c_str());
    const int count = numberOfFrames();
    // A start frame of 0, below 0 or past the last frame gives no partial pass; the animation then
    // starts at frame 0.
    engine::FiniteTimeAction* firstPass =
        startFrame > 0 && startFrame < count ? animateFrames(frames_, static_cast<std::size_t>(startFrame), speed_) : nullptr;
    engine::ActionInterval* main = animateFrames(frames_, 0, speed_);

    engine::Action* action = nullptr;
    if (loop_) {
        engine::ActionInterval* unit = main;
        if (notifyLoopForever && target) {
            // The notification follows each full pass; the partial first pass does not trigger it.
            unit = engine::Sequence::createWithTwoActions(main, engine::CallFuncND::create(target, selector, name));
        }
        engine::RepeatForever* forever = engine::RepeatForever::create(unit);
        if (firstPass) {
            // The repeating part outlives the sequence that hands it over, so it carries the tag
            // itself and can still be stopped by it.
            forever->setTag(kAnimationActionTag);
            action = engine::Sequence::createWithTwoActions(firstPass, RunAnimationSequence::create(forever));
        } else {
            action = forever;
        }
    } else {
        engine::FiniteTimeAction* played =
            engine::Repeat::create(main, static_cast<unsigned>(repetitions_ > 0 ? repetitions_ : 1));
        // The partial pass comes on top of the repetitions: 5 frames, start 2 and 3 repetitions
        // show 3 + 15 = 18 frames.
        if (firstPass) played = engine::Sequence::createWithTwoActions(firstPass, played);
        if (target) played = engine::Sequence::createWithTwoActions(played, engine::CallFuncND::create(target, selector, name));
        action = played;
    }
    action->setTag(kAnimationActionTag);
    // Stopping comes before runAction(), as the new action has the same tag and could be stopped
    // in place of the old one.
    sprite->stopActionByTag(kAnimationActionTag);
    sprite->setAnimation(this);
    sprite->runAction(action);
}

}  // namespace levels
