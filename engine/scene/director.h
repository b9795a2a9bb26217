#pragma once
// The director runs the scenes: one frame is schedules and actions, a pending scene switch, drawing
// and the autorelease pool's drain.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/design_frame.h"
#include "engine/core/geometry.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref_ptr.h"

namespace engine {

class ActionManager;
class KeyFocus;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Where the frame time comes from: real time in the window, a fixed step headless.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double nextFrameSeconds() = 0;
};

// Wall-clock time between calls; the first frame and any stall longer than a quarter second count
// as one nominal frame, so a pause of the process does not jump the game ahead.
class SteadyFrameClock : public FrameClock {
public:
    explicit SteadyFrameClock(double nominalStep = kFrameSeconds) : nominal_(nominalStep) {}
    double nextFrameSeconds() override;
private:
    double nominal_;
    double last_ = -1;
};

class FixedFrameClock : public FrameClock {
public:
    explicit FixedFrameClock(double step = kFrameSeconds) : step_(step) {}
    double nextFrameSeconds() override { return step_; }
private:
    double step_;
};

// The drawing surface as the host reports it: its frame in pixels and the design size in points.
struct View {
    Size frameSizeInPixels = kDesignSize;
    Size designSize = kDesignSize;
};

class Director {
public:
    static Director* getInstance();  // the current game root's
    static InstanceSlot<Director>& instanceSlot();
    // Ends the scenes first: what they let go of still finds this director.
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The surface. Until a view is set the window is 480 by 320 points and pixels.
    bool hasView() const { return hasView_; }
    void setView(const View& view);
    const View& getView() const { return view_; }
    Size getWinSize() const;          // points
    Size getWinSizeInPixels() const;  // points × content scale factor
    float getContentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    // High-density display mode: accepted and ignored where the platform has none (returns false).
    bool enableRetinaDisplay(bool on);
    Point convertToGL(Point viewPoint) const;  // origin top left → origin bottom left
    Point convertToUI(Point glPoint) const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    void runWithScene(Scene* scene);
    // The switch takes effect in the next frame, after its updates and before drawing; the replaced
    // scene gets onExit and cleanup and is released. Scenes are kept in a stack for push and pop.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_; }
    // The scene the next frame switches to; nullptr when no switch is pending.
    Scene* getPendingScene() const { return next_; }
    std::size_t sceneStackDepth() const { return stack_.size(); }
    // True while the scene that is leaving should get cleanup (no push keeps it).
    bool isSendCleanupToScene() const { return sendCleanup_; }

    void pause();   // schedules and actions stop; drawing goes on
    void resume();
    bool isPaused() const { return paused_; }

    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }
    void setClearColor(Color4F c) { clearColor_ = c; }
    Color4F getClearColor() const { return clearColor_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    // The keys' focus among the running scene's buttons, refreshed and its ring drawn every frame.
    KeyFocus* getKeyFocus() const { return keyFocus_.get(); }

    // The renderer draws each frame; not owned. Without one nothing is drawn.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // One frame of dt seconds: actions step, then schedules (both skipped while paused), then a
    // pending scene switch, the keys' focus, drawing (the focus ring last) and the autorelease
    // pool's drain.
    void drawScene(float dt);
    // One frame with the clock's time.
    void mainLoop(FrameClock& clock);
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    double getElapsedSeconds() const { return elapsed_; }

    // Ends every scene, drops every schedule, action and touch delegate and drains the pool:
    // the process can start a fresh game (tests do this between cases).
    void reset();

private:
    friend class Installed<Director>;
    Director();
    void setNextScene();
    void setPendingScene(Scene* scene);

    bool hasView_ = false;
    View view_;
    float contentScale_ = 1;
    double animationInterval_ = kFrameSeconds;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<RefPtr<Scene>> stack_;
    bool sendCleanup_ = false;
    bool paused_ = false;
    bool depthTest_ = false;
    Color4F clearColor_{0, 0, 0, 1};
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeyFocus> keyFocus_;
    Renderer* renderer_ = nullptr;
    std::uint64_t totalFrames_ = 0;
    double elapsed_ = 0;
};

}  // namespace engine
