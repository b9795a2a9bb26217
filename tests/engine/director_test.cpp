/*
 * Checks the director's scene switching, pausing, reset and window metrics, together with the
 * frame clocks. Traced scenes write their stage hooks to a journal and count their living
 * instances, so a test can compare both the order of events and the lifetime of scenes. Scene
 * changes are requested on the director and mostly take effect when the next frame is run. The
 * director is one shared object, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using DirectorTest = testing::DirectorTest;

// Scenes write into the journal until the fixture's reset ends them.
class SceneSwitchTest : public testing::DirectorTest {
protected:
    // This is a fixture member and not a local of the test because the reset in TearDown still
    // makes scenes write to it, after the test body's locals are gone.
    std::vector<std::string> journal;
};

// A scene that reports its life: stage hooks into a shared journal and its own destruction.
class TracedScene : public Scene {
public:
    // Shared by all traced scenes, so a test that leaked one would also upset the counts of later
    // tests.
    static inline int alive = 0;
    std::vector<std::string>* journal = nullptr;
    std::string name;

    // The journal may be null for tests that only count instances. The scene comes back
    // autoreleased, so a caller that wants to keep it past a replacement must retain it.
    static TracedScene* make(std::vector<std::string>* journal, std::string name) {
        auto* scene = createAutoreleased<TracedScene>();
        scene->journal = journal;
        scene->name = std::move(name);
        return scene;
    }
    TracedScene() { ++alive; }
    ~TracedScene() override { --alive; }
    void onEnter() override {
        // The base hook runs first here and in the other overrides, so an entry is written once
        // the scene's own step is done.
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("shown");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }

private:
    void note(const char* what) {
        if (journal) journal->push_back(name + ":" + what);
    }
};

// A minimal switch between two scenes: it shows the incoming scene at once and hands over after
// `frames` frames, entering and exiting the scenes itself.
class HandOver : public Scene {
public:
    Scene* incoming = nullptr;
    Scene* outgoing = nullptr;
    int framesLeft = 2;

    // Needs a running scene, since that becomes the outgoing one. Both scenes are retained because
    // the incoming one is otherwise only autoreleased and the outgoing one has to live until
    // onExit has finished with it; the destructor gives both references back.
    static HandOver* make(Scene* incoming) {
        auto* t = createAutoreleased<HandOver>();
        t->incoming = incoming;
        incoming->retain();
        t->outgoing = Director::getInstance()->getRunningScene();
        t->outgoing->retain();
        return t;
    }
    ~HandOver() override {
        incoming->release();
        outgoing->release();
    }
    bool isTransition() const override { return true; }
    void onEnter() override {
        Scene::onEnter();
        outgoing->onExitTransitionDidStart();
        incoming->onEnter();
        schedule(scheduleSelector(&HandOver::tick));
    }
    void onExit() override {
        Scene::onExit();
        // The old scene is ended completely before the new one is told that the switch is over.
        // The journal test depends on this order.
        outgoing->onExit();
        outgoing->cleanup();
        incoming->onEnterTransitionDidFinish();
    }
    void tick(float) {
        // With framesLeft at 2 the second tick reaches 0. Unscheduling comes first so that the
        // replacement is requested only once.
        if (--framesLeft == 0) {
            unschedule(scheduleSelector(&HandOver::tick));
            Director::getInstance()->replaceScene(static_cast<Scene*>(incoming));
        }
    }
};

TEST_F(DirectorTest, WindowMetricsDefaultToTheDesignFrame) {
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getWinSize(), (Size{480, 320}));
    EXPECT_EQ(d->getWinSizeInPixels(), (Size{480, 320}));
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(d->enableRetinaDisplay(true));
    // The two coordinate systems differ in the direction of y: 320 - 20 = 300, and the same sum
    // converts back.
    EXPECT_EQ(d->convertToGL({10, 20}), (Point{10, 300}));
    EXPECT_EQ(d->convertToUI({10, 300}), (Point{10, 20}));

    d->setView({{960, 640}, {480, 320}});
    d->setContentScaleFactor(2);
    EXPECT_EQ(d->getWinSizeInPixels(), (Size{960, 640}));
    Scene* scene = Scene::create();
    // Scenes are sized in design points, so they keep 480 by 320 although the window now has twice
    // as many pixels each way.
    EXPECT_EQ(scene->getContentSize(), (Size{480, 320}));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
}

TEST_F(SceneSwitchTest, RunStartsAtOnceAndReplaceSwitchesOnTheNextFrame) {
    Director* d = Director::getInstance();
    TracedScene* first = TracedScene::make(&journal, "first");
    d->runWithScene(first);
    EXPECT_EQ(d->getRunningScene(), first);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:enter", "first:shown"}));

    journal.clear();
    d->replaceScene(TracedScene::make(&journal, "second"));
    // replaceScene only records the request; the first scene stays the running one until a frame
    // is run.
    EXPECT_EQ(d->getRunningScene(), first);
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:exit", "first:cleanup", "second:enter", "second:shown"}));
    EXPECT_EQ(TracedScene::alive, 1);  // nobody kept the first scene
    EXPECT_EQ(d->sceneStackDepth(), 1u);
}

TEST_F(DirectorTest, ReplacedScenesDoNotPileUpOverALongSession) {
    Director* d = Director::getInstance();
    d->runWithScene(TracedScene::make(nullptr, "start"));
    for (int i = 0; i < 200; ++i) {
        d->replaceScene(TracedScene::make(nullptr, "next"));
        runFrames(1);
        // Checked on each round, after the frame, so a scene that is released late fails at once
        // and not only at the end.
        ASSERT_LE(TracedScene::alive, 1);
    }
    d->reset();
    EXPECT_EQ(TracedScene::alive, 0);
}

TEST_F(SceneSwitchTest, AKeptSceneSurvivesReplacementAndCanComeBack) {
    Director* d = Director::getInstance();
    TracedScene* menu = TracedScene::make(&journal, "menu");
    menu->retain();  // the cache of menu scenes
    d->runWithScene(menu);
    d->replaceScene(TracedScene::make(&journal, "game"));
    runFrames(1);
    // Both are alive: the game is running and the menu is held by the extra reference alone.
    EXPECT_EQ(TracedScene::alive, 2);
    journal.clear();
    d->replaceScene(menu);
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"game:exit", "game:cleanup", "menu:enter", "menu:shown"}));
    EXPECT_EQ(TracedScene::alive, 1);
    // Gives back the reference taken above. The director still holds the menu as its running
    // scene, so it lives until the reset.
    menu->release();
}

TEST_F(SceneSwitchTest, PushKeepsTheSceneBelowRunningAgainOnPop) {
    Director* d = Director::getInstance();
    d->runWithScene(TracedScene::make(&journal, "below"));
    d->pushScene(TracedScene::make(&journal, "dialog"));
    runFrames(1);
    EXPECT_EQ(d->sceneStackDepth(), 2u);
    d->popScene();
    runFrames(1);
    // The lower scene exits without a cleanup when the dialog covers it, unlike a replaced scene,
    // so it can enter again after the pop.
    EXPECT_EQ(journal, (std::vector<std::string>{"below:enter", "below:shown", "below:exit", "dialog:enter",
                                                 "dialog:shown", "dialog:exit", "dialog:cleanup", "below:enter",
                                                 "below:shown"}));
    EXPECT_EQ(TracedScene::alive, 1);
    std::vector<std::string> lines;
    {
        // The capture is limited to this block, and its lines are copied out so that they can be
        // checked after it ends.
        zdtest::LogCapture log;
        d->popScene();  // nothing below: refused
        lines = log.lines;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"popScene: no scene below the running one"}));
    runFrames(1);
    EXPECT_EQ(d->sceneStackDepth(), 1u);
    EXPECT_NE(d->getRunningScene(), nullptr);
}

TEST_F(SceneSwitchTest, ATransitionSceneHandsOverWithoutEnteringTwice) {
    Director* d = Director::getInstance();
    d->runWithScene(TracedScene::make(&journal, "old"));
    TracedScene* incoming = TracedScene::make(&journal, "new");
    journal.clear();
    d->replaceScene(HandOver::make(incoming));
    runFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"new:enter"}));  // the old scene still shows
    // Enough frames for the remaining ticks and for the replacement that the last tick requests.
    // The new scene has already entered, so it must get only its "shown" step and no second
    // "enter".
    runFrames(3);
    EXPECT_EQ(d->getRunningScene(), incoming);
    EXPECT_EQ(journal, (std::vector<std::string>{"new:enter", "old:exit", "old:cleanup", "new:shown"}));
    EXPECT_EQ(TracedScene::alive, 1);
    EXPECT_TRUE(incoming->isRunning());
}

// Counts the frames drawn and what the clear colour was.
class CountingRenderer : public NullRenderer {
public:
    int begun = 0, ended = 0;
    Color4F lastClear;
    void beginFrame(Color4F clear) override {
        NullRenderer::beginFrame(clear);
        ++begun;
        lastClear = clear;
    }
    void endFrame() override {
        NullRenderer::endFrame();
        ++ended;
    }
};

TEST_F(DirectorTest, PausedDirectorStillDrawsButNothingMoves) {
    CountingRenderer renderer;
    Director* d = Director::getInstance();
    d->setRenderer(&renderer);
    d->setClearColor({0.5f, 0, 0, 1});
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    runFrames(10);
    d->pause();
    runFrames(10);
    // Ten frames of 1/60 s at 60 points per second move the node by 10, and the ten paused frames
    // add nothing.
    EXPECT_NEAR(node->getPosition().x, 10, 1e-3f);
    d->resume();
    runFrames(50);
    // 10 + 50 moving frames make up the full second of the action.
    EXPECT_EQ(node->getPosition(), (Point{60, 0}));
    // The paused frames are drawn too: 10 + 10 + 50 = 70. The frame count and the elapsed time
    // below include them as well.
    EXPECT_EQ(renderer.begun, 70);
    EXPECT_EQ(renderer.ended, 70);
    EXPECT_EQ(renderer.lastClear, (Color4F{0.5f, 0, 0, 1}));
    EXPECT_EQ(d->getTotalFrames(), 70u);
    EXPECT_NEAR(d->getElapsedSeconds(), 70.0 / 60, 1e-5);
}

TEST_F(DirectorTest, ResetEndsTheSessionAndRestoresDefaults) {
    Director* d = Director::getInstance();
    d->runWithScene(TracedScene::make(nullptr, "a"));
    d->pushScene(TracedScene::make(nullptr, "b"));
    d->setDepthTest(true);
    d->pause();
    d->setContentScaleFactor(2);
    // Reset has to end both stacked scenes, the covered one included, and empty the autorelease
    // pool.
    d->reset();
    EXPECT_EQ(TracedScene::alive, 0);
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->sceneStackDepth(), 0u);
    EXPECT_FALSE(d->isDepthTest());
    EXPECT_FALSE(d->isPaused());
    EXPECT_FLOAT_EQ(d->getContentScaleFactor(), 1);
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 0u);
}

TEST(FrameClocks, FixedClockGivesItsStepAndSteadyClockStartsNominal) {
    FixedFrameClock fixed;
    EXPECT_DOUBLE_EQ(fixed.nextFrameSeconds(), 1.0 / 60);
    SteadyFrameClock steady(1.0 / 30);
    // The first call has no earlier frame to measure from, so it returns the nominal step. The
    // next one measures real time, so only a range can be checked.
    EXPECT_DOUBLE_EQ(steady.nextFrameSeconds(), 1.0 / 30);
    const double next = steady.nextFrameSeconds();
    EXPECT_GE(next, 0);
    EXPECT_LE(next, 0.25);
}

}  // namespace
}  // namespace engine
