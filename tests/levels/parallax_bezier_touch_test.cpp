/*
 * Checks parallax layers, bezier paths and touch handling on loaded levels, without drawing to a
 * screen. The level tests fetch nodes by unique name, and those about layers move a followed
 * sprite or let time pass and then run frames, because the layers update as frames are drawn. An
 * observer owned by the fixture collects what the callbacks report, both touched sprites and
 * wrapped ones. The two geometry tests need no scene and work on plain sizes and a single node.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "engine/scene/touch.h"
#include "level_fixture.h"
#include "levels/lh_bezier_node.h"
#include "levels/lh_parallax_node.h"
#include "levels/lh_sprite.h"
#include "levels/lh_touch_info.h"
#include "tests/support/point_near.h"

using levels::LHBezierNode;
using levels::LHParallaxNode;
using levels::LHSprite;

namespace {

// Collects the nodes that callbacks report, in order of arrival. It is a Ref so that it can be
// registered as a callback target and held by the fixture's RefPtr. The nodes are kept as bare
// pointers without a reference, so they are good for comparison only while the level lives.
class Observer : public engine::Ref {
public:
    Observer() = default;
    // The callback type passes a plain Ref, so the cast relies on this method being registered for
    // touches only. Only the touched object is kept, not the info itself.
    void touched(engine::Ref* info) { objects.push_back(static_cast<levels::LHTouchInfo*>(info)->object); }
    void wrapped(engine::Node* node) { wraps.push_back(node); }
    std::vector<engine::Node*> objects;
    std::vector<engine::Node*> wraps;
};

using LevelLayers = ListeningLevelFixture<Observer>;

using zdtest::expectNear;

}  // namespace

TEST_F(LevelLayers, ParallaxFollowsASpriteByItsRatio) {
    load("basic.plhs");
    LHParallaxNode* far = loader->parallaxNodeWithUniqueName("far");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(loader->paralaxNodeWithUniqueName("far"), far);
    ASSERT_EQ(far->memberCount(), 1u);  // the member naming no sprite is skipped
    LHSprite* decor = loader->spriteWithUniqueName("decor");
    EXPECT_EQ(decor->getParallaxNode(), far);
    // One frame runs before the start position is read, so that later differences come from the
    // anchor alone.
    frames(1);
    const engine::Point start = decor->getPosition();
    expectNear(start, {240, 160});

    LHSprite* anchor = loader->spriteWithUniqueName("anchor");
    // The two flags choose the axes to follow, x and then y. The member moves against the anchor
    // by its ratio: 100 points to the right shift decor by -50.
    far->setFollowSprite(anchor, true, true);
    EXPECT_EQ(anchor->getFollowingParallax(), far);
    anchor->transformPosition(anchor->getPosition() + engine::Point{100, 0});
    frames(1);
    expectNear(decor->getPosition(), start + engine::Point{-50, 0});

    // With the y axis switched off, the anchor's 40 points upwards must leave decor where it was.
    far->setFollowSprite(anchor, true, false);
    anchor->transformPosition(anchor->getPosition() + engine::Point{0, 40});
    frames(1);
    expectNear(decor->getPosition(), start + engine::Point{-50, 0});

    // An unmoved layer leaves its members alone.
    decor->setPosition(decor->getPosition() + engine::Point{7, 0});
    frames(1);
    expectNear(decor->getPosition(), start + engine::Point{-43, 0});

    // Passing null ends the following and must also clear the link held by the anchor, or the
    // anchor would go on pointing to a layer that is removed next.
    far->setFollowSprite(nullptr, false, false);
    EXPECT_EQ(anchor->getFollowingParallax(), nullptr);
    // With true the member sprites leave the level together with the layer, which is why decor is
    // gone as well.
    loader->removeParallaxNode(far, true);
    EXPECT_EQ(loader->parallaxNodeWithUniqueName("far"), nullptr);
    EXPECT_EQ(loader->spriteWithUniqueName("decor"), nullptr);
}

// The layer reads a member's body through the sprite on every move: the body goes where the
// sprite goes, and a sprite taken out of the level is never touched again.
TEST_F(LevelLayers, AMemberSpritesBodyMovesWithItUntilTheSpriteLeavesTheLevel) {
    load("basic.plhs");
    LHParallaxNode* far = loader->parallaxNodeWithUniqueName("far");
    LHSprite* anchor = loader->spriteWithUniqueName("anchor");
    LHSprite* box = loader->spriteWithUniqueName("box");
    ASSERT_NE(far, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getBody(), nullptr);
    far->addSprite(box, {0.5f, 0.5f});
    far->setFollowSprite(anchor, true, true);
    frames(1);
    const engine::Point start = box->getPosition();

    anchor->transformPosition(anchor->getPosition() + engine::Point{100, 0});
    frames(1);
    expectNear(box->getPosition(), start + engine::Point{-50, 0});
    const float ptm = levels::LHSettings::sharedInstance()->ptmRatio;
    // The body's position is in metres, so it is multiplied by the ratio before it is compared
    // with the sprite's points.
    EXPECT_NEAR(box->getBody()->GetPosition().x * ptm, box->getPosition().x, 1e-3f);
    EXPECT_NEAR(box->getBody()->GetPosition().y * ptm, box->getPosition().y, 1e-3f);

    const std::size_t members = far->memberCount();
    EXPECT_TRUE(loader->removeSprite(box));
    EXPECT_EQ(far->memberCount(), members - 1);
    anchor->transformPosition(anchor->getPosition() + engine::Point{100, 0});
    frames(2);
    // The layer goes on working for its other member: two anchor moves of 100 at ratio 0.5 take
    // decor from 240 to 140.
    expectNear(loader->spriteWithUniqueName("decor")->getPosition(), {140, 160});
}

TEST_F(LevelLayers, ContinuousLayerScrollsWrapsAndPauses) {
    load("scrolling.plhs");
    LHParallaxNode* clouds = loader->parallaxNodeWithUniqueName("clouds");
    ASSERT_NE(clouds, nullptr);
    clouds->registerSpriteHasMovedToEndListener(listener.get(), engine::callFuncNSelector(&Observer::wrapped));
    LHSprite* cloud = loader->spriteWithUniqueName("cloud");
    // The pause flag is shared by the whole process, so it has to be cleared again, or later
    // levels would stand still too.
    levels::LHSettings::sharedInstance()->levelPaused = true;
    frames(10);
    EXPECT_FLOAT_EQ(cloud->getPosition().x, 420.0f);
    levels::LHSettings::sharedInstance()->levelPaused = false;
    // The layer moves 2 points a frame: 54 frames take the cloud from 420 to 528. Its left edge,
    // 50 points further left, is then at 478, just short of the screen edge at 480.
    frames(54);
    EXPECT_FLOAT_EQ(cloud->getPosition().x, 528.0f);
    EXPECT_TRUE(listener->wraps.empty());
    frames(1);  // its left edge reaches the right screen edge
    ASSERT_EQ(listener->wraps.size(), 1u);
    EXPECT_EQ(listener->wraps[0], cloud);
    // The wrap puts the left edge at -480 and keeps the 2 points of this frame's step, so x is
    // -478 + 50 = -428 and the next frame gives -426. Dropping the step would open a small gap at
    // each wrap.
    EXPECT_FLOAT_EQ(cloud->getPosition().x - 50.0f, -480.0f + 2.0f);
    EXPECT_FLOAT_EQ(cloud->getPosition().y, 220.0f);
    frames(1);
    EXPECT_FLOAT_EQ(cloud->getPosition().x, -426.0f);
}

TEST(ParallaxGeometry, BoundsOfARotatedRectangle) {
    // The angle is in radians, and a quarter turn swaps width and height. The result is compared
    // with a tolerance, because the cosine of a rounded pi/2 is not exactly 0.
    const engine::Size quarter = LHParallaxNode::getBounds(100, 20, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(quarter.width, 20, 1e-4);
    EXPECT_NEAR(quarter.height, 100, 1e-4);
    const engine::Size none = LHParallaxNode::getBounds(100, 20, 0);
    EXPECT_NEAR(none.width, 100, 1e-4);
}

// A member's half box is kept between frames: each change of its shape must show in the next one.
TEST(ParallaxGeometry, AMembersHalfBoxFollowsEachChangeOfItsShape) {
    struct Case {
        const char* change;
        void (*apply)(engine::Node&);
        engine::Size half;
    };
    // The changes add up on one node, so the order of the rows matters. By "scaled up" the node is
    // 200 by 20 with scales 3 and 2, that is 600 by 40, and its half box is 300 by 20.
    const Case cases[] = {
        {"as it joins", [](engine::Node&) {}, {50, 10}},
        {"wider", [](engine::Node& n) { n.setContentSize({200, 20}); }, {100, 10}},
        {"scaled across", [](engine::Node& n) { n.setScaleX(3); }, {300, 10}},
        {"scaled up", [](engine::Node& n) { n.setScaleY(2); }, {300, 20}},
        {"turned upright", [](engine::Node& n) { n.setRotation(90); }, {30, 200}},
        {"turned back", [](engine::Node& n) { n.setRotation(0); }, {300, 20}},
    };
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setContentSize({100, 20});
    engine::RefPtr<levels::LHParallaxPointObject> point = levels::LHParallaxPointObject::pointWithRatio({1, 1});
    // The point gets the bare pointer, while the RefPtr above keeps the node alive throughout the
    // loop.
    point->node = node.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(*node);
        const engine::Size half = point->halfExtent();
        EXPECT_NEAR(half.width, c.half.width, 1e-3);
        EXPECT_NEAR(half.height, c.half.height, 1e-3);
    }
}

TEST_F(LevelLayers, BezierPathPointsForLinesAndCurves) {
    load("basic.plhs");
    LHBezierNode* track = loader->bezierNodeWithUniqueName("track");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getPathPoints(), (std::vector<engine::Point>{{100, 20}, {200, 20}, {200, 120}}));
    EXPECT_EQ(track->getBody(), nullptr);  // only a path
    // The point lies on the first line of the path, yet without a body the path takes no touches.
    EXPECT_FALSE(track->isTouchedAtPoint({150, 20}));

    LHBezierNode* hill = loader->bezierNodeWithUniqueName("hill");
    ASSERT_NE(hill, nullptr);
    const auto& points = hill->getPathPoints();
    // The curve is cut into 25 equal steps, which gives 26 points with both ends; over 300 points
    // of width they lie 12 apart.
    ASSERT_EQ(points.size(), 26u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, 12.0f * static_cast<float>(i), 1e-3);
        EXPECT_NEAR(points[i].y, 20.0f, 1e-4);
    }
    ASSERT_NE(hill->getBody(), nullptr);
    EXPECT_EQ(hill->getBody()->GetType(), b2_staticBody);
    int polygons = 0, chains = 0;
    for (const b2Fixture* f = hill->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        polygons += f->GetType() == b2Shape::e_polygon;
        chains += f->GetType() == b2Shape::e_chain;
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.3f);
    }
    EXPECT_EQ(polygons, 1);
    EXPECT_EQ(chains, 2);  // both directions, so it holds from either side
    EXPECT_EQ(hill->getOutlineSegments().size(), 50u);
    EXPECT_TRUE(hill->isNodeVisible());
    EXPECT_TRUE(hill->isTouchedAtPoint({150, 40}));
    // At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 3.75 + 1.25 = 5 and y = 3.75
    // + 3.75 = 7.5.
    EXPECT_EQ(LHBezierNode::pointOnCurve({0, 0}, {0, 10}, {10, 10}, {10, 0}, 0.5f), (engine::Point{5, 7.5f}));

    EXPECT_EQ(loader->bezierNodeWithUniqueName("typeThree")->getBody(), nullptr);
    EXPECT_EQ(LHSprite::uniqueNameForBody(hill->getBody()), "hill");
    EXPECT_EQ(loader->bezierNodesWithTag(1).size(), 2u);

    // The renderer's counters keep running, so the values before the frame are noted and only
    // growth is checked.
    const std::uint64_t trianglesBefore = renderer.stats().triangles;
    const std::uint64_t linesBefore = renderer.stats().lineSegments;
    frames(1);
    EXPECT_GT(renderer.stats().triangles, trianglesBefore);
    EXPECT_GT(renderer.stats().lineSegments, linesBefore);

    loader->removeBezier(hill);
    EXPECT_EQ(loader->bezierNodeWithUniqueName("hill"), nullptr);
}

TEST_F(LevelLayers, TouchesReachTheSpriteUnderThemByTag) {
    levels::LHTouchMgr* touches = levels::LHTouchMgr::sharedInstance();
    // Observers are registered for a tag and before the load, when no sprite exists yet; the box
    // with tag 4 must still report to this one.
    touches->registerTouchBeginObserverForTag(listener.get(), engine::menuSelector(&Observer::touched), 4);
    touches->swallowTouchesForTag(4);
    // The priority comes first and the tag second. Tags that were never set up answer with 0 and
    // false, as the checks on 99 show.
    touches->setPriorityForTouchesOfTag(-5, 4);
    EXPECT_EQ(touches->priorityForTag(4), -5);
    EXPECT_EQ(touches->priorityForTag(99), 0);
    EXPECT_FALSE(touches->shouldTouchesBeSwallowedForTag(99));
    load("basic.plhs");
    LHSprite* box = loader->spriteWithUniqueName("box");
    engine::TouchDispatcher* dispatcher = director()->getTouchDispatcher();

    engine::Touch* miss = engine::Touch::create(1, {470, 10});
    dispatcher->touchesBegan({miss});
    EXPECT_TRUE(listener->objects.empty());
    dispatcher->touchesEnded({miss});

    // View coordinates count y downwards while the scene counts it upwards, so the box at height
    // 270 in a view 320 high is touched at 320 - 270 = 50.
    engine::Touch* hit = engine::Touch::create(2, {100, 50});  // view coordinates of the box's centre
    EXPECT_TRUE(box->isTouchedAtPoint(hit->getLocation()));
    dispatcher->touchesBegan({hit});
    ASSERT_EQ(listener->objects.size(), 1u);
    EXPECT_EQ(listener->objects[0], box);
    dispatcher->touchesEnded({hit});

    // Without a body the drawn quad decides.
    LHSprite* decor = loader->spriteWithUniqueName("decor");
    EXPECT_TRUE(decor->isTouchedAtPoint({240, 160}));
    // The point is 20 to the right of decor's centre at 240 and already outside its quad.
    EXPECT_FALSE(decor->isTouchedAtPoint({260, 160}));
    loader->removeSprite(box);
    // Removing a sprite must also take it off the dispatcher, or the next touch would be offered
    // to a sprite that has left the level.
    EXPECT_FALSE(dispatcher->isRegistered(box));
}
