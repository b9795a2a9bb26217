#pragma once
// Moves a level sprite along the points of a bezier shape, segment by segment, timed by a clock
// that the host can set (the wall clock by default, so a paused path does not jump when resumed).

#include <box2d/box2d.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/selectors.h"
#include "engine/scene/node.h"

namespace levels {

class LHSprite;

class LHPathNode : public engine::Node {
public:
    using Clock = std::function<double()>;  // seconds
    // Null restores the wall clock.
    static void setClock(Clock clock);
    static double now();

    static LHPathNode* nodeWithPoints(const std::vector<engine::Point>& points);
    using engine::Node::init;
    bool init(const std::vector<engine::Point>& points);
    const char* kindName() const override { return "LHPathNode"; }

    void setSprite(LHSprite* sprite);  // also takes its body, rotation and the first point
    LHSprite* getSprite() const { return sprite_; }
    void setSpeed(float seconds);
    float getSpeed() const { return speed_; }
    void setStartAtEndPoint(bool reverse) { startAtEndPoint_ = reverse; }
    void setIsCyclic(bool cyclic) { isCyclic_ = cyclic; }
    void setRestartOtherEnd(bool restart) { restartOtherEnd_ = restart; }
    void setAxisOrientation(int orientation) { axisOrientation_ = orientation; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    void setSnapRotation(bool snap) { snapRotation_ = snap; }
    void setUniqueName(const std::string& name) { uniqueName_ = name; }
    const std::string& getUniqueName() const { return uniqueName_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    void setPathNotifier(engine::Ref* target, engine::CallFuncNSelector selector);
    const std::vector<engine::Point>& getPoints() const { return points_; }
    int getCurrentPoint() const { return currentPoint_; }

    // One step of the movement; the engine's visit runs it once per drawn frame. False when the
    // step stopped early (paused, nothing to move) and the time is not to be counted.
    bool followPath();
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

    static float rotationDegreeFromPoint(engine::Point a, engine::Point b);

    // The sprite is going: stop pointing at it.
    void forgetSprite() { sprite_ = nullptr; }

private:
    LHSprite* sprite_ = nullptr;  // the sprite owns this node and cancels it before it goes
    std::string uniqueName_;
    std::vector<engine::Point> points_;
    float speed_ = 1;
    float interval_ = 1;
    bool startAtEndPoint_ = false;
    bool isCyclic_ = false;
    bool restartOtherEnd_ = false;
    int axisOrientation_ = 0;
    bool flipX_ = false, flipY_ = false;
    int currentPoint_ = 0;
    double elapsed_ = 0;
    bool paused_ = false;
    float initialAngle_ = 0;
    engine::Point prevPathPosition_;
    double lastTime_ = 0;
    bool snapRotation_ = false;
    engine::Ref* notifierTarget_ = nullptr;
    engine::CallFuncNSelector notifierSelector_ = nullptr;
};

}  // namespace levels
