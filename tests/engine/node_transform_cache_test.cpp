// Nodes keep their transforms from frame to frame; whatever moves a node, or anything above it,
// must show in the next drawing and in the conversions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/actions/actions.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/scene.h"
#include "tests/support/fresh_transform.h"

namespace engine {
namespace {

using NodeTransformCacheTest = testing::RunningSceneTest;

// Remembers the transform it was last drawn with.
class Marker : public Node {
public:
    static Marker* make() { return createAutoreleased<Marker>(); }
    void draw(Renderer&, const AffineTransform& nodeToWorld) override {
        drawnWith = nodeToWorld;
        // Counted so that a test can tell a visit that drew the node from one that passed it over.
        ++draws;
    }
    AffineTransform drawnWith;
    int draws = 0;
};

using zdtest::expectSameTransform;
using zdtest::freshToParent;
using zdtest::freshToWorld;

// A parent with a drawn child, both already drawn once.
struct Family {
    // Plain pointers that own nothing: the scene's tree keeps both nodes alive, so a Family is of
    // use only until its parent is removed.
    Marker* parent;
    Marker* child;
};

// Builds the pair and adds it to the scene; the first visit is left to the caller. With its anchor
// in the middle of 40 by 20, the parent's origin is at (80, 50) and the child's at (110, 55).
Family makeFamily(Scene* scene) {
    Family f{Marker::make(), Marker::make()};
    f.parent->setContentSize({40, 20});
    f.parent->setAnchorPoint({0.5f, 0.5f});
    f.parent->setPosition(100, 60);
    f.child->setContentSize({10, 10});
    f.child->setPosition(30, 5);
    f.parent->addChild(f.child);
    scene->addChild(f.parent);
    return f;
}

// Call it after a visit that follows the last change. The child is checked as well as the parent,
// since a change that stopped at the parent would show only there.
void expectDrawnWhereTheyAre(const Family& f, const std::string& what) {
    expectSameTransform(f.parent->drawnWith, freshToWorld(*f.parent), what + " (parent)");
    expectSameTransform(f.child->drawnWith, freshToWorld(*f.child), what + " (child)");
}

struct Change {
    const char* name;
    std::function<void(Node&)> apply;
};

// The values differ from those makeFamily sets, so a row is a real change to either node. Content
// size counts through the anchor: at 80 by 8 the parent's anchor point moves from (20, 10) to (40,
// 4).
const Change kChanges[] = {
    {"position", [](Node& n) { n.setPosition(180, 90); }},
    {"rotation", [](Node& n) { n.setRotation(33); }},
    {"scale", [](Node& n) { n.setScale(1.5f); }},
    {"scale x", [](Node& n) { n.setScaleX(-1); }},
    {"scale y", [](Node& n) { n.setScaleY(0.25f); }},
    {"anchor point", [](Node& n) { n.setAnchorPoint({0, 1}); }},
    {"content size", [](Node& n) { n.setContentSize({80, 8}); }},
    {"anchor ignored for position", [](Node& n) { n.ignoreAnchorPointForPosition(true); }},
};

TEST_F(NodeTransformCacheTest, EveryTransformValueChangedOnANodeOrItsParentShowsInTheNextDrawing) {
    for (const Change& change : kChanges) {
        for (const bool onParent : {true, false}) {
            const Family f = makeFamily(scene);
            NullRenderer renderer;
            // Fills the kept transforms before the change; without this visit there would be
            // nothing out of date to catch.
            scene->visit(renderer, AffineTransform::identity());
            // Asked between frames: the conversions read the same kept transform as the drawing.
            (void)f.child->convertToWorldSpace({0, 0});

            change.apply(onParent ? *f.parent : *f.child);
            const std::string what = std::string(change.name) + (onParent ? " of the parent" : " of the child");
            // Asked before the next visit, so the conversion has to notice the change by itself.
            // The visit that follows then shows that this early question did not leave the drawing
            // with an old transform.
            expectSameTransform(f.child->nodeToWorldTransform(), freshToWorld(*f.child), what + " (conversion)");
            scene->visit(renderer, AffineTransform::identity());
            expectDrawnWhereTheyAre(f, what);
            // Takes the family out so that the next round's scene holds only its own.
            f.parent->removeFromParent();
        }
    }
}

TEST_F(NodeTransformCacheTest, AHiddenNodeMovedOrMovedUnderComesBackWhereItIsNow) {
    const Family f = makeFamily(scene);
    NullRenderer renderer;
    scene->visit(renderer, AffineTransform::identity());
    f.parent->setVisible(false);
    f.parent->setPosition(20, 200);
    scene->visit(renderer, AffineTransform::identity());
    // Still the one draw from before: the hidden branch is skipped, so the child has not yet met
    // its parent's new position.
    EXPECT_EQ(f.child->draws, 1);
    f.parent->setVisible(true);
    scene->visit(renderer, AffineTransform::identity());
    expectDrawnWhereTheyAre(f, "shown again after its parent moved");

    f.child->setVisible(false);
    // The parent stays visible and is drawn turned in the next visit, which the hidden child
    // misses. When it is shown again the child must catch up with the parent's turn as well as its
    // own new position.
    f.parent->setRotation(45);
    f.child->setPosition(1, 2);
    scene->visit(renderer, AffineTransform::identity());
    f.child->setVisible(true);
    scene->visit(renderer, AffineTransform::identity());
    expectDrawnWhereTheyAre(f, "shown again after it and its parent moved");
}

TEST_F(NodeTransformCacheTest, AChildMovedToAnotherParentIsDrawnUnderTheNewOne) {
    const Family first = makeFamily(scene);
    Marker* other = Marker::make();
    other->setPosition(300, 250);
    // Differs from the first parent in place and angle, so a transform kept from there cannot pass
    // the check.
    other->setRotation(-20);
    scene->addChild(other);
    NullRenderer renderer;
    scene->visit(renderer, AffineTransform::identity());

    Marker* child = first.child;
    // Removal drops the old parent's reference. This one keeps the child alive until the new
    // parent holds it, after which it is given back.
    child->retain();
    child->removeFromParent(false);
    other->addChild(child);
    child->release();
    scene->visit(renderer, AffineTransform::identity());
    expectSameTransform(child->drawnWith, freshToWorld(*child), "under the new parent");
}

TEST_F(NodeTransformCacheTest, OneNodeDrawnUnderTwoTransformsInAFrameGetsEachInTurn) {
    Marker* node = Marker::make();
    node->setPosition(10, 20);
    node->setRotation(30);
    NullRenderer renderer;
    const AffineTransform left = AffineTransform::translation(-50, 0), right = AffineTransform::translation(50, 0);
    for (int frame = 0; frame < 2; ++frame) {
        node->visit(renderer, left);
        expectSameTransform(node->drawnWith, left.concat(freshToParent(*node)), "left");
        // Nothing on the node has changed since the visit before, only the transform it is given.
        // A kept world transform must therefore not be reused just because the node is unchanged;
        // the second round checks the way back from right to left too.
        node->visit(renderer, right);
        expectSameTransform(node->drawnWith, right.concat(freshToParent(*node)), "right");
    }
}

TEST_F(NodeTransformCacheTest, ActionsMovingTurningAndScalingShowFrameByFrame) {
    NullRenderer renderer;
    director->setRenderer(&renderer);
    const Family f = makeFamily(scene);
    f.parent->runAction(MoveBy::create(0.5f, {60, -30}));
    f.parent->runAction(RotateTo::create(0.5f, 90));
    f.child->runAction(ScaleTo::create(0.5f, 2, 0.5f));
    for (int frame = 0; frame < 40; ++frame) {
        // One call advances the actions and draws, so the drawn transforms must already hold this
        // frame's values. The parent moves and turns at once while the child scales.
        director->drawScene(kFrameSecondsFloat);
        expectDrawnWhereTheyAre(f, "frame " + std::to_string(frame));
    }
    // The renderer is local to this test, so the director must let go of it before it goes out of
    // scope.
    director->setRenderer(nullptr);
}

// Places its children on each visit before drawing them, as parallax layers do.
class Mover : public Node {
public:
    static Mover* make() { return createAutoreleased<Mover>(); }
    // The children are placed before the base visit, which draws them. The other way round they
    // would be drawn one frame behind.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
        offset += 7;
        for (Node* child : getChildren()) child->setPosition(offset, offset / 2);
        Node::visit(renderer, parentToWorld);
    }
    float offset = 0;
};

TEST_F(NodeTransformCacheTest, ChildrenPlacedByTheirParentDuringTheVisitAreDrawnThereThatFrame) {
    Mover* layer = Mover::make();
    Marker* member = Marker::make();
    layer->addChild(member);
    scene->addChild(layer);
    NullRenderer renderer;
    for (int frame = 0; frame < 3; ++frame) {
        scene->visit(renderer, AffineTransform::identity());
        expectSameTransform(member->drawnWith, freshToWorld(*member), "frame " + std::to_string(frame));
        // Scene and layer both sit at the origin unscaled, so the member's world x is the offset
        // itself: 7, 14 and 21 over the three frames.
        EXPECT_FLOAT_EQ(member->drawnWith.tx, layer->offset);
    }
}

// A renderer for frames that are walked and not drawn, as a headless run walks most of its frames.
class UndrawnRenderer : public NullRenderer {
public:
    // Can be switched between visits, so one renderer serves drawn and undrawn frames over the
    // same tree.
    bool drawsThisFrame() const override { return drawing; }
    bool drawing = false;
};

// Writes its name down each time it is visited.
class VisitLog : public Node {
public:
    static VisitLog* make(std::vector<std::string>& log, std::string name) {
        VisitLog* node = createAutoreleased<VisitLog>();
        node->log_ = &log;
        node->name_ = std::move(name);
        return node;
    }
    // Records in visit rather than in draw, because draw would leave no trace of a frame that is
    // not drawn. The name goes in before the base visits the children, so a parent comes ahead
    // even of children below it.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
        log_->push_back(name_);
        Node::visit(renderer, parentToWorld);
    }

private:
    std::vector<std::string>* log_ = nullptr;  // the test's, which outlives the scene
    std::string name_;
};

