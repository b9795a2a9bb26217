/*
 * Turns a node's position, anchor, scale and rotation into transforms, and walks the tree with
 * them to draw it. Two caches serve this: the setters mark both stale through transformChanged(),
 * nodeToParentTransform() rebuilds the local one when next asked, and toWorldForVisit() keeps the
 * product with what the parent passed down. Conversions and boxes outside a visit don't use that
 * second cache; nodeToWorldTransform() climbs the parents instead, so they hold before the node
 * has ever been drawn.
 */
#include "engine/scene/node.h"

#include "engine/scene/grid_effect.h"
#include "engine/scene/node_description.h"
#include "engine/scene/touch.h"

namespace engine {

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    // A node that fails init() has not reached autorelease() yet, so it is deleted directly and
    // the caller gets nullptr.
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

Node::~Node() {
    // A child someone else still holds outlives its parent.
    for (const RefPtr<Node>& child : children_) child->parent_ = nullptr;
}

void Node::setPosition(Point p) {
    position_ = p;
    transformChanged();
}

void Node::setAnchorPoint(Point p) {
    anchorPoint_ = p;
    transformChanged();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformChanged();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    transformChanged();
}

Point Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setUserObject(Ref* o) { userObject_ = o; }

AffineTransform Node::nodeToParentTransform() const {
    if (!toParentDirty_) return toParent_;
    const Point anchor = getAnchorPointInPoints();
    Point origin = position_;
    // With content 100 x 40 and anchor (0.5, 0.5) the anchor is (50, 20). At position (200, 100)
    // that point lands on (200, 100); when the anchor is ignored the origin becomes (250, 120), so
    // an unscaled, unturned node has its corner at (200, 100).
    if (ignoreAnchor_) origin = origin + anchor;
    toParent_ = AffineTransform::translation(origin.x, origin.y)
                    .rotated(-degreesToRadians(rotation_))
                    .scaled(scaleX_, scaleY_)
                    .translated(-anchor.x, -anchor.y);
    toParentDirty_ = false;
    return toParent_;
}

AffineTransform Node::toWorldForVisit(const AffineTransform& parentToWorld) {
    // A moved ancestor doesn't mark its descendants stale; they notice because the transform
    // passed down differs from the one kept here.
    if (drawnDirty_ || !(parentToWorld == drawnParentToWorld_)) {
        drawnParentToWorld_ = parentToWorld;
        drawnToWorld_ = parentToWorld.concat(nodeToParentTransform());
        drawnDirty_ = false;
    }
    return drawnToWorld_;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // The loop starts at the parent, so a node's own camera shifts only its descendants,
        // matching childrenToWorld in visit().
        if (p->camera_) t = p->camera_->viewTransform().concat(t);
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(Point world) const { return worldToNodeTransform().apply(world); }
Point Node::convertToWorldSpace(Point local) const { return nodeToWorldTransform().apply(local); }
Point Node::convertToNodeSpaceAR(Point world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
Point Node::convertToWorldSpaceAR(Point local) const { return convertToWorldSpace(local + getAnchorPointInPoints()); }
Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }
Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({{0, 0}, contentSize_});
}

Rect Node::worldBox() const { return nodeToWorldTransform().applyToRect({{0, 0}, contentSize_}); }

void Node::describe(NodeDescription& description) const {
    description.kind = kindName();
    description.member = memberName_;
    description.box = worldBox();
}

Camera* Node::getCamera() {
    if (!camera_) camera_ = std::make_unique<Camera>();
    return camera_.get();
}

void Node::setGrid(GridEffect* grid) { grid_ = grid; }

void Node::update(float) {}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Leaving here skips the whole subtree, in drawn and undrawn frames alike.
    if (!visible_) return;
    if (!renderer.drawsThisFrame()) {
        visitUndrawn(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = toWorldForVisit(parentToWorld);
    const AffineTransform childrenToWorld = camera_ ? toWorld.concat(camera_->viewTransform()) : toWorld;
    // Held for the whole visit: the effect may be replaced by code that runs while drawing.
    const RefPtr<GridEffect> grid = grid_ && grid_->isActive() ? grid_.get() : nullptr;
    // Whether the grid is active was asked once above, so beforeDraw() and afterDraw() stay paired
    // even if that changes while the children draw.
    if (grid) grid->beforeDraw(renderer);
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Relies on the sort just done: the first child at zero or above ends this loop, and the later
    // one carries on from the same index. With z-orders -1, 0 and 2, the node draws after the
    // first child.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, childrenToWorld);
    draw(renderer, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, childrenToWorld);
    if (grid) grid->afterDraw(renderer, toWorld);
}

// The children in the order a drawn frame visits them, for what visits do besides drawing. No
// transform is worked out: nothing reads one, and the next drawn frame finds its own (the cache
// of toWorldForVisit is keyed by what the parent passes down).
void Node::visitUndrawn(Renderer& renderer, const AffineTransform& parentToWorld) {
    sortChildrenIfNeeded();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(renderer, parentToWorld);
}

}  // namespace engine
