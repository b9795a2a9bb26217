/*
 * Exercises the node tree: the order of children and of drawing, transforms and camera shifts,
 * touch conversion, stage hooks and the ownership of children. Probe nodes write down their draws
 * and count their hooks, and the tests read them after a visit or a change to the tree. Visits are
 * called directly with a null renderer and need no running scene, while the hook tests run a scene
 * through the director first. Nodes are created autoreleased, so a test that must see one freed
 * runs a frame to empty the pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/core/log.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/touch.h"
#include "tests/support/log_capture.h"
#include "tests/support/point_near.h"

namespace engine {
namespace {

using NodeTest = testing::DirectorTest;

// Records stage hooks and where it was drawn.
class Probe : public Node {
public:
    // Not owned, and may be null: the draws are then not written down, though drawnWith is still
    // set.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    AffineTransform drawnWith;
    int enters = 0, exits = 0, cleanups = 0;

    static Probe* make(std::vector<std::string>* journal, std::string name) {
        auto* p = createAutoreleased<Probe>();
        p->journal = journal;
        p->name = std::move(name);
        return p;
    }
    void draw(Renderer&, const AffineTransform& nodeToWorld) override {
        drawnWith = nodeToWorld;
        if (journal) journal->push_back(name);
    }
    // Overriding a stage hook replaces the base's version, so the three overrides call it before
    // they count. Without that call the node's own stage handling would be skipped.
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    void cleanup() override {
        Node::cleanup();
        ++cleanups;
    }
};

using zdtest::expectNear;

// The cast is unchecked, so the parent may hold nothing but Probe nodes.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (Node* child : parent->getChildren()) names.push_back(static_cast<Probe*>(child)->name);
    return names;
}

TEST_F(NodeTest, ChildrenSortByZOrderAndKeepTheirArrivalOrderAmongEquals) {
    Node* parent = Node::create();
    parent->addChild(Probe::make(nullptr, "a"), 1);
    parent->addChild(Probe::make(nullptr, "b"), -1);
    parent->addChild(Probe::make(nullptr, "c"), 1);
    parent->addChild(Probe::make(nullptr, "d"), 0);
    parent->addChild(Probe::make(nullptr, "e"), 1);
    // The children a, c and e share z-order 1 and keep the order in which they were added,
    // although d and its lower z-order came between them.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c", "e"}));

    // A reordered child goes after the others of its new z-order.
    parent->reorderChild(parent->getChildren()[2], 1);
    // Index 2 was a, whose z-order was 1 already. Reordering it to the same value still moves it
    // behind c and e.
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "c", "e", "a"}));
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenBelowTheNodeAndSkipsHiddenBranches) {
    std::vector<std::string> journal;
    Probe* root = Probe::make(&journal, "root");
    Probe* above = Probe::make(&journal, "above");
    Probe* hidden = Probe::make(&journal, "hidden");
    root->addChild(above, 0);
    root->addChild(Probe::make(&journal, "below"), -5);
    root->addChild(hidden, 3);
    hidden->addChild(Probe::make(&journal, "under-hidden"));
    // A negative z-order puts a node below its own parent only: nested-below is drawn before
    // above, but after root.
    above->addChild(Probe::make(&journal, "nested-below"), -1);
    // Takes the whole branch out of the drawing, so under-hidden is missing from the journal too
    // although its own flag still says visible.
    hidden->setVisible(false);

    NullRenderer renderer;
    root->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(journal, (std::vector<std::string>{"below", "root", "nested-below", "above"}));
}

TEST_F(NodeTest, TransformPlacesTheAnchorOrTheOriginAndTurnsAboutTheAnchor) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 100);
    // The anchor of a 100 by 50 node is the point (50, 25), and that point lands on the position.
    // The origin is therefore at (200 - 50, 100 - 25) = (150, 75).
    expectNear(node->convertToWorldSpace({50, 25}), {200, 100});
    expectNear(node->convertToWorldSpace({0, 0}), {150, 75});
    EXPECT_EQ(node->boundingBox(), (Rect{{150, 75}, {100, 50}}));

    node->ignoreAnchorPointForPosition(true);
    // With the anchor ignored, the position places the node's origin instead.
    expectNear(node->convertToWorldSpace({0, 0}), {200, 100});

    node->ignoreAnchorPointForPosition(false);
    node->setRotation(90);  // clockwise
    node->setScale(2);
    expectNear(node->convertToWorldSpace({50, 25}), {200, 100});
    // This point lies 10 to the right of the anchor. Doubled to 20 and turned a quarter clockwise,
    // it ends up 20 below: (200, 80).
    expectNear(node->convertToWorldSpace({60, 25}), {200, 80});
    // The AR conversions measure from the anchor: 5 up becomes 10 and turns to the right, giving
    // (210, 100).
    expectNear(node->convertToWorldSpaceAR({0, 5}), {210, 100});
    expectNear(node->convertToNodeSpace({200, 80}), {60, 25});
    expectNear(node->convertToNodeSpaceAR({200, 80}), {10, 0});
}

TEST_F(NodeTest, AncestorCamerasShiftDrawingAndConversionsAlike) {
    std::vector<std::string> journal;
    Probe* layer = Probe::make(&journal, "layer");
    Probe* sprite = Probe::make(&journal, "sprite");
    Probe* inner = Probe::make(&journal, "inner");
    layer->setPosition(10, 0);
    sprite->setPosition(300, 40);
    inner->setPosition(5, 5);
    layer->addChild(sprite);
    sprite->addChild(inner);
    layer->getCamera()->setCenter(250, 20, 0);
    // Eye and centre share x and y, so the camera looks straight on and only shifts what is below
    // its node by (-250, -20). The sprite goes from (10 + 300, 40) to (60, 20).
    layer->getCamera()->setEye(250, 20, Camera::defaultEyeZ());

    NullRenderer renderer;
    layer->visit(renderer, AffineTransform::identity());
    expectNear(layer->drawnWith.apply({0, 0}), {10, 0});  // the camera's own node is not shifted
    expectNear(sprite->drawnWith.apply({0, 0}), {60, 20});
    expectNear(inner->drawnWith.apply({0, 0}), {65, 25});
    expectNear(inner->convertToWorldSpace({0, 0}), {65, 25});
    expectNear(inner->convertToNodeSpace({65, 25}), {0, 0});

    layer->getCamera()->restore();
    EXPECT_FALSE(layer->getCamera()->isDirty());
    // Without the camera the positions simply add up: 10 + 300 + 5 and 40 + 5.
    expectNear(inner->convertToWorldSpace({0, 0}), {315, 45});
}

TEST_F(NodeTest, TouchesConvertFromViewCoordinates) {
    Node* node = Node::create();
    node->setPosition(100, 100);
    Touch* touch = Touch::create(1, {150, 200});  // view: origin at the top left of 480 by 320
    // The y axis is turned over first: 320 - 200 = 120. Less the node's position, (150, 120)
    // becomes (50, 20).
    expectNear(node->convertTouchToNodeSpace(touch), {50, 20});
}

TEST_F(NodeTest, StageHooksReachEveryDescendantAndRemovalCleansUp) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Probe* parent = Probe::make(nullptr, "parent");
    Probe* child = Probe::make(nullptr, "child");
    parent->addChild(child);
    // The parent is not on stage yet, so adding a child to it must not set the child running.
    EXPECT_FALSE(child->isRunning());

    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->enters, 1);

    // Passing false takes the branch off stage without cleaning it up, which suits a node that is
    // to be added again, as happens below.
    parent->removeFromParent(false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->exits, 1);
    EXPECT_EQ(child->cleanups, 0);

    scene->addChild(parent);
    EXPECT_EQ(child->enters, 2);
    // Without an argument the removal cleans up as well, and this reaches the child through its
    // parent.
    scene->removeChild(parent);
    EXPECT_EQ(child->exits, 2);
    EXPECT_EQ(child->cleanups, 1);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, ChildrenByTagAndNodesWithAParentCannotBeAddedTwice) {
    Node* parent = Node::create();
    Node* other = Node::create();
    Node* child = Node::create();
    std::vector<std::string> lines;
    {
        zdtest::LogCapture log;
        parent->addChild(child, 0, 7);
        other->addChild(child);  // refused: it already has a parent
        // Copied out because the capture ends with this block.
        lines = log.lines;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"addChild: the Node already has a parent"}));
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AChildRemovingASiblingFromItsEnterHookIsSafe) {
    class Remover : public Node {
    public:
        Node* victim = nullptr;
        void onEnter() override {
            Node::onEnter();
            if (victim) victim->removeFromParent();
        }
    };
    Scene* scene = Scene::create();
    Node* group = Node::create();
    auto* remover = createAutoreleased<Remover>();
    Node* victim = Node::create();
    remover->victim = victim;
    group->addChild(remover);
    // Added second at the same z-order, so its turn to enter comes after the remover's. It is thus
    // taken out of the group while the group is still going through its children.
    group->addChild(victim);
    Director::getInstance()->runWithScene(scene);
    scene->addChild(group);
    testing::DirectorTest::runFrames(1);  // the victim is gone and freed
    EXPECT_EQ(group->getChildrenCount(), 1u);
}

TEST_F(NodeTest, AParentHoldsItsChildrenUntilItLetsGoOfThemOrGoes) {
    class Watched : public Node {
    public:
        bool* gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    // Declared before the nodes' RefPtr holders, so the flags outlive them: the destructor of
    // Watched writes through its pointer.
    bool removedGone = false, orphanGone = false, keptGone = false;
    auto watched = [](bool* flag) {
        auto* node = createAutoreleased<Watched>();
        node->gone = flag;
        return node;
    };
    RefPtr<Node> parent = Node::create();
    Watched* removed = watched(&removedGone);
    Watched* orphan = watched(&orphanGone);
    // The test's own reference, which the other two children lack. It is the reason this child
    // outlives the parent.
    const RefPtr<Watched> kept = watched(&keptGone);
    parent->addChild(removed);
    parent->addChild(orphan);
    parent->addChild(kept.get());
    parent->getCamera()->setEye(5, 0, 1);  // goes with the parent too (the leak check sees it)
    runFrames(1);  // the pool lets go of its references: the parent is what holds the children
    EXPECT_FALSE(removedGone || orphanGone || keptGone);

    parent->removeChild(removed);
    // The pool has let go, so the parent's reference was the last one and the child is destroyed
    // during the removal. The removed pointer must not be used from here on.
    EXPECT_TRUE(removedGone);
    parent.reset();
    EXPECT_TRUE(orphanGone);
    EXPECT_FALSE(keptGone);
    // A child that survives its parent must have its link to it cleared, or it would point at
    // freed memory.
    EXPECT_EQ(kept->getParent(), nullptr);
}

}  // namespace
}  // namespace engine
