#pragma once
// The scene-graph node: transform, children ordered by z-order, schedules, actions and camera.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/core/selectors.h"

namespace engine {

class Action;
class GridEffect;
struct NodeDescription;
class Renderer;
class Touch;

// A 2-D camera in the 3-D form the game uses: moving centre and eye together by (x, y) moves the
// view by (x, y), so what the node's children draw is offset by (-eye.x, -eye.y).
struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

class Camera {
public:
    static float defaultEyeZ();  // distance that shows the design frame one to one
    Camera();
    Vec3 center() const { return center_; }
    Vec3 eye() const { return eye_; }
    Vec3 up() const { return up_; }
    void setCenter(float x, float y, float z) { center_ = {x, y, z}; dirty_ = true; }
    void setEye(float x, float y, float z) { eye_ = {x, y, z}; dirty_ = true; }
    void setUp(float x, float y, float z) { up_ = {x, y, z}; dirty_ = true; }
    void restore();
    bool isDirty() const { return dirty_; }
    // Offset applied to the children of the camera's node.
    AffineTransform viewTransform() const;

private:
    Vec3 center_, eye_, up_{0, 1, 0};
    bool dirty_ = false;
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- transform ------------------------------------------------------------------------------
    virtual void setPosition(Point p);
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    Point getPosition() const { return position_; }
    virtual void setAnchorPoint(Point p);
    Point getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    // When true, position places the node's origin instead of its anchor (layers and scenes do this);
    // rotation and scale still turn the node about its anchor.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    virtual void setScale(float s) {
        scaleX_ = scaleY_ = s;
        transformChanged();
    }
    float getScale() const { return scaleX_; }  // meaningful when both scales agree
    virtual void setScaleX(float s) {
        scaleX_ = s;
        transformChanged();
    }
    float getScaleX() const { return scaleX_; }
    virtual void setScaleY(float s) {
        scaleY_ = s;
        transformChanged();
    }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees) {  // clockwise, in degrees
        rotation_ = degrees;
        transformChanged();
    }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual bool isNodeVisible() const { return visible_; }

    // Colour and opacity: stored on every node so actions can drive them; drawing nodes use them.
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    virtual std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    virtual Color3B getColor() const { return color_; }

    // Kept from one call to the next until position, anchor, content size, scale or rotation change.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    // Includes the cameras of every ancestor, so touches map to what is drawn.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(Point world) const;
    Point convertToWorldSpace(Point local) const;
    Point convertToNodeSpaceAR(Point world) const;  // relative to the anchor point
    Point convertToWorldSpaceAR(Point local) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    Rect boundingBox() const;  // in the parent's space

    // --- tree -----------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // Children sorted by z-order; equal z-orders keep the order in which they were added.
    const std::vector<RefPtr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void setParent(Node* p) { parent_ = p; }
    int getZOrder() const { return zOrder_; }
    int getTag() const { return tag_; }
    virtual void setTag(int tag) { tag_ = tag; }
    void* getUserData() const { return userData_; }
    void setUserData(void* d) { userData_ = d; }
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* o);

    // --- stage ----------------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();                    // resumes schedules and actions, then children
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();                     // pauses schedules and actions, then children
    // Stops actions and schedules, recursively; removal with cleanup calls it.
    virtual void cleanup();

    // --- schedules (this node is the target) ------------------------------------------------------
    void schedule(ScheduleSelector selector);                  // every frame
    void schedule(ScheduleSelector selector, float interval);  // seconds; 0 = every frame
    void scheduleOnce(ScheduleSelector selector, float delay);
    void unschedule(ScheduleSelector selector);
    void unscheduleAllSelectors();
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions --------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- camera ---------------------------------------------------------------------------------
    Camera* getCamera();
    bool hasCamera() const { return camera_ != nullptr; }

    // --- grid effects (page turn) ---------------------------------------------------------------
    // While a grid is set and active, visit() draws the node and its children into the grid's
    // render target and the grid draws that picture deformed. Retained.
    GridEffect* getGrid() const { return grid_; }
    void setGrid(GridEffect* grid);

    // --- drawing --------------------------------------------------------------------------------
    // Draws this node and its children: negative z-orders below the node, the others above. In a
    // frame the renderer does not draw, the children are still visited in the same order, so what
    // a visit moves (parallax layers, level paths) moves the same; `parentToWorld` is then
    // whatever the parent was given, not worked out.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws the node itself; `nodeToWorld` maps the node's own space to design points.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // --- description (logs, tests and tree listings; see node_description.h) ----------------------
    // The class name of the node kind; every class overrides it with its own name.
    virtual const char* kindName() const { return "Node"; }
    // The member a layout file assigned this node to; "" when none. The layout reader sets it.
    const std::string& getMemberName() const { return memberName_; }
    void setMemberName(std::string name) { memberName_ = std::move(name); }
    // The box a finger aims at, in world design points (origin bottom left): the content rectangle
    // through every ancestor's transform and camera. A node drawn as a picture that is not its
    // content rectangle returns the picture's box.
    virtual Rect worldBox() const;
    // Kind, member and world box; classes that know more (a callback's name, a text, disabled)
    // call this first and then add it.
    virtual void describe(NodeDescription& description) const;

protected:
    Node();
    // Inline: every visit asks, and the children are seldom out of order.
    void sortChildrenIfNeeded() const {
        if (reorderDirty_) sortChildren();
    }
    void sortChildren() const;
    void insertChild(Node* child, int zOrder);
    // Every setter of a value nodeToParentTransform() reads calls this.
    void transformChanged() {
        toParentDirty_ = true;
        drawnDirty_ = true;
    }
    // This node's space to design points for a visit under parentToWorld: the one of the last visit
    // when neither this node nor what its parent passes down has changed since.
    AffineTransform toWorldForVisit(const AffineTransform& parentToWorld);
    void visitUndrawn(Renderer& renderer, const AffineTransform& parentToWorld);

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;
    bool running_ = false;
    std::string memberName_;

private:
    Node* parent_ = nullptr;  // not held: the parent holds this node, and clears this when it lets go
    mutable std::vector<RefPtr<Node>> children_;  // each held by its parent until removed
    mutable bool reorderDirty_ = false;
    std::uint64_t orderOfArrival_ = 0;
    std::unique_ptr<Camera> camera_;  // made on first use
    RefPtr<GridEffect> grid_;
    // Most nodes stand still from frame to frame; turning and scaling them anew costs a sine and a
    // cosine and three products each time.
    mutable AffineTransform toParent_;
    mutable bool toParentDirty_ = true;
    AffineTransform drawnParentToWorld_, drawnToWorld_;
    bool drawnDirty_ = true;
};

}  // namespace engine
