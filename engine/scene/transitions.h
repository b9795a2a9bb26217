#pragma once
// Scene transitions. Handed to Director::replaceScene in place of the incoming scene, a transition
// takes over the running scene and shows both for its duration: the outgoing scene gets
// onExitTransitionDidStart and the incoming scene onEnter when the transition enters the stage.
// When the time is up the transition makes the incoming scene the running one; then the outgoing
// scene gets onExit (and its cleanup when the director sends one) and the incoming scene
// onEnterTransitionDidFinish. The transition keeps a reference to each scene until it is released.
// A transition to the scene already running shows it afresh: an empty scene stands in as the
// outgoing one, and the running scene leaves the stage as a replaced scene does (with its cleanup)
// and enters again. A transition replacing one still under way carries that one's incoming scene
// on as it is.

#include "engine/core/color.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/grid_effect.h"
#include "engine/scene/scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // nullptr without an incoming scene or with a negative duration. Autoreleased.
    static TransitionScene* create(float duration, Scene* incoming);
    virtual bool initWithDuration(float duration, Scene* incoming);
    ~TransitionScene() override;
    const char* kindName() const override { return "TransitionScene"; }
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // 0 when it enters the stage, 1 when it hands over.
    float getProgress() const { return progress_; }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    // The look at progress t (0..1); called on entering the stage and every frame after.
    virtual void showProgress(float t);
    // Undoes what showProgress changed on the scenes, once, when the transition ends.
    virtual void restoreScenes();
    virtual void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld);

    bool inSceneOnTop_ = true;

private:
    void finish();
    void restore();

    RefPtr<TransitionScene> replaced_;  // a transition this one cut short
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    double elapsed_ = 0;
    float progress_ = 0;
    bool finished_ = false;
    bool handedOver_ = false;  // the incoming scene takes over from this transition
    bool passedOn_ = false;    // a transition that replaced this one carries on with its incoming scene
    bool entered_ = false;     // this transition put the scenes on the stage
    // The incoming scene was the running one: it leaves the stage and enters again.
    bool reentersIncoming_ = false;
    bool restored_ = false;
    bool cleanupOutScene_ = true;
};

// The outgoing scene fades to a colour during the first half; the incoming scene fades in from it
// during the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming, Color3B color = colors::black);
    using TransitionScene::initWithDuration;
    bool initWithDuration(float duration, Scene* incoming, Color3B color);
    const char* kindName() const override { return "TransitionFade"; }
    // Opacity of the colour over the scenes: rises to 255 at half time and falls back to 0.
    std::uint8_t getVeilOpacity() const { return veilOpacity_; }

protected:
    void showProgress(float t) override;
    void drawScenes(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Color3B color_ = colors::black;
    std::uint8_t veilOpacity_ = 0;
};

// Forwards, the outgoing scene turns away like a page and uncovers the incoming one; backwards,
// the incoming scene turns in over the outgoing one.
class TransitionPageTurn : public TransitionScene {
public:
    static constexpr GridSize kGridSize{24, 16};

    static TransitionPageTurn* create(float duration, Scene* incoming, bool backwards);
    using TransitionScene::initWithDuration;
    bool initWithDuration(float duration, Scene* incoming, bool backwards);
    const char* kindName() const override { return "TransitionPageTurn"; }
    bool isBackwards() const { return backwards_; }
    // The scene that carries the page-turn grid.
    Scene* turningScene() const { return backwards_ ? getInScene() : getOutScene(); }

protected:
    void showProgress(float t) override;
    void restoreScenes() override;

private:
    bool backwards_ = false;
    RefPtr<GridEffect> grid_;
};

}  // namespace engine
