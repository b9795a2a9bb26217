#pragma once
// Actions change a node over time. The action manager steps them once per frame; time is kept in
// double precision and an action finishes on the frame where its elapsed time reaches its duration
// (a 0.5 s action at 60 frames per second ends on frame 30). An action run during a frame takes its
// first step on the next frame. clone() and reverse() return autoreleased actions.

#include <memory>

#include "engine/core/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const;  // nullptr where an action has no reverse
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the state for normalised time t in 0..1.
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // not retained: the manager keeps the target alive while running
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_); }
    void setDuration(float d) { duration_ = d; }

protected:
    double duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    // The normalised time step() hands to update() at `elapsed`, for an action that keeps this
    // class's isDone().
    double progressAt(double elapsed) const;

    double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
};

// Runs every action of every target once per frame. Actions of a paused target wait. A target is
// retained while it has actions. Removing an action drops it where it stands (no stop()); removing
// from inside an action's own callbacks is safe.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
