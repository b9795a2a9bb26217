/*
 * Checks how Box2D contacts reach callbacks registered for a pair of tags, and in which order the
 * two bodies are then named. The cases load a level, turn collision handling on, register methods
 * of Recorder and step the world, then read what the recorder noted. The order of calls is part of
 * what is tested: objects go into the world first, then handling is turned on, then callbacks are
 * registered. The last case removes a sprite from inside a callback, which is split into marking
 * it during the step and removing it afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ref_ptr.h"
#include "level_fixture.h"
#include "levels/lh_contact_info.h"
#include "levels/lh_sprite.h"
#include "tests/support/log_capture.h"

using levels::LHContactInfo;
using levels::LHSprite;

namespace {

// What a callback saw, copied as plain values. The manifold and impulse are kept as flags, because
// Box2D's pointers to them are valid only during the callback.
struct Call {
    char callback;
    int tagA, tagB, type;
    bool hasManifold, hasImpulse;
};

// The target of the registered selectors. The two recording methods differ in the character they
// store, which tells the cases which registration was run.
class Recorder : public engine::Ref {
public:
    Recorder() = default;
    void first(engine::Ref* info) { record('1', info); }
    void second(engine::Ref* info) { record('2', info); }
    void markA(engine::Ref* info) {
        auto* contact = static_cast<LHContactInfo*>(info);
        // End events are ignored, so a coin that bounces off does not add to the marks.
        if (contact->contactType != levels::kContactBegin) return;
        LHSprite* sprite = contact->spriteA();
        // Noted here and checked after the step, when the answer could already be different.
        bodyAliveInCallback = sprite && sprite->getBody() && sprite->getBody()->GetWorld() != nullptr;
        loader->markSpriteForRemoval(sprite);
        // Marked twice on purpose: the later removal must cope with the same sprite listed again.
        loader->markSpriteForRemoval(sprite);
        ++marks;
    }
    void record(char which, engine::Ref* info) {
        auto* contact = static_cast<LHContactInfo*>(info);
        calls.push_back({which, LHSprite::tagForBody(contact->bodyA), LHSprite::tagForBody(contact->bodyB), contact->contactType,
                         contact->oldManifold != nullptr, contact->impulse != nullptr});
    }
    std::vector<Call> calls;
    levels::LandhavenLoader* loader = nullptr;
    bool bodyAliveInCallback = false;
    int marks = 0;
};

class CollisionDispatch : public LevelFixture {
protected:
    // Two overlapping discs; `firstTag` is created first, so Box2D is free to list either first.
    void makePair(int firstTag, int secondTag) {
        // The centres are 0.5 apart and the radii add up to 1, so the discs overlap from the first
        // step. The place depends on the order of creation, not on the tag: the first is at 1.0,
        // the second at 1.5.
        for (int tag : {firstTag, secondTag}) {
            LHSprite* sprite = LHSprite::sprite();
            sprite->setTag(tag);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(tag == firstTag ? 1.0f : 1.5f, 1.0f);
            // The sprite is passed both as the body's node and as its holder.
            b2Body* body = engine::physics::createBody(*world->get(), def, sprite, sprite);
            sprite->setBody(body);
            b2CircleShape circle;
            circle.m_radius = 0.5f;
            body->CreateFixture(&circle, 1.0f);
            // Keeps a reference, so the sprites last through the steps of the case.
            pair.emplace_back(sprite);
        }
    }
    // Moves the second disc far away. Box2D reports the end of the contact during the next step,
    // so a step has to follow.
    void separate() { pair[1]->getBody()->SetTransform(b2Vec2(50.0f, 50.0f), 0.0f); }

    engine::RefPtr<Recorder> recorder{new Recorder()};
    std::vector<engine::RefPtr<LHSprite>> pair;

    // The RefPtr still holds its own reference after this release, so the recorder outlives the
    // base TearDown.
    void TearDown() override {
        recorder->release();  // the reference from `new`
        LevelFixture::TearDown();
    }
};

}  // namespace

// The registration stays 3, 4 while the discs are created in both orders. In each round spriteA
// must be the one with tag 3, because the registration decides, not the order of Box2D's fixtures.
TEST_F(CollisionDispatch, RegisteredOrderDecidesSpriteAWhicheverFixtureComesFirst) {
    for (auto [first, second] : {std::pair{3, 4}, std::pair{4, 3}}) {
        SCOPED_TRACE(first);
        load("foreign.plhs");
        loader->useLandhavenCollisionHandling();
        loader->registerBeginOrEndCollisionCallbackBetweenTagA(3, 4, recorder.get(), engine::menuSelector(&Recorder::first));
        loader->registerBeginOrEndCollisionCallbackBetweenTagA(3, 4, recorder.get(), engine::menuSelector(&Recorder::second));
        makePair(first, second);
        stepWorld(1);
        separate();
        stepWorld(1);
        // One begin and one end; the second registration would have made it four. ASSERT is needed
        // because the entries are read by index below.
        ASSERT_EQ(recorder->calls.size(), 2u);
        for (const Call& call : recorder->calls) {
            EXPECT_EQ(call.callback, '1');  // the first registration of a pair stays
            EXPECT_EQ(call.tagA, 3);
            EXPECT_EQ(call.tagB, 4);
            EXPECT_FALSE(call.hasManifold || call.hasImpulse);
        }
        EXPECT_EQ(recorder->calls[0].type, levels::kContactBegin);
        EXPECT_EQ(recorder->calls[1].type, levels::kContactEnd);
        recorder->calls.clear();
        // The next round adds its own pair, and separate() uses index 1, which would otherwise
        // still be the old sprite.
        pair.clear();
    }
}

// Both registrations match the same contact, yet one event must give one call. Which of the two
// wins is left open, so the check follows the recorded callback: '1' must come with tag 3 first,
// '2' with tag 4 first.
TEST_F(CollisionDispatch, BothOrdersRegisteredRunOnlyOneCallbackPerEvent) {
    load("foreign.plhs");
    loader->useLandhavenCollisionHandling();
    loader->registerBeginOrEndCollisionCallbackBetweenTagA(3, 4, recorder.get(), engine::menuSelector(&Recorder::first));
    loader->registerBeginOrEndCollisionCallbackBetweenTagA(4, 3, recorder.get(), engine::menuSelector(&Recorder::second));
    makePair(3, 4);
    stepWorld(1);
    ASSERT_EQ(recorder->calls.size(), 1u);
    const Call call = recorder->calls[0];
    // Whichever matched first, its objects come in its own order.
    EXPECT_EQ(call.tagA, call.callback == '1' ? 3 : 4);
}

// Cancelling 4, 3 must leave the registration for 3, 4 in place, though contacts match it in
// either order. Begin and post-solve callbacks are also kept apart, so each is cancelled by its
// own call.
TEST_F(CollisionDispatch, CancelTouchesOnlyTheExactPairAndKindsStaySeparate) {
    load("foreign.plhs");
    loader->useLandhavenCollisionHandling();
    loader->registerBeginOrEndCollisionCallbackBetweenTagA(3, 4, recorder.get(), engine::menuSelector(&Recorder::first));
    loader->registerPostCollisionCallbackBetweenTagA(3, 4, recorder.get(), engine::menuSelector(&Recorder::second));
    loader->cancelBeginOrEndCollisionCallbackBetweenTagA(4, 3);
    makePair(4, 3);
    stepWorld(1);
    int begins = 0, posts = 0;
    for (const Call& call : recorder->calls) {
        if (call.callback == '1') {
            ++begins;
            EXPECT_EQ(call.type, levels::kContactBegin);
        } else {
            ++posts;
            EXPECT_EQ(call.type, levels::kContactPostSolve);
            EXPECT_TRUE(call.hasImpulse);
            EXPECT_FALSE(call.hasManifold);
        }
    }
    EXPECT_EQ(begins, 1);
    // A lower bound, because a touching pair can be solved more than once, while it begins to
    // touch just once.
    EXPECT_GE(posts, 1);

    recorder->calls.clear();
    // Now the exact pair is cancelled for both kinds and a pre-solve callback is added in the
    // opposite order. Parting the discs and bringing them back would raise end, begin and
    // post-solve events, so a cancel that did not work would show up in the loop below.
    loader->cancelBeginOrEndCollisionCallbackBetweenTagA(3, 4);
    loader->cancelPostCollisionCallbackBetweenTagA(3, 4);
    loader->registerPreCollisionCallbackBetweenTagA(4, 3, recorder.get(), engine::menuSelector(&Recorder::first));
    separate();
    stepWorld(1);
    pair[1]->getBody()->SetTransform(b2Vec2(1.5f, 1.0f), 0.0f);
    stepWorld(2);
    ASSERT_FALSE(recorder->calls.empty());
    for (const Call& call : recorder->calls) {
        EXPECT_EQ(call.type, levels::kContactPreSolve);
        EXPECT_TRUE(call.hasManifold);
        // The order of the new registration, 4 before 3.
        EXPECT_EQ(call.tagA, 4);
    }
}

TEST_F(CollisionDispatch, RegisteringTooEarlyOnlyWarns) {
    zdtest::LogCapture log;
    // The false keeps this case in charge of when the objects are added: handling is turned on
    // first, the reverse of the order it needs.
    load("foreign.plhs", false);
    loader->useLandhavenCollisionHandling();
    loader->addObjectsToWorld(world->get(), layer);
    loader->registerBeginOrEndCollisionCallbackBetweenTagA(3, 4, recorder.get(), engine::menuSelector(&Recorder::first));
    loader->registerPreCollisionCallbackBetweenTagA(3, 4, recorder.get(), engine::menuSelector(&Recorder::first));
    loader->registerPostCollisionCallbackBetweenTagA(3, 4, recorder.get(), engine::menuSelector(&Recorder::first));
    loader->cancelBeginOrEndCollisionCallbackBetweenTagA(3, 4);
    makePair(3, 4);
    stepWorld(2);
    // The discs overlap, so a registration that had been accepted would have left calls here.
    EXPECT_TRUE(recorder->calls.empty());
    for (const char* line :
         {"Landhaven WARNING: Please call useLandhavenCollisionHandling after addObjectsToWorld",
          "Landhaven WARNING: Please call registerBeginOrEndCollisionCallbackBetweenTagA after useLandhavenCollisionHandling",
          "Landhaven WARNING: Please call registerPreColisionCallbackBetweenTagA after useLandhavenCollisionHandling",
          "Landhaven WARNING: Please call registerPostColisionCallbackBetweenTagA after useLandhavenCollisionHandling",
          "Landhaven WARNING: Please call cancelBeginOrEndCollisionCallbackBetweenTagA after useLandhavenCollisionHandling"}) {
        EXPECT_TRUE(log.hasLine(line)) << line;
    }
}

// Box2D locks its world during a step, so a body cannot be destroyed from a contact callback. The
// callback marks the sprite, and the test removes it once the step is over.
TEST_F(CollisionDispatch, MarkingInsideACallbackRemovesAfterTheStep) {
    load("basic.plhs");
    loader->createGravity(world->get());
    loader->createPhysicBoundaries(world->get());
    loader->useLandhavenCollisionHandling();
    recorder->loader = loader;
    // The coin falls onto the hill (tag 1), a chain drawn left to right: it must hold from above.
    loader->registerBeginOrEndCollisionCallbackBetweenTagA(2, 1, recorder.get(), engine::menuSelector(&Recorder::markA));
    LHSprite* coin = loader->newPhysicalBatchSpriteWithUniqueName("coin");
    ASSERT_NE(coin, nullptr);
    // Copied, because the name is looked up again after the loader has dropped the sprite.
    const std::string name = coin->getUniqueName();
    // Keeps the coin alive past its removal, so that its parent can still be read.
    engine::RefPtr<LHSprite> watch(coin);
    // The limit of 600 steps ends the wait if the coin never lands, and the mark count below then
    // fails the case.
    int steps = 0;
    while (recorder->marks == 0 && steps++ < 600) stepWorld(1);
    ASSERT_EQ(recorder->marks, 1);
    EXPECT_TRUE(recorder->bodyAliveInCallback);
    // Marked, not removed: the body is still in the world after the step.
    ASSERT_NE(loader->spriteWithUniqueName(name), nullptr);
    // Counted before the removal, as the base for the check that exactly one body goes.
    const int bodies = world->get()->GetBodyCount();
    EXPECT_NE(coin->getBody(), nullptr);
    loader->removeMarkedSprites();
    EXPECT_EQ(loader->spriteWithUniqueName(name), nullptr);
    EXPECT_EQ(coin->getParent(), nullptr);
    // The test's own reference has to go first, or the sprite and its body would outlast the count
    // below.
    watch.reset();
    director()->drawScene(0);  // the pool lets go of the new sprite
    EXPECT_EQ(world->get()->GetBodyCount(), bodies - 1);
    loader->removeMarkedSprites();  // marked twice, removed once
    // Steps on after the removal, so a contact or body left behind in the world would be met here.
    stepWorld(5);
}