TEST_F(NodeTransformCacheTest, FramesNotDrawnVisitEveryNodeInTheDrawnOrder) {
    std::vector<std::string> visits;
    VisitLog* root = VisitLog::make(visits, "root");
    root->addChild(VisitLog::make(visits, "above"), 2);
    root->addChild(VisitLog::make(visits, "below"), -1);
    VisitLog* middle = VisitLog::make(visits, "middle");
    root->addChild(middle, 0);
    // The -3 orders this node within middle only, so it is visited after below, whose -1 counts
    // among the children of root.
    middle->addChild(VisitLog::make(visits, "under middle"), -3);
    scene->addChild(root);
    UndrawnRenderer renderer;
    for (const bool drawing : {true, false}) {
        renderer.drawing = drawing;
        // Starts the list afresh, so the undrawn round is held against the full order by itself
        // and not against the drawn round's entries.
        visits.clear();
        scene->visit(renderer, AffineTransform::identity());
        EXPECT_EQ(visits, (std::vector<std::string>{"root", "below", "middle", "under middle", "above"}))
            << (drawing ? "drawn" : "not drawn");
    }
}

TEST_F(NodeTransformCacheTest, WhatMovedDuringFramesNotDrawnIsDrawnWhereItIsNow) {
    for (const Change& change : kChanges) {
        for (const bool onParent : {true, false}) {
            const std::string what = std::string(change.name) + (onParent ? " of the parent" : " of the child");
            Mover* layer = Mover::make();
            const Family f = makeFamily(scene);
            // makeFamily put the parent straight into the scene; it moves under the layer here.
            // The extra reference keeps it, and with it the child, alive between the two parents.
            f.parent->retain();
            f.parent->removeFromParent();
            layer->addChild(f.parent);
            f.parent->release();
            scene->addChild(layer);
            UndrawnRenderer renderer;
            renderer.drawing = true;
            scene->visit(renderer, AffineTransform::identity());
            renderer.drawing = false;
            // The change falls between a drawn frame and one that is not drawn. A new position of
            // the parent is replaced by the layer's own placing on the next visit, while the other
            // changes stay.
            change.apply(onParent ? *f.parent : *f.child);
            scene->visit(renderer, AffineTransform::identity());  // the layer places its member: a visit
            EXPECT_EQ(f.child->draws, 1) << what;
            renderer.drawing = true;
            scene->visit(renderer, AffineTransform::identity());
            EXPECT_EQ(f.child->draws, 2) << what;
            // Three visits of 7, the undrawn one included: had it been skipped, the offset would
            // be 14. The parent is thus drawn at (21, 10.5), and the undrawn visit must not have
            // marked its transform as up to date with old values.
            EXPECT_FLOAT_EQ(layer->offset, 21) << what;
            expectDrawnWhereTheyAre(f, what);
            // Takes the layer and the family under it out of the scene before the next round
            // builds its own.
            layer->removeFromParent();
        }
    }
}

}  // namespace
}  // namespace engine
