/*
 * Checks what stays valid when parts of a loaded level are destroyed in different orders. Each
 * test builds basic.plhs through the fixture, removes sprites, joints or the whole world, and then
 * asks both the loader and Box2D what is left. Sprite removal finishes only with the next drawn
 * frame, while joint removal shows in the world's count at once.
 */
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "levels/lh_joint.h"
#include "levels/lh_sprite.h"

using levels::LHJoint;
using levels::LHSprite;

using DestructionGuard = LevelFixture;

TEST_F(DestructionGuard, RemovingASpriteTakesItsJointsAlong) {
    load("basic.plhs");
    // Counted before the removal, because the later checks are differences from this number.
    const int joints = world->get()->GetJointCount();
    // The RefPtr keeps the wrapper alive after the loader drops it, so it can still be questioned
    // below.
    engine::RefPtr<LHJoint> distance(loader->jointWithUniqueName("distance"));
    ASSERT_TRUE(loader->removeSprite(loader->spriteWithUniqueName("box")));
    director()->drawScene(0);  // the sprite's last reference, from its first frame, goes here
    EXPECT_EQ(loader->spriteWithUniqueName("box"), nullptr);
    EXPECT_EQ(world->get()->GetJointCount(), joints - 5);
    for (const char* name : {"distance", "pulley", "wheel", "rope", "friction"}) EXPECT_EQ(loader->jointWithUniqueName(name), nullptr) << name;
    // A wrapper still held elsewhere knows its Box2D joint is gone.
    EXPECT_EQ(distance->getJoint(), nullptr);
    EXPECT_FALSE(distance->removeJointFromWorld());
    EXPECT_NE(loader->jointWithUniqueName("revolute"), nullptr);
    stepWorld(10);
}

TEST_F(DestructionGuard, RemovingAJointIsImmediateAndOnlyOnce) {
    load("basic.plhs");
    const int joints = world->get()->GetJointCount();
    LHSprite* box = loader->spriteWithUniqueName("box");
    LHJoint* weld = loader->jointWithUniqueName("weld");
    EXPECT_FALSE(box->removeJoint(weld));  // not the box's joint
    ASSERT_TRUE(loader->removeJoint(loader->jointWithUniqueName("friction")));
    EXPECT_EQ(world->get()->GetJointCount(), joints - 1);
    loader->markJointForRemoval(loader->jointWithUniqueName("rope"));
    // Marking the same joint twice must remove it once: the count drops from joints - 1 to joints
    // - 2, no further.
    loader->markJointForRemoval(loader->jointWithUniqueName("rope"));
    loader->removeMarkedJoints();
    EXPECT_EQ(world->get()->GetJointCount(), joints - 2);
    loader->removeJointsWithTag(7);
    EXPECT_EQ(world->get()->GetJointCount(), 0);
    EXPECT_TRUE(loader->allJoints().empty());
    stepWorld(5);
}

TEST_F(DestructionGuard, SpritesAndJointsOutliveTheirWorldSafely) {
    load("basic.plhs");
    loader->createPhysicBoundaries(world->get());
    loader->useLandhavenCollisionHandling();
    engine::RefPtr<LHSprite> box(loader->spriteWithUniqueName("box"));
    engine::RefPtr<LHJoint> gear(loader->jointWithUniqueName("gear"));
    // TearDown would release the loader before the world; resetting the world here reverses that
    // order.
    world.reset();  // the world goes first
    EXPECT_EQ(box->getBody(), nullptr);
    EXPECT_EQ(gear->getJoint(), nullptr);
    EXPECT_EQ(loader->getWorld(), nullptr);
    EXPECT_EQ(loader->leftPhysicBoundary(), nullptr);
    loader->removeAllSprites();
    loader->release();  // then the loader, then the last holders
    // Cleared because TearDown releases any non-null loader, which would be a second release. The
    // box and gear holders let go later still, at the end of the test body.
    loader = nullptr;
}

TEST_F(DestructionGuard, RemovingEverythingLeavesAnEmptyWorld) {
    load("basic.plhs");
    loader->createPhysicBoundaries(world->get());
    loader->removeAllJoints();
    loader->removeAllBezierNodes();
    loader->removeAllSprites();
    loader->releasePhysicBoundaries();
    loader->removeAllParallaxes(false);
    loader->removeUnusedBatchesFromMemory();
    // Lets the removed sprites go before the bodies are counted.
    director()->drawScene(0);
    EXPECT_EQ(world->get()->GetBodyCount(), 0);
    EXPECT_EQ(world->get()->GetJointCount(), 0);
    EXPECT_EQ(loader->numberOfBatchNodesUsed(), -1);
}
