/*
 * Owns the scene stack and the per-frame services, and drives them from drawScene(). Replace, push
 * and pop change the stack at once but only record the new scene in next_; setNextScene() performs
 * the hand-over after that frame's updates, so a scene is not swapped out beneath its own running
 * callbacks. With nothing running or pending, a scene is entered immediately instead. sendCleanup_
 * carries the decision whether the leaving scene is finished with from the request to the
 * hand-over.
 */
#include "engine/scene/director.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/action.h"
#include "engine/scene/key_focus.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/touch.h"

namespace engine {

// The function-local static is built on first use, so callers do not depend on the order in which
// files initialise their globals.
InstanceSlot<Director>& Director::instanceSlot() {
    static InstanceSlot<Director> slot("Director");
    return slot;
}

Director* Director::getInstance() { return &instanceSlot().get(); }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keyFocus_(std::make_unique<KeyFocus>()) {}

Director::~Director() { reset(); }

void Director::setView(const View& view) {
    view_ = view;
    hasView_ = true;
}

Size Director::getWinSize() const { return hasView_ ? view_.designSize : kDesignSize; }

Size Director::getWinSizeInPixels() const {
    const Size points = getWinSize();
    // For example, 480 by 320 points at a scale of 2 give 960 by 640 pixels.
    return {points.width * contentScale_, points.height * contentScale_};
}

bool Director::enableRetinaDisplay(bool) { return false; }

// With a height of 320, y = 20 becomes 300. The same subtraction undoes itself, so the two
// conversions are each other's inverse.
Point Director::convertToGL(Point viewPoint) const { return {viewPoint.x, getWinSize().height - viewPoint.y}; }
Point Director::convertToUI(Point glPoint) const { return {glPoint.x, getWinSize().height - glPoint.y}; }

// A later request in the same frame overwrites this one, so only the last scene asked for is
// entered.
void Director::setPendingScene(Scene* scene) { next_ = scene; }

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logLine("runWithScene: the scene is null");
        return;
    }
    if (running_ || next_) {
        logLine("runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    stack_.push_back(scene);
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logLine("replaceScene: the scene is null");
        return;
    }
    if (!running_ && !next_) {
        runWithScene(scene);
        return;
    }
    sendCleanup_ = true;
    if (stack_.empty()) {
        stack_.push_back(scene);
    } else {
        // Only the top of the stack changes. The old scene is still held by running_ until the
        // hand-over.
        stack_.back() = scene;
    }
    setPendingScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logLine("pushScene: the scene is null");
        return;
    }
    if (!running_ && !next_) {
        runWithScene(scene);
        return;
    }
    // The covered scene stays on the stack for popScene() to return to, so it must keep its state.
    sendCleanup_ = false;
    stack_.push_back(scene);
    setPendingScene(scene);
}

void Director::popScene() {
    // A scene must remain to switch to: at depth 2 the lower one becomes pending, at depth 1 the
    // pop is refused.
    if (stack_.size() < 2) {
        logLine("popScene: no scene below the running one");
        return;
    }
    stack_.pop_back();
    sendCleanup_ = true;
    setPendingScene(stack_.back());
}

void Director::setNextScene() {
    // Emptied before the incoming scene's onEnter runs, so a switch requested there stays pending
    // for the next frame.
    RefPtr<Scene> incoming = std::move(next_);
    RefPtr<Scene> outgoing = std::move(running_);
    // When the incoming scene is a transition, the outgoing one gets neither exit nor cleanup
    // here.
    if (outgoing && !incoming->isTransition()) {
        if (outgoing->isRunning()) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
        }
        if (sendCleanup_) outgoing->cleanup();
    }
    // Set before the outgoing scene is released, so code run by its destructor already sees the
    // new running scene.
    running_ = incoming;
    outgoing.reset();
    // A scene that is already running must not be entered a second time.
    if (!incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::drawScene(float dt) {
    // Actions step before every other schedule, as if they were the first per-frame update.
    if (!paused_) {
        // Actions are stepped directly, so the time scale is applied here: at 0.5, a dt of 0.02
        // steps them by 0.01.
        actionManager_->update(dt * scheduler_->getTimeScale());
        scheduler_->update(dt);
    }
    // Outside the pause check, so a paused director still changes scenes.
    if (next_) setNextScene();
    keyFocus_->refresh(running_);
    if (renderer_) {
        renderer_->beginFrame(clearColor_);
        if (running_) running_->visit(*renderer_, AffineTransform::identity());
        keyFocus_->drawRing(*renderer_);
        renderer_->endFrame();
    }
    // After drawing, so objects autoreleased during this frame's updates last until it has been
    // drawn.
    AutoreleasePool::shared().drain();
    ++totalFrames_;
    // Counts unscaled time, including paused frames.
    elapsed_ += dt;
}

void Director::mainLoop(FrameClock& clock) { drawScene(static_cast<float>(clock.nextFrameSeconds())); }

void Director::reset() {
    if (running_ && running_->isRunning()) {
        running_->onExitTransitionDidStart();
        running_->onExit();
    }
    std::vector<RefPtr<Scene>> scenes;
    // The members are emptied before any cleanup runs. The running scene is normally on the stack
    // as well, so its cleanup() has to tolerate a second call.
    scenes.swap(stack_);
    if (running_) scenes.push_back(std::move(running_));
    if (next_) scenes.push_back(std::move(next_));
    for (Scene* scene : scenes) scene->cleanup();
    scenes.clear();

    // Follows the scenes' release, so actions and schedules started by their cleanup or
    // destructors are dropped too.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    scheduler_->setTimeScale(1);
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->setDispatchEvents(true);
    keyFocus_->reset();
    // Destructors may autorelease in turn; a bounded number of rounds empties the pool.
    for (int round = 0; round < 16 && AutoreleasePool::shared().pendingCount() > 0; ++round) {
        AutoreleasePool::shared().drain();
    }

    hasView_ = false;
    view_ = {};
    contentScale_ = 1;
    animationInterval_ = kFrameSeconds;
    sendCleanup_ = false;
    paused_ = false;
    depthTest_ = false;
    clearColor_ = {0, 0, 0, 1};
    // The renderer and the view are both forgotten; the host has to set them again before anything
    // is drawn to its surface.
    renderer_ = nullptr;
    totalFrames_ = 0;
    elapsed_ = 0;
}

}  // namespace engine
