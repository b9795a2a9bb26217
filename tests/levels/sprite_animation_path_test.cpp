/*
 * Loads a level, starts frame animations or path movement on its sprites and steps the clock by
 * hand to see where they stand at chosen moments. `frames` takes a number of steps and, for paths,
 * a step length of a quarter second; without it a step is a sixtieth of a second. The listener
 * collects end notices, so a test can check both that one came and that no second one followed.
 * Sprites with a physics body are also checked against it, because moving a sprite must keep both
 * places in agreement. Pausing works through the sprite's path or through shared settings that
 * must be reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "level_fixture.h"
#include "levels/lh_animation_node.h"
#include "levels/lh_animations_ext.h"
#include "levels/lh_path_node.h"
#include "levels/lh_sprite.h"
#include "tests/support/point_near.h"

using levels::LHSprite;

namespace {

class Listener : public engine::Ref {
public:
    Listener() = default;
    // The name arrives as an untyped pointer to C text. It is copied into a string at once, so the
    // list stays valid whatever happens to the original.
    void animationEnded(engine::Node* node, void* name) {
        endedSprites.push_back(node);
        endedNames.emplace_back(static_cast<const char*>(name));
    }
    void pathEnded(engine::Node* node) { pathEnds.push_back(node); }
    std::vector<engine::Node*> endedSprites;
    std::vector<std::string> endedNames;
    std::vector<engine::Node*> pathEnds;
};

using SpriteBehaviour = ListeningLevelFixture<Listener>;

using zdtest::expectNear;

}  // namespace

TEST_F(SpriteBehaviour, PreparedAnimationShowsItsFirstFrameOnly) {
    load("basic.plhs");
    LHSprite* spinner = loader->spriteWithUniqueName("spinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getAnimationName(), "spin");
    EXPECT_EQ(spinner->getNumberOfFrames(), 4);
    EXPECT_EQ(spinner->getCurrentFrame(), 0);
    // A prepared animation shows a frame but runs no action, so time alone does not change the
    // picture.
    EXPECT_EQ(spinner->getActionByTag(levels::kAnimationActionTag), nullptr);

    spinner->setFrame(3);
    EXPECT_TRUE(spinner->isAtLastFrame());
    EXPECT_TRUE(levels::isSpriteAtLastFrame(spinner));
    // Plain `nextFrame` stops at the last frame, while the repeating variants wrap: forwards from
    // 3 to 0 and backwards from 0 to 3.
    spinner->nextFrame();
    EXPECT_EQ(spinner->getCurrentFrame(), 3);
    spinner->nextFrameAndRepeat();
    EXPECT_EQ(spinner->getCurrentFrame(), 0);
    levels::prevFrameForSprite(spinner, true);
    EXPECT_EQ(spinner->getCurrentFrame(), 3);
    spinner->setFrame(9);  // outside the frames: ignored
    EXPECT_EQ(spinner->getCurrentFrame(), 3);
    // The frames are 16 wide and lie side by side, so frame 3 starts at 3 * 16 = 48.
    EXPECT_EQ(spinner->getTextureRect(), (engine::Rect{{48, 0}, {16, 16}}));

    LHSprite* box = loader->spriteWithUniqueName("box");
    // Without an animation the number of frames is -1, not 0, while the current frame still reads
    // as 0.
    EXPECT_EQ(box->getNumberOfFrames(), -1);
    EXPECT_EQ(box->getCurrentFrame(), 0);
    EXPECT_EQ(box->getCustomValueWithKey("data"), nullptr);
    int data = 0;
    box->setCustomValue(&data, "data");
    EXPECT_EQ(box->getCustomValueWithKey("data"), &data);
    box->startAnimationNamed("nothing");
    // An unknown animation name leaves the sprite without an animation instead of failing.
    EXPECT_EQ(box->getAnimation(), nullptr);
}

TEST_F(SpriteBehaviour, RepeatedAnimationEndsOnTimeAndTellsOnce) {
    load("basic.plhs");
    LHSprite* spinner = loader->spriteWithUniqueName("spinner");
    // The times below fit 0.1 s a frame: four frames take 0.4 s and two runs 0.8 s. So 0.75 s
    // falls in the last frame of the second run, and the end notice is due before 0.833 s.
    spinner->startAnimationNamed("spin", 0, listener.get(), engine::callFuncNDSelector(&Listener::animationEnded), false);
    frames(3);  // 0.05 s
    EXPECT_EQ(spinner->getCurrentFrame(), 0);
    frames(6);  // 0.15 s
    EXPECT_EQ(spinner->getCurrentFrame(), 1);
    frames(36);  // 0.75 s: second run, last frame
    EXPECT_EQ(spinner->getCurrentFrame(), 3);
    EXPECT_TRUE(listener->endedNames.empty());
    frames(5);  // 0.833 s
    ASSERT_EQ(listener->endedNames.size(), 1u);
    EXPECT_EQ(listener->endedNames[0], "spin");
    EXPECT_EQ(listener->endedSprites[0], spinner);
    // Another second passes to show that the notice is not repeated.
    frames(60);
    EXPECT_EQ(listener->endedNames.size(), 1u);
}

TEST_F(SpriteBehaviour, LoopStartedMidWayPlaysTheRestThenEverything) {
    load("basic.plhs");
    LHSprite* spinner = loader->spriteWithUniqueName("spinner");
    // This five-second move is here to be interrupted; the position is recorded before any step is
    // taken.
    spinner->runAction(engine::MoveTo::create(5.0f, {400, 100}));
    const engine::Point before = spinner->getPosition();
    levels::startAnimationWithUniqueNameOnSpriteWithName("loop", "spinner", loader);
    // The second start replaces the first and begins at frame 2. Frames 2 and 3 are played once,
    // and after 0.2 s the loop goes on from frame 0.
    spinner->startAnimationNamed("loop", 2, nullptr, nullptr, false);
    frames(3);
    EXPECT_EQ(spinner->getCurrentFrame(), 2);
    frames(6);  // 0.15 s
    EXPECT_EQ(spinner->getCurrentFrame(), 3);
    frames(6);  // 0.25 s: the loop proper
    EXPECT_EQ(spinner->getCurrentFrame(), 0);
    frames(60);  // many loops later still running
    EXPECT_NE(spinner->getActionByTag(levels::kAnimationActionTag), nullptr);
    // Moving into the animation's batch stopped the move.
    EXPECT_EQ(spinner->getPosition(), before);
    spinner->stopAnimation();
    EXPECT_EQ(spinner->getActionByTag(levels::kAnimationActionTag), nullptr);
    // Stopping drops the animation as well as its action, so the frame count goes back to -1.
    EXPECT_EQ(spinner->getNumberOfFrames(), -1);
}

TEST_F(SpriteBehaviour, TransformPositionMovesTheBodyToo) {
    load("basic.plhs");
    LHSprite* box = loader->spriteWithUniqueName("box");
    box->transformPosition({64, 96});
    // The physics world uses 32 points to a metre, so (64, 96) becomes (2, 3).
    EXPECT_NEAR(box->getBody()->GetPosition().x, 2.0f, 1e-6);
    EXPECT_NEAR(box->getBody()->GetPosition().y, 3.0f, 1e-6);
    box->transformRotation(-90);
    // Sprite rotation is in degrees, clockwise; the body's angle is in radians, counterclockwise.
    // Hence -90 turns into plus half pi.
    EXPECT_NEAR(box->getBody()->GetAngle(), 1.5707963f, 1e-6);
    LHSprite* decor = loader->spriteWithUniqueName("decor");
    decor->transformPosition({10, 20});
    EXPECT_EQ(decor->getPosition(), (engine::Point{10, 20}));
}

TEST_F(SpriteBehaviour, PathRunsOnceAndStopsAfterTelling) {
    load("basic.plhs", false);
    // Registered between loading and creating the objects, so that the paths started during
    // creation already know whom to tell.
    loader->registerNotifierOnAllPathEndPoints(listener.get(), engine::callFuncNSelector(&Listener::pathEnded));
    loader->addObjectsToWorld(world->get(), layer);
    LHSprite* rider = loader->spriteWithUniqueName("rider");
    ASSERT_NE(rider->getPathNode(), nullptr);
    EXPECT_FLOAT_EQ(rider->getPathSpeed(), 2.0f);
    // The track runs (100, 20) → (200, 20) → (200, 120); the rider starts at (0, 320) and moves by the path's change.
    frames(3, 0.25);
    // Two segments of 100 in 2 s make 25 points a step. Three steps give 50, not 75, because one
    // step passes without movement as the path starts.
    expectNear(rider->getPosition(), {50, 320});
    frames(6, 0.25);
    // Nine steps in all, eight of them moving, cover the full 200 points: the rider's change is
    // (100, 100). The notice follows one step later, not on arrival.
    expectNear(rider->getPosition(), {100, 420});
    EXPECT_TRUE(listener->pathEnds.empty());
    frames(1, 0.25);
    ASSERT_EQ(listener->pathEnds.size(), 1u);
    EXPECT_EQ(listener->pathEnds[0], rider);
    EXPECT_TRUE(rider->getPathNode()->isPaused());
    frames(8, 0.25);
    // Eight more steps on the paused path bring neither a second notice nor further movement.
    EXPECT_EQ(listener->pathEnds.size(), 1u);
    expectNear(rider->getPosition(), {100, 420});
    // A static body follows its sprite along the path.
    EXPECT_NEAR(rider->getBody()->GetPosition().y, 420.0f / 32.0f, 1e-4);
}

TEST_F(SpriteBehaviour, CyclicPathGoesBackAndForthOrRestarts) {
    struct Case {
        bool restart;
        engine::Point afterTurn;
    };
    // Two moving steps after the turn cover 50 points. Going back leads from (200, 120) to (200,
    // 70); restarting leads from (100, 20) to (150, 20).
    for (const Case& c : {Case{false, {200, 70}}, Case{true, {150, 20}}}) {
        SCOPED_TRACE(c.restart);
        load("basic.plhs");
        LHSprite* walker = loader->newBatchSpriteWithUniqueName("decor");
        walker->moveOnPathWithUniqueName("track", 2.0f, false, true, c.restart, 0, true, false, false, listener.get(),
                                         engine::callFuncNSelector(&Listener::pathEnded));
        expectNear(walker->getPosition(), {100, 20});
        frames(9, 0.25);
        expectNear(walker->getPosition(), {200, 120});
        frames(1, 0.25);  // the turn
        EXPECT_EQ(listener->pathEnds.size(), 1u);
        EXPECT_TRUE(walker->isFlipX());
        frames(2, 0.25);
        expectNear(walker->getPosition(), c.afterTurn);
        EXPECT_FALSE(walker->getPathNode()->isPaused());
        walker->cancelPathMovement();
        EXPECT_EQ(walker->getPathNode(), nullptr);
        // The listener serves both rounds, so without clearing it the second round would count two
        // notices.
        listener->pathEnds.clear();
    }
}

TEST_F(SpriteBehaviour, PausedPathDoesNotJumpOnResume) {
    load("basic.plhs");
    LHSprite* walker = loader->newBatchSpriteWithUniqueName("decor");
    walker->moveOnPathWithUniqueName("track", 2.0f, true, false, false, 0, false, false, false, nullptr, nullptr);
    expectNear(walker->getPosition(), {100, 20});  // reversed points, but placed on the bezier's first point
    frames(2, 0.25);
    // Two different pauses are tried in turn, this sprite's own and the level-wide one, with a
    // single running step between them.
    walker->pausePathMovement(true);
    const engine::Point paused = walker->getPosition();
    frames(20, 0.25);
    expectNear(walker->getPosition(), paused);
    walker->pausePathMovement(false);
    frames(1, 0.25);
    levels::LHSettings::sharedInstance()->levelPaused = true;
    frames(20, 0.25);
    levels::LHSettings::sharedInstance()->levelPaused = false;
    frames(1, 0.25);
    // Two steps of a quarter segment since the pause, not twenty.
    const float moved = walker->getPosition().distanceTo(paused);
    // The four running steps stay on one straight segment of 100 points, so the direct distance
    // equals the path length: 2 * 25 = 50.
    EXPECT_NEAR(moved, 50.0f, 1e-3);
}

TEST(PathGeometry, RotationDegreeFromPointQuadrants) {
    using levels::LHPathNode;
    // Angles are measured clockwise from straight up, in the range from 0 to 360. Up and to the
    // left is therefore 315 rather than -45, and down and to the right is 135.
    EXPECT_FLOAT_EQ(LHPathNode::rotationDegreeFromPoint({0, 0}, {0, 10}), 0.0f);
    EXPECT_FLOAT_EQ(LHPathNode::rotationDegreeFromPoint({10, 0}, {0, 10}), 315.0f);
    EXPECT_FLOAT_EQ(LHPathNode::rotationDegreeFromPoint({0, 10}, {10, 0}), 135.0f);
    EXPECT_FLOAT_EQ(LHPathNode::rotationDegreeFromPoint({10, 10}, {0, 0}), 225.0f);
}
