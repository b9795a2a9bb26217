// The loader's collision registrations and its animation and path operations.
#include "engine/core/log.h"
#include "levels/landhaven_loader.h"
#include "levels/lh_animation_node.h"
#include "levels/lh_dictionary.h"
#include "levels/lh_sprite.h"

namespace levels {

// --- collision dispatch -----------------------------------------------------------------------

void LandhavenLoader::useLandhavenCollisionHandling() {
    // The contact node is built from the world and added to the layer, and addObjectsToWorld sets
    // both. The test also catches a world that has been destroyed since, because world_ is null
    // again by then.
    if (!world_ || !layer_) {
        engine::logLine("Landhaven WARNING: Please call useLandhavenCollisionHandling after addObjectsToWorld");
        return;
    }
    // Calling this twice replaces the node instead of adding a second. Callbacks were registered
    // on the old node, so they have to be registered again.
    dontUseLandhavenCollisionHandling();
    contactNode_ = LHContactNode::contactNodeWithWorld(world_);
    layer_->addChild(contactNode_.get());
}

void LandhavenLoader::dontUseLandhavenCollisionHandling() {
    // Makes a call with handling already off harmless, which useLandhavenCollisionHandling relies
    // on the first time it runs.
    if (!contactNode_) return;
    // The node detaches before the references are dropped, since giving up the last of them may
    // free it.
    contactNode_->detachFromWorld();
    contactNode_->removeFromParent(true);
    contactNode_ = nullptr;
}

void LandhavenLoader::registerBeginOrEndCollisionCallbackBetweenTagA(int tagA, int tagB, engine::Ref* target,
                                                                     ContactSelector selector) {
    if (!contactNode_) {
        engine::logLine(
            "Landhaven WARNING: Please call registerBeginOrEndCollisionCallbackBetweenTagA after useLandhavenCollisionHandling");
        return;
    }
    // Begin and end contacts share one table, apart from the pre-solve and post-solve tables, so
    // one registration covers both.
    contactNode_->registerCallback(LHContactNode::Table::BeginOrEnd, tagA, tagB, target, selector);
}

void LandhavenLoader::registerPreCollisionCallbackBetweenTagA(int tagA, int tagB, engine::Ref* target,
                                                              ContactSelector selector) {
    if (!contactNode_) {
        engine::logLine("Landhaven WARNING: Please call registerPreColisionCallbackBetweenTagA after useLandhavenCollisionHandling");
        return;
    }
    contactNode_->registerCallback(LHContactNode::Table::PreSolve, tagA, tagB, target, selector);
}

void LandhavenLoader::registerPostCollisionCallbackBetweenTagA(int tagA, int tagB, engine::Ref* target,
                                                               ContactSelector selector) {
    if (!contactNode_) {
        engine::logLine(
            "Landhaven WARNING: Please call registerPostColisionCallbackBetweenTagA after useLandhavenCollisionHandling");
        return;
    }
    contactNode_->registerCallback(LHContactNode::Table::PostSolve, tagA, tagB, target, selector);
}

void LandhavenLoader::cancelBeginOrEndCollisionCallbackBetweenTagA(int tagA, int tagB) {
    if (!contactNode_) {
        engine::logLine(
            "Landhaven WARNING: Please call cancelBeginOrEndCollisionCallbackBetweenTagA after useLandhavenCollisionHandling");
        return;
    }
    contactNode_->cancelCallback(LHContactNode::Table::BeginOrEnd, tagA, tagB);
}

void LandhavenLoader::cancelPreCollisionCallbackBetweenTagA(int tagA, int tagB) {
    // Unlike the begin-or-end version, this stays silent without a contact node; there is nothing
    // to cancel then.
    if (contactNode_) contactNode_->cancelCallback(LHContactNode::Table::PreSolve, tagA, tagB);
}

void LandhavenLoader::cancelPostCollisionCallbackBetweenTagA(int tagA, int tagB) {
    if (contactNode_) contactNode_->cancelCallback(LHContactNode::Table::PostSolve, tagA, tagB);
}

// --- animations and paths ---------------------------------------------------------------------

void LandhavenLoader::createAnimationFromDictionary(const LHDictionary* general, LHSprite* sprite) {
    if (!general || !sprite) return;
    const std::string name = general->stringForKey("AnimName");
    if (name.empty()) return;
    LHAnimationNode* animation = animationsInLevel_.get(name);
    if (!animation) return;
    // The batch is fetched just for animations that start at launch. Null therefore covers two
    // cases, an animation that waits and one whose image has no batch, and both are prepared
    // without being started.
    LHBatch* batch = animation->getStartAtLaunch() ? batchNodeForFile(animation->getImageName()) : nullptr;
    if (batch) {
        animation->setBatchNode(batch->getSpriteBatchNode());
        // The frames are computed after the batch node is set and before the sprite starts, so the
        // animation has its sheet and frames when playback begins.
        animation->computeFrames();
        sprite->startAnimationNamed(name, 0, animEndTarget_, animEndSelector_, notifyLoopForever_);
    } else {
        sprite->prepareAnimationNamed(name);
    }
}

void LandhavenLoader::createPathOnSprite(LHSprite* sprite, const LHDictionary* general) {
    if (!sprite || !general) return;
    // PathStartPoint is a number that becomes a flag: 0 starts at the beginning and 1, or another
    // non-zero value, at the end. The literal true is deltaMove, which
    // moveSpriteOnPathWithUniqueName leaves to its caller.
    sprite->moveOnPathWithUniqueName(general->stringForKey("PathName"), general->floatForKey("PathSpeed"),
                                     general->intForKey("PathStartPoint") != 0, general->boolForKey("PathIsCyclic"),
                                     general->boolForKey("PathOtherEnd"), general->intForKey("PathOrientation"),
                                     general->boolForKey("PathFlipX"), general->boolForKey("PathFlipY"), true,
                                     pathEndTarget_, pathEndSelector_);
}

void LandhavenLoader::prepareAnimationWithUniqueName(const std::string& name, LHSprite* sprite) {
    if (sprite) sprite->prepareAnimationNamed(name);
}

void LandhavenLoader::startAnimationWithUniqueName(const std::string& name, LHSprite* sprite, engine::Ref* target,
                                                   engine::CallFuncNDSelector selector) {
    engine::logLine("startAnimationWithUniqueName is deprecated. Please use the method provide in LHSprite class");
    // Completion goes to the target given here, not to the pair from
    // registerNotifierOnAllAnimationEnds; the loop-forever flag is still the loader's own.
    if (sprite) sprite->startAnimationNamed(name, 0, target, selector, notifyLoopForever_);
}

void LandhavenLoader::stopAnimationOnSprite(LHSprite* sprite) {
    if (!sprite) return;
    // The action is stopped before the animation is taken away, so it is not left running on a
    // sprite without one.
    sprite->stopActionByTag(kAnimationActionTag);
    sprite->setAnimation(nullptr);
}

void LandhavenLoader::registerNotifierOnAllAnimationEnds(engine::Ref* target, engine::CallFuncNDSelector selector) {
    // Replaces the earlier pair; animations already started were given the old one and are not
    // told of the change.
    animEndTarget_ = target;
    animEndSelector_ = selector;
}

void LandhavenLoader::registerNotifierOnAllPathEndPoints(engine::Ref* target, engine::CallFuncNSelector selector) {
    pathEndTarget_ = target;
    pathEndSelector_ = selector;
}

void LandhavenLoader::moveSpriteOnPathWithUniqueName(LHSprite* sprite, const std::string& pathName, float speed,
                                                     bool startAtEndPoint, bool isCyclic, bool restartOtherEnd,
                                                     int axisOrientation, bool flipX, bool flipY, bool deltaMove) {
    engine::logLine("moveSpriteOnPathWithUniqueName is deprecated. Please use the method provided in LHSprite");
    // Here the end-point notifier is the registered one, as the call takes none of its own.
    if (sprite)
        sprite->moveOnPathWithUniqueName(pathName, speed, startAtEndPoint, isCyclic, restartOtherEnd, axisOrientation, flipX,
                                         flipY, deltaMove, pathEndTarget_, pathEndSelector_);
}

}  // namespace levels
