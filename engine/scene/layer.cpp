/*
 * Keeps a layer's touch registration in step with its time on the stage. setTouchEnabled() records
 * the flag and goes to the dispatcher only while the layer runs; onEnter() registers a layer that
 * was enabled beforehand. onExit() unregisters without clearing the flag, so a layer that enters
 * again is registered again.
 */
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// The casts pick two different base subobjects of one layer. Both are removed because an override
// of registerWithTouchDispatcher() may have used either.
void unregisterFromTouches(Layer* layer) {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    dispatcher->removeDelegate(static_cast<StandardTouchDelegate*>(layer));
    dispatcher->removeDelegate(static_cast<TargetedTouchDelegate*>(layer));
}

}  // namespace

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    ignoreAnchorPointForPosition(true);
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled) registerWithTouchDispatcher();
    else unregisterFromTouches(this);
}

void Layer::setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addStandardDelegate(this, 0);
}

void Layer::didAccelerate(const Acceleration&) {}

void Layer::onEnter() {
    // Comes before Node::onEnter(), so this layer registers ahead of children that register in
    // their own onEnter().
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    // Whatever way the layer registered itself, a layer off the stage gets no touches.
    unregisterFromTouches(this);
    Node::onExit();
}

bool Layer::touchBegan(Touch*) { return false; }
void Layer::touchMoved(Touch*) {}
void Layer::touchEnded(Touch*) {}
void Layer::touchCancelled(Touch*) {}

void Layer::touchesBegan(const std::vector<Touch*>&) {}
void Layer::touchesMoved(const std::vector<Touch*>&) {}
void Layer::touchesEnded(const std::vector<Touch*>&) {}
void Layer::touchesCancelled(const std::vector<Touch*>&) {}

}  // namespace engine
