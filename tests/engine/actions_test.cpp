/*
 * Runs actions on a node frame by frame and checks where the node stands, how many actions remain
 * and on which frames callbacks arrive. The expected numbers rest on 60 frames a second: a
 * duration of 0.5 is 30 frames and one of 0.25 is 15. SetUp puts an Actor into a running scene; a
 * test hands it actions through runAction, and runFrames or framesUntilIdle moves time on. A
 * finished action is gone by the end of its last frame, so that same frame must show the exact end
 * value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/scene/grid_effect.h"
#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/point_near.h"

namespace engine {
namespace {

// A node on the stage that actions can drive and call back.
class Actor : public Node {
public:
    std::vector<std::string> calls;
    std::vector<std::uint64_t> callFrames;
    Node* passedNode = nullptr;
    void* passedData = nullptr;

    void note(const char* what) {
        calls.emplace_back(what);
        // The frame total does not yet include the frame in progress, so one is added: a callback
        // in the very first frame is noted as 1.
        callFrames.push_back(Director::getInstance()->getTotalFrames() + 1);
    }
    void plain() { note("plain"); }
    void withNode(Node* n) {
        passedNode = n;
        note("node");
    }
    void withData(Node* n, void* data) {
        passedNode = n;
        passedData = data;
        note("data");
    }
    // Called from within a running sequence, this stops the very action that is making the call,
    // while that action is still being stepped.
    void stopEverything() {
        note("stop");
        stopAllActions();
    }
};

class ActionsTest : public testing::DirectorTest {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        actor = createAutoreleased<Actor>();
        scene->addChild(actor);
    }

    // Frames until the actor has no action left (bounded).
    int framesUntilIdle(int limit = 1000) {
        // Counts from this call, not from the start of the action, and looks only after a frame
        // has run, so the least result is 1. Reaching the limit gives -1.
        for (int frame = 1; frame <= limit; ++frame) {
            runFrames(1);
            if (actor->numberOfRunningActions() == 0) return frame;
        }
        return -1;
    }

    Actor* actor = nullptr;
};

using zdtest::expectNear;

TEST_F(ActionsTest, IntervalsEndExactlyOnTheirLastFrame) {
    const struct {
        float duration;
        int frames;
    } cases[] = {{0.5f, 30}, {1.0f, 60}, {0.1f, 6}, {2.0f, 120}, {0, 1}};
    for (const auto& c : cases) {
        actor->setPosition(0, 0);
        actor->runAction(MoveTo::create(c.duration, {100, 50}));
        // A duration of 0 ends in its first frame, so there is no earlier frame in which it could
        // be unfinished. The longest case is checked after 119 of 120 frames and must still be
        // short of 100.
        if (c.frames > 1) {
            runFrames(c.frames - 1);
            EXPECT_LT(actor->getPosition().x, 100) << c.duration;
            EXPECT_EQ(actor->numberOfRunningActions(), 1u) << c.duration;
        }
        runFrames(1);
        EXPECT_EQ(actor->getPosition(), (Point{100, 50})) << c.duration;
        EXPECT_EQ(actor->numberOfRunningActions(), 0u) << c.duration;
    }
}

TEST_F(ActionsTest, MovesGoAtConstantSpeed) {
    actor->runAction(MoveBy::create(1.0f, {60, -120}));
    runFrames(15);
    expectNear(actor->getPosition(), {15, -30});
    runFrames(15);
    expectNear(actor->getPosition(), {30, -60});
}

TEST_F(ActionsTest, PropertyActionsReachTheirEndValues) {
    actor->setOpacity(255);
    actor->setColor({255, 255, 255});
    actor->setRotation(350);
    actor->runAction(ScaleTo::create(0.5f, 2.0f, 3.0f));
    actor->runAction(FadeTo::create(0.5f, 100));
    actor->runAction(TintTo::create(0.5f, 10, 20, 30));
    actor->runAction(RotateTo::create(0.5f, 10));  // the short way: +20 degrees
    // Halfway, the scale from 1 to 2 is at 1.5 and the opacity from 255 to 100 is at 177.5, so
    // either whole neighbour is accepted. The rotation has gone from 350 up to 360, not back
    // through 180.
    runFrames(15);
    EXPECT_NEAR(actor->getRotation(), 360, 1e-3f);
    EXPECT_NEAR(actor->getScaleX(), 1.5f, 1e-4f);
    EXPECT_NEAR(actor->getOpacity(), 178, 1);
    runFrames(15);
    EXPECT_FLOAT_EQ(actor->getScaleX(), 2);
    EXPECT_FLOAT_EQ(actor->getScaleY(), 3);
    EXPECT_EQ(actor->getOpacity(), 100);
    EXPECT_EQ(actor->getColor(), (Color3B{10, 20, 30}));
    // The short way may leave 370 instead of 10. Adding 360 and taking the remainder treats the
    // two as equal and also copes with an angle such as -350.
    EXPECT_NEAR(std::fmod(actor->getRotation() + 360, 360), 10, 1e-3f);
}

// Elastic easings overshoot both ends; colour and opacity must stop at their limits, not wrap
// round (a wrap shows as a one-frame flash: full to nearly clear, black to nearly white).
TEST_F(ActionsTest, OvershootingEasesHoldOpacityAndColourInRange) {
    actor->setOpacity(0);
    actor->setColor({0, 0, 0});
    actor->runAction(EaseElasticOut::create(FadeTo::create(1.0f, 255)));
    actor->runAction(EaseElasticIn::create(TintTo::create(1.0f, 255, 255, 255)));
    int opacity = actor->getOpacity(), red = actor->getColor().r;
    int largestOpacityStep = 0, largestRedStep = 0;
    // Comparing neighbouring frames exposes a wrap: 260 cut down to a byte would become 4, a step
    // of about 250 from a nearly full value. The bound of 128 leaves room for the fast swings of
    // the easing itself.
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        largestOpacityStep = std::max(largestOpacityStep, std::abs(actor->getOpacity() - opacity));
        largestRedStep = std::max(largestRedStep, std::abs(actor->getColor().r - red));
        opacity = actor->getOpacity();
        red = actor->getColor().r;
    }
    EXPECT_LT(largestOpacityStep, 128);
    EXPECT_LT(largestRedStep, 128);
    EXPECT_EQ(opacity, 255);
    EXPECT_EQ(red, 255);
}

TEST_F(ActionsTest, RotateToAHalfTurnAwayKeepsTheAskedDirection) {
    // Both directions are 180 degrees long here, so the midpoint tells them apart: 180 means the
    // angle rose, while 0 would mean it fell.
    actor->setRotation(90);
    actor->runAction(RotateTo::create(1.0f, 270));
    runFrames(30);
    EXPECT_NEAR(actor->getRotation(), 180, 1e-3f);
    runFrames(30);
    EXPECT_NEAR(actor->getRotation(), 270, 1e-3f);
}

TEST_F(ActionsTest, FadesAndBlink) {
    actor->runAction(Sequence::createWithTwoActions(FadeOut::create(0.25f), FadeIn::create(0.25f)));
    runFrames(15);
    EXPECT_EQ(actor->getOpacity(), 0);
    runFrames(15);
    EXPECT_EQ(actor->getOpacity(), 255);

    actor->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // A first run of 14 frames puts the samples at frames 14, 29, 44 and 59, each one frame
        // before a 15-frame phase ends, so no sample falls on a switch.
        runFrames(i == 0 ? 14 : 15);
        seen.push_back(actor->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    runFrames(1);
    EXPECT_TRUE(actor->isVisible());
    EXPECT_EQ(actor->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequenceRunsInOrderAndCallsBackOnTheRightFrames) {
    int data = 42;
    actor->runAction(Sequence::create({
        CallFunc::create(actor, callFuncSelector(&Actor::plain)),
        MoveTo::create(0.5f, {10, 0}),
        CallFuncN::create(actor, callFuncNSelector(&Actor::withNode)),
        DelayTime::create(0.25f),
        CallFuncND::create(actor, callFuncNDSelector(&Actor::withData), &data),
    }));
    // 30 frames of movement and 15 of delay make 45. Callbacks take no time of their own, so each
    // runs in the frame in which the step before it ends, and the first one runs in frame 1.
    EXPECT_EQ(framesUntilIdle(), 45);
    EXPECT_EQ(actor->calls, (std::vector<std::string>{"plain", "node", "data"}));
    EXPECT_EQ(actor->callFrames, (std::vector<std::uint64_t>{1, 30, 45}));
    EXPECT_EQ(actor->passedNode, actor);
    EXPECT_EQ(actor->passedData, &data);
    EXPECT_EQ(actor->getPosition(), (Point{10, 0}));
    EXPECT_EQ(Sequence::create({}), nullptr);
}

TEST_F(ActionsTest, SpawnRunsTogetherForTheLongestDuration) {
    actor->runAction(Spawn::create({MoveTo::create(0.5f, {50, 0}), ScaleTo::create(1.0f, 3.0f)}));
    runFrames(30);
    EXPECT_EQ(actor->getPosition(), (Point{50, 0}));
    // The scale goes from 1 to 3 over 60 frames, so it is at 2 when the shorter move has ended,
    // and the spawn runs on for another 30.
    EXPECT_NEAR(actor->getScale(), 2, 1e-4f);
    EXPECT_EQ(framesUntilIdle(), 30);
    EXPECT_FLOAT_EQ(actor->getScale(), 3);
}

TEST_F(ActionsTest, RepeatRunsItsCyclesAndEndsOnTheLastFrame) {
    actor->runAction(Repeat::create(
        Sequence::createWithTwoActions(MoveBy::create(0.25f, {10, 0}),
                                       CallFunc::create(actor, callFuncSelector(&Actor::plain))),
        3));
    EXPECT_EQ(framesUntilIdle(), 45);
    EXPECT_EQ(actor->getPosition(), (Point{30, 0}));
    EXPECT_EQ(actor->callFrames, (std::vector<std::uint64_t>{15, 30, 45}));

    actor->calls.clear();
    // A callback has no duration, so all four repeats fall due in a single frame.
    actor->runAction(Repeat::create(CallFunc::create(actor, callFuncSelector(&Actor::plain)), 4));
    EXPECT_EQ(framesUntilIdle(), 1);
    EXPECT_EQ(actor->calls.size(), 4u);
}

TEST_F(ActionsTest, RepeatForeverKeepsItsRhythmUntilStoppedByTag) {
    Action* forever = RepeatForever::create(
        Sequence::createWithTwoActions(DelayTime::create(0.5f),
                                       CallFunc::create(actor, callFuncSelector(&Actor::plain))));
    forever->setTag(5);
    actor->runAction(forever);
    runFrames(150);
    // The rhythm must not drift: losing one frame per round would give 31, 62, 93. After the stop,
    // a sixth call would have come at frame 180, within the 60 frames that follow.
    EXPECT_EQ(actor->callFrames, (std::vector<std::uint64_t>{30, 60, 90, 120, 150}));
    EXPECT_EQ(actor->getActionByTag(5), forever);
    actor->stopActionByTag(5);
    EXPECT_EQ(actor->getActionByTag(5), nullptr);
    runFrames(60);
    EXPECT_EQ(actor->calls.size(), 5u);
}

TEST_F(ActionsTest, EasingsStartAndEndOnTheirTargets) {
    using Factory = ActionInterval* (*)(ActionInterval*);
    const Factory eases[] = {
        [](ActionInterval* a) -> ActionInterval* { return EaseBounceIn::create(a); },
        [](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); },
        [](ActionInterval* a) -> ActionInterval* { return EaseBounceInOut::create(a); },
        [](ActionInterval* a) -> ActionInterval* { return EaseElasticIn::create(a); },
        [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a, 0.45f); },
        [](ActionInterval* a) -> ActionInterval* { return EaseElasticInOut::create(a); },
    };
    for (Factory ease : eases) {
        actor->setPosition(0, 0);
        actor->runAction(ease(MoveTo::create(0.5f, {100, 0})));
        // One frame short of 30, the action must still be running, even where an easing curve has
        // already touched its target.
        runFrames(29);
        EXPECT_EQ(actor->numberOfRunningActions(), 1u);
        runFrames(1);
        EXPECT_EQ(actor->getPosition(), (Point{100, 0}));
        EXPECT_EQ(actor->numberOfRunningActions(), 0u);
    }
    // Bounce out lands early and hops: at a third of the way it has covered most of the distance.
    actor->setPosition(0, 0);
    actor->runAction(EaseBounceOut::create(MoveTo::create(0.6f, {100, 0})));
    // 13 of 36 frames is 0.361 of the time, just before the first landing at 1/2.75, about 0.364.
    // Up to there the curve is 7.5625 times the square of the time, which gives about 98.6 of the
    // 100.
    runFrames(13);
    EXPECT_NEAR(actor->getPosition().x, 7.5625f * (13 / 36.f) * (13 / 36.f) * 100, 0.5f);
}

TEST_F(ActionsTest, ReverseTimeAndReversesPlayBackwards) {
    actor->setPosition(100, 0);
    actor->runAction(ReverseTime::create(MoveBy::create(0.5f, {60, 0})));
    // The reversed move begins at its far end: after frame 1 of 30 it stands at 29/30 of the way,
    // 100 + 58 = 158, and it finishes where the actor was.
    runFrames(1);
    EXPECT_NEAR(actor->getPosition().x, 158, 1e-3f);
    EXPECT_EQ(framesUntilIdle(), 29);
    EXPECT_EQ(actor->getPosition(), (Point{100, 0}));

    // Backwards, the second half of a sequence plays first.
    actor->runAction(ReverseTime::create(Sequence::createWithTwoActions(FadeTo::create(0.25f, 255), FadeOut::create(0.25f))));
    // Frame 1 stands at 29/30 of the pair, which is 14/15 of the way through the fade out, so the
    // opacity is 255 / 15 = 17. Fifteen frames later playback is inside the first part, which goes
    // from 255 to 255.
    runFrames(1);
    EXPECT_EQ(actor->getOpacity(), 17);
    runFrames(15);
    EXPECT_EQ(actor->getOpacity(), 255);
    EXPECT_EQ(framesUntilIdle(), 14);
    EXPECT_EQ(actor->getOpacity(), 255);

    // The reversed sequence swaps the parts and turns each round: a fade in first, then a move by
    // (-20, -10), which takes the actor from (100, 0) to (80, -10).
    actor->runAction(Sequence::createWithTwoActions(MoveBy::create(0.25f, {20, 10}), FadeOut::create(0.25f))->reverse());
    EXPECT_EQ(framesUntilIdle(), 30);
    EXPECT_EQ(actor->getPosition(), (Point{80, -10}));
    EXPECT_EQ(actor->getOpacity(), 255);
    // A move to a fixed point does not say where it came from, so it has no reverse. One such step
    // makes the whole sequence irreversible, and callers must be ready for null.
    EXPECT_EQ(MoveTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(Sequence::createWithTwoActions(MoveTo::create(1, {}), DelayTime::create(1))->reverse(), nullptr);
}

TEST_F(ActionsTest, ClonesRunIndependently) {
    Action* original = Sequence::createWithTwoActions(MoveBy::create(0.25f, {10, 0}),
                                                      EaseElasticOut::create(ScaleTo::create(0.25f, 2)));
    Node* other = Node::create();
    actor->getParent()->addChild(other);
    actor->runAction(original);
    // One action object cannot run twice at once, so the second node needs a clone. It is taken
    // after the original was started and must still run its full 30 frames on its own target.
    other->runAction(original->clone());
    EXPECT_EQ(framesUntilIdle(), 30);
    EXPECT_EQ(other->getPosition(), (Point{10, 0}));
    EXPECT_FLOAT_EQ(other->getScale(), 2);
}

TEST_F(ActionsTest, ActionsPauseOffStageAndStopOnCleanup) {
    // Keeps the actor alive while it has no parent; the release at the end balances it.
    actor->retain();
    actor->runAction(MoveTo::create(1.0f, {60, 0}));
    runFrames(30);
    Node* parent = actor->getParent();
    actor->removeFromParent(false);
    // These 30 frames must not count: the actor waits at 30 and covers the remaining 30 only once
    // it is back in the scene.
    runFrames(30);
    expectNear(actor->getPosition(), {30, 0});
    parent->addChild(actor);
    runFrames(30);
    EXPECT_EQ(actor->getPosition(), (Point{60, 0}));

    actor->runAction(MoveTo::create(1.0f, {0, 0}));
    actor->removeFromParent();  // with cleanup
    EXPECT_EQ(actor->numberOfRunningActions(), 0u);
    // The one reference left is the retain made above, so neither the parent nor the stopped
    // action still holds the actor.
    EXPECT_EQ(actor->retainCount(), 1u);
    actor->release();
}

TEST_F(ActionsTest, StoppingEverythingFromInsideASequenceIsSafe) {
    actor->runAction(Sequence::create({MoveTo::create(0.25f, {5, 0}),
                                       CallFunc::create(actor, callFuncSelector(&Actor::stopEverything)),
                                       MoveTo::create(0.25f, {99, 0})}));
    // This runs beside the sequence, so the stop must also remove an action other than the one
    // that makes the call.
    actor->runAction(RepeatForever::create(RotateTo::create(1.0f, 90)));
    runFrames(60);
    EXPECT_EQ(actor->calls, (std::vector<std::string>{"stop"}));
    expectNear(actor->getPosition(), {5, 0});
    EXPECT_EQ(actor->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AnActionRunTwiceAtOnceIsRefused) {
    Action* move = MoveBy::create(0.5f, {10, 0});
    std::vector<std::string> lines;
    {
        zdtest::LogCapture log;
        actor->runAction(move);
        actor->runAction(move);
        lines = log.lines;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"runAction: the action is already running"}));
    EXPECT_EQ(actor->numberOfRunningActions(), 1u);
    // The refused second start must not disturb the first: the move still takes 30 frames and
    // covers 10, not 20.
    EXPECT_EQ(framesUntilIdle(), 30);
    EXPECT_EQ(actor->getPosition(), (Point{10, 0}));
}

TEST_F(ActionsTest, StopGridTurnsTheEffectOff) {
    GridEffect* grid = GridEffect::create(4, 4);
    ASSERT_NE(grid, nullptr);
    grid->setActive(true);
    actor->setGrid(grid);
    actor->runAction(Sequence::createWithTwoActions(DelayTime::create(0.5f), StopGrid::create()));
    // After 29 of the 30 delay frames the grid is still on; StopGrid takes effect in the frame
    // that ends the delay.
    runFrames(29);
    EXPECT_TRUE(grid->isActive());
    runFrames(1);
    EXPECT_FALSE(grid->isActive());
}

}  // namespace
}  // namespace engine
