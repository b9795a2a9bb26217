#pragma once
// The concrete actions that act on any node (the ones for one kind of node are declared beside
// it: Animate in animation.h, ProgressFromTo in progress_timer.h). Every factory returns an
// autoreleased action.

#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/core/selectors.h"
#include "engine/scene/action.h"

namespace engine {

class Ref;

// --- intervals --------------------------------------------------------------------------------
class MoveTo : public ActionInterval {
public:
    // The position is absolute, so the path depends on where the node stands when the action
    // starts.
    static MoveTo* create(float duration, Point position);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Point end_, start_, delta_;
};

class MoveBy : public ActionInterval {
public:
    // The offset does not depend on the node, so it can be reversed without knowing a start
    // position; MoveTo offers no reverse.
    static MoveBy* create(float duration, Point delta);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Point delta_, start_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

class RotateTo : public ActionInterval {
public:
    // From 350 to 10 degrees this is a turn of 20 degrees, not 340.
    static RotateTo* create(float duration, float degrees);  // takes the shorter way round
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    float end_ = 0, start_ = 0, delta_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    std::uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public ActionInterval {  // opacity 0 → 255
public:
    // Keeps no start value: the fade runs between its fixed ends whatever opacity the node had
    // before.
    static FadeIn* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
};

class FadeOut : public ActionInterval {  // opacity 255 → 0
public:
    static FadeOut* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
};

class Blink : public ActionInterval {  // toggles visibility `blinks` times; restores it at the end
public:
    static Blink* create(float duration, unsigned blinks);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    // The manager calls this when the action finishes, not when it is removed early, so a Blink
    // removed halfway may leave its node hidden.
    void stop() override;
    void update(float t) override;
protected:
    unsigned blinks_ = 1;
    bool originalVisible_ = true;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Color3B to_, from_;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
};

class Sequence : public ActionInterval {
public:
    // Takes FiniteTimeAction, so intervals and instants can be mixed in one list.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);  // nullptr when empty
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Each child expects its own t from 0 to 1, so the time must be rescaled. With children of 1 s
    // and 3 s, the first ends at t 0.25, and t 0.5 is one third of the way through the second.
    void update(float t) override;
protected:
    // Room for exactly two, so a list of three or more has to be nested, with a Sequence as one of
    // the children.
    RefPtr<FiniteTimeAction> actions_[2];
    double split_ = 0;
    // Starts outside the valid child indexes 0 and 1.
    int last_ = -1;
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);  // nullptr when empty
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Children of unequal length need care: with 1 s and 3 s, t 0.5 is 1.5 s in, when the shorter
    // one is already over. Handing both the same t would stretch it to 3 s.
    void update(float t) override;
protected:
    RefPtr<FiniteTimeAction> one_;
    RefPtr<FiniteTimeAction> two_;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Here t spans the whole set of runs. With 4 runs, t 0.6 lies 2.4 runs in, so the inner action
    // is at 0.4 of its third run.
    void update(float t) override;
    bool isDone() const override;
protected:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1, total_ = 0;
    double nextDt_ = 0;
};

class RepeatForever : public ActionInterval {
public:
    // Needs an interval, since an instant has no length to repeat over.
    static RepeatForever* create(ActionInterval* action);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    // Works through step() and leaves update() as the empty inherited one, so a parent that drives
    // its children by update(t) would not move it. Run it directly on a node.
    void step(float dt) override;
    // The manager therefore never finishes it by itself. It runs, and keeps its target retained,
    // until it is removed.
    bool isDone() const override { return false; }
protected:
    RefPtr<ActionInterval> inner_;
};

// Plays an action backwards in time: the inner action is set to its state at 1 − t. Meant for
// actions whose state follows from t alone (fades, grid effects) or one move taken from where the
// node stands; inner actions that read the node when they start, and callbacks, do not replay
// exactly in reverse.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // A quarter of the way in, the inner action is set to 0.75; on the last frame it is set to 0,
    // its starting state.
    void update(float t) override;
protected:
    RefPtr<FiniteTimeAction> inner_;
};

// --- easing -----------------------------------------------------------------------------------
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    // The manager starts only the outer action, so the inner one must be given its target from
    // here.
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInner() const { return inner_; }
protected:
    bool initWithAction(ActionInterval* inner);
    // Driven by eased values of t, not by its own step(), so its own elapsed time does not show
    // the progress.
    RefPtr<ActionInterval> inner_;
};

// The generated classes differ only in their curve, which belongs in update(); the shared handling
// of the inner action stays in ActionEase.
#define ENGINE_DECLARE_EASE(Name)                       \
    class Name : public ActionEase {                    \
    public:                                             \
        static Name* create(ActionInterval* action);    \
        Action* clone() const override;                 \
        Action* reverse() const override;               \
        void update(float t) override;                  \
    };
// No semicolon is needed, as the macro body already ends the class.
ENGINE_DECLARE_EASE(EaseBounceIn)
ENGINE_DECLARE_EASE(EaseBounceOut)
ENGINE_DECLARE_EASE(EaseBounceInOut)
#undef ENGINE_DECLARE_EASE

class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }
protected:
    // The same default stands in the factory declared by the macro below; change both together.
    float period_ = 0.3f;
};

// Separate from the plain easing macro because these factories also take a period, which clone()
// and reverse() have to carry over.
#define ENGINE_DECLARE_ELASTIC(Name)                                       \
    class Name : public EaseElastic {                                      \
    public:                                                                \
        static Name* create(ActionInterval* action, float period = 0.3f);  \
        Action* clone() const override;                                    \
        Action* reverse() const override;                                  \
        void update(float t) override;                                     \
    };
ENGINE_DECLARE_ELASTIC(EaseElasticIn)
ENGINE_DECLARE_ELASTIC(EaseElasticOut)
ENGINE_DECLARE_ELASTIC(EaseElasticInOut)
#undef ENGINE_DECLARE_ELASTIC

// --- instants ---------------------------------------------------------------------------------
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, CallFuncSelector selector);
    Action* clone() const override;
    // The call belongs here, not in step(), so it also happens when a parent action drives this
    // one by update().
    void update(float t) override;
protected:
    // Retained, so the receiver cannot be destroyed while the call is still pending.
    RefPtr<Ref> callTarget_;
    CallFuncSelector selector_ = nullptr;
};

class CallFuncN : public ActionInstant {  // passes the node that runs the action
public:
    static CallFuncN* create(Ref* target, CallFuncNSelector selector);
    Action* clone() const override;
    void update(float t) override;
protected:
    RefPtr<Ref> callTarget_;
    CallFuncNSelector selector_ = nullptr;
};

class CallFuncND : public ActionInstant {  // passes the node and a data pointer
public:
    static CallFuncND* create(Ref* target, CallFuncNDSelector selector, void* data);
    Action* clone() const override;
    void update(float t) override;
protected:
    RefPtr<Ref> callTarget_;
    CallFuncNDSelector selector_ = nullptr;
    // A raw pointer that is not owned, so the caller must keep the data valid until the call has
    // been made.
    void* data_ = nullptr;
};

// Ends a grid effect such as the page turn and shows the node normally again.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    Action* clone() const override;
    // The work is done at the start, so when run directly on a node it takes effect inside
    // addAction(), without waiting for a frame.
    void startWithTarget(Node* target) override;
};

}  // namespace engine
