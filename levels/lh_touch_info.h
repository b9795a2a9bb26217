#pragma once
// What a touch observer of a level object gets: where the touch is, how it moved, and on what.

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/selectors.h"

namespace engine {
class Node;
class Touch;
}

namespace levels {

class LHTouchInfo : public engine::Ref {
public:
    static LHTouchInfo* create() { return engine::createAutoreleased<LHTouchInfo>(); }
    bool init() { return true; }

    engine::Point relativePoint;  // touch location minus the object's position
    engine::Point glPoint;
    engine::Point delta;  // zero for a touch that begins
    engine::Touch* touch = nullptr;
    engine::Node* object = nullptr;  // the sprite or the bezier node touched
};

// A target and a member function taking one engine object.
using ObserverSelector = engine::MenuSelector;

class LHObserverPair : public engine::Ref {
public:
    static LHObserverPair* create(engine::Ref* target, ObserverSelector selector) {
        return engine::createAutoreleased<LHObserverPair>(target, selector);
    }
    bool init(engine::Ref* target, ObserverSelector selector) {
        target_ = target;
        selector_ = selector;
        return true;
    }
    void call(engine::Ref* argument) const {
        if (target_ && selector_) (target_->*selector_)(argument);
    }
    engine::Ref* target() const { return target_; }

private:
    engine::Ref* target_ = nullptr;  // not retained: observers are the game's long-lived objects
    ObserverSelector selector_ = nullptr;
};

}  // namespace levels
