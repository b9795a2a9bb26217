/*
 * Runs scene transitions through the Director frame by frame and checks which scene is on stage,
 * which stage calls each scene got and when it was destroyed. Scenes here write their calls into a
 * StageLog that outlives them, so a count can be read after the scene has gone. A switch asked for
 * from the Director takes effect on the next runFrames call: one frame puts the transition on
 * stage, and a transition of 0.5 seconds then hands over on its thirtieth frame. Several tests cut
 * a transition short, or start another over it, both halfway and in that last frame.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "engine/actions/actions.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/grid_effect.h"
#include "engine/scene/touch.h"
#include "engine/scene/transitions.h"
#include "render_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::testing {
namespace {

// A scene that counts its stage calls and reports its destruction.
struct StageLog {
    // Counters rather than flags, so that a stage call made twice is noticed as well as one left
    // out.
    int enters = 0, exits = 0, enterFinished = 0, exitStarted = 0, cleanups = 0;
    bool destroyed = false;
};

// Each override lets Scene do its work first and counts afterwards. The destructor writes to the
// log too, so the log must outlive the scene, and create has to set it before the scene can be
// used or released.
class LoggedScene : public Scene {
public:
    static LoggedScene* create(StageLog* log) {
        auto* scene = new LoggedScene();
        scene->init();
        scene->log_ = log;
        // The caller gets no reference of its own: once the pool lets go, the scene lives for as
        // long as the director, a transition or a RefPtr holds it.
        scene->autorelease();
        return scene;
    }
    ~LoggedScene() override { log_->destroyed = true; }
    void onEnter() override { Scene::onEnter(); ++log_->enters; }
    void onExit() override { Scene::onExit(); ++log_->exits; }
    void onEnterTransitionDidFinish() override { Scene::onEnterTransitionDidFinish(); ++log_->enterFinished; }
    void onExitTransitionDidStart() override { Scene::onExitTransitionDidStart(); ++log_->exitStarted; }
    void cleanup() override { Scene::cleanup(); ++log_->cleanups; }

private:
    StageLog* log_ = nullptr;
};

using TransitionFactory = std::function<TransitionScene*(float, Scene*)>;

// Pairs a way of making a transition with the name that SCOPED_TRACE prints, so a failure inside
// the shared loop tells which kind it was.
struct NamedFactory {
    const char* name;
    TransitionFactory make;
};

// The flag of TransitionPageTurn is the direction, and both directions are listed because they
// turn different scenes: the outgoing one forwards, the incoming one backwards.
const NamedFactory kTransitions[] = {
    {"fade", [](float d, Scene* s) -> TransitionScene* { return TransitionFade::create(d, s); }},
    {"page turn", [](float d, Scene* s) -> TransitionScene* { return TransitionPageTurn::create(d, s, false); }},
    {"page turn backwards", [](float d, Scene* s) -> TransitionScene* { return TransitionPageTurn::create(d, s, true); }},
};

class TransitionTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Director::getInstance()->setRenderer(&renderer_);
    }
    // The base class goes first, so scenes are torn down while the renderer is still in place. The
    // director is then made to forget the renderer, which is a member of this fixture and is
    // destroyed next.
    void TearDown() override {
        RenderTest::TearDown();
        Director::getInstance()->setRenderer(nullptr);
    }

    // Logs live as long as the fixture: scenes may outlive a test body until TearDown resets.
    StageLog& newLog() { return logs_.emplace_back(); }

    RecordingRenderer renderer_;
    // A deque, because adding to its end leaves references to earlier elements valid. Scenes keep
    // pointers to these logs, and a vector could move them when it grows.
    std::deque<StageLog> logs_;
};

TEST_F(TransitionTest, HandsOverOnItsThirtiethFrameAndReleasesTheOutgoingScene) {
    for (const auto& kind : kTransitions) {
        SCOPED_TRACE(kind.name);
        StageLog &outLog = newLog(), &inLog = newLog();
        Director* director = Director::getInstance();
        director->runWithScene(LoggedScene::create(&outLog));
        runFrames(1);
        Scene* incoming = LoggedScene::create(&inLog);
        TransitionScene* transition = kind.make(0.5f, incoming);
        ASSERT_NE(transition, nullptr);
        director->replaceScene(transition);

        runFrames(1);  // the transition takes the stage
        EXPECT_EQ(director->getRunningScene(), transition);
        // During the transition both scenes are on stage: the outgoing one has been told that its
        // exit began but has not exited, and the incoming one has already entered. Touches are
        // switched off meanwhile.
        EXPECT_EQ(outLog.exitStarted, 1);
        EXPECT_EQ(outLog.exits, 0);
        EXPECT_EQ(inLog.enters, 1);
        EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());

        // Together with the next runFrames call this pins the length: after 29 frames the
        // transition is still running, and the thirtieth ends it.
        runFrames(29);
        EXPECT_EQ(director->getRunningScene(), transition);
        EXPECT_FALSE(transition->isFinished());

        runFrames(1);
        EXPECT_EQ(director->getRunningScene(), incoming);
        EXPECT_EQ(inLog.enters, 1);  // entered once, when the transition began
        EXPECT_EQ(inLog.enterFinished, 1);
        EXPECT_EQ(inLog.exits, 0);
        EXPECT_EQ(outLog.exits, 1);
        EXPECT_EQ(outLog.cleanups, 1);
        EXPECT_TRUE(outLog.destroyed);
        EXPECT_FALSE(inLog.destroyed);
        EXPECT_EQ(incoming->getGrid(), nullptr);
        EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
        // Lets go of the incoming scene, which shows that nothing else still holds it, and gives
        // the next kind of transition a fresh start.
        director->reset();
        EXPECT_TRUE(inLog.destroyed);
    }
}

TEST_F(TransitionTest, FadeCoversWithBlackAtHalfTime) {
    StageLog &outLog = newLog(), &inLog = newLog();
    Director* director = Director::getInstance();
    director->runWithScene(LoggedScene::create(&outLog));
    runFrames(1);
    TransitionFade* fade = TransitionFade::create(0.5f, LoggedScene::create(&inLog));
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    runFrames(1);
    EXPECT_EQ(fade->getVeilOpacity(), 0);

    // The veil rises to full in the first half and falls in the second. At 7/30 of the way it is
    // 255 * 2 * 7/30 = 119, at 15/30 it is 255, and at 23/30 there are 7/30 left, which gives 119
    // again.
    const struct {
        int frames;
        std::uint8_t veil;
    } steps[] = {{7, 119}, {8, 255}, {8, 119}};  // cumulative: 7/30, 15/30, 23/30 of the way
    for (const auto& step : steps) {
        runFrames(step.frames);
        EXPECT_EQ(fade->getVeilOpacity(), step.veil);
        ASSERT_FALSE(renderer_.draws.empty());
        const RecordedDraw& veil = renderer_.draws.back();  // drawn last, over the scene
        // The veil is a plain coloured shape without a picture, so its opacity has to arrive in
        // the vertex colour.
        EXPECT_EQ(veil.texture, nullptr);
        EXPECT_EQ(veil.vertices[0].color, (Color4B{0, 0, 0, step.veil}));
    }
}

TEST_F(TransitionTest, PageTurnCarriesTheTurningPageOnAGrid) {
    const struct {
        bool backwards;
        bool pageStartsInFrame;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backwards ? "backwards" : "forwards");
        StageLog &outLog = newLog(), &inLog = newLog();
        Director* director = Director::getInstance();
        // Without this reference the outgoing scene would be destroyed at the hand-over, and the
        // check of its grid below would read freed memory.
        RefPtr<Scene> outgoing = LoggedScene::create(&outLog);  // kept to look at its grid afterwards
        director->runWithScene(outgoing);
        runFrames(1);
        Scene* incoming = LoggedScene::create(&inLog);
        TransitionPageTurn* turn = TransitionPageTurn::create(0.5f, incoming, c.backwards);
        ASSERT_NE(turn, nullptr);
        director->replaceScene(turn);
        runFrames(1);

        Scene* turning = c.backwards ? incoming : outgoing.get();
        EXPECT_EQ(turn->turningScene(), turning);
        GridEffect* grid = turning->getGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->isActive());
        // The corner at the last column, row 0. Going forwards the page starts lying in the frame,
        // so its x is not negative; going backwards it starts turned away, beyond the left edge.
        const Vec3 corner = grid->vertex(grid->columns(), 0);
        EXPECT_EQ(corner.x >= 0, c.pageStartsInFrame);

        runFrames(30);
        EXPECT_EQ(director->getRunningScene(), incoming);
        // Neither scene may keep a grid once the transition is over, whichever of them was the
        // turning page.
        EXPECT_EQ(outgoing->getGrid(), nullptr);
        EXPECT_EQ(incoming->getGrid(), nullptr);
        director->reset();
    }
}

// A screen shown again builds itself afresh on entry, as on any visit.
TEST_F(TransitionTest, ShowingTheRunningSceneAgainEntersItAfresh) {
    StageLog& log = newLog();
    Director* director = Director::getInstance();
    Scene* scene = LoggedScene::create(&log);
    director->runWithScene(scene);
    // This action never ends by itself, so the count of zero below can come from a clean-up alone.
    scene->runAction(RepeatForever::create(DelayTime::create(1)));
    runFrames(1);
    director->replaceScene(TransitionFade::create(0.5f, scene));
    // The same scene is both outgoing and incoming. In this one frame it exits, is cleaned up and
    // enters a second time; the first entry was made by runWithScene.
    runFrames(1);
    EXPECT_EQ(log.exitStarted, 1);
    EXPECT_EQ(log.exits, 1);
    EXPECT_EQ(log.cleanups, 1);
    EXPECT_EQ(log.enters, 2);
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);  // left as a replaced scene is
    // The hand-over must not treat the scene as the outgoing one again: it adds a second
    // enterFinished but no further exit or entry.
    runFrames(30);
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(log.enters, 2);
    EXPECT_EQ(log.enterFinished, 2);
    EXPECT_EQ(log.exits, 1);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_FALSE(log.destroyed);
}

// Frames a transition runs before another switch is asked for: 30 puts that switch in the very
// frame where the transition ends, so both want to switch at once.
const int kInterruptAfterFrames[] = {10, 30};

TEST_F(TransitionTest, ASceneAskedForDuringATransitionWins) {
    for (int frames : kInterruptAfterFrames) {
        SCOPED_TRACE(frames);
        StageLog &outLog = newLog(), &inLog = newLog(), &otherLog = newLog();
        Director* director = Director::getInstance();
        director->runWithScene(LoggedScene::create(&outLog));
        runFrames(1);
        director->replaceScene(TransitionFade::create(0.5f, LoggedScene::create(&inLog)));
        // The count includes the frame that puts the transition on stage. With 30, the transition
        // has run 29 of its frames, and the runFrames(1) below is both its last frame and the one
        // for the new switch.
        runFrames(frames);
        Scene* other = LoggedScene::create(&otherLog);
        director->replaceScene(other);
        runFrames(1);
        EXPECT_EQ(director->getRunningScene(), other);
        EXPECT_EQ(otherLog.enters, 1);
        // Entries are compared with exits instead of a fixed number: what matters is that a scene
        // which entered has also left, at whichever moment it was interrupted.
        EXPECT_EQ(inLog.enters, inLog.exits);
        EXPECT_EQ(outLog.enters, outLog.exits);
        EXPECT_TRUE(outLog.destroyed);
        EXPECT_TRUE(inLog.destroyed);
        // The transition switched touches off, and being cut short must not leave them off for the
        // scene that follows.
        EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
        director->reset();
    }
}

// The incoming scene of a transition cut short never runs; its actions and schedules must not keep
// it (and everything it holds) alive for the rest of the game.
TEST_F(TransitionTest, TheIncomingSceneOfATransitionCutShortIsCleanedUp) {
    for (int frames : kInterruptAfterFrames) {
        SCOPED_TRACE(frames);
        StageLog &outLog = newLog(), &inLog = newLog();
        Director* director = Director::getInstance();
        director->runWithScene(Scene::create());
        runFrames(1);
        Scene* in = LoggedScene::create(&inLog);
        // The endless action and the update schedule would both outlast the scene's time on stage,
        // so they end only if the scene is cleaned up, which must happen exactly once.
        in->runAction(RepeatForever::create(DelayTime::create(1)));
        in->scheduleUpdate();
        director->replaceScene(TransitionFade::create(0.5f, in));
        runFrames(frames);
        director->replaceScene(LoggedScene::create(&outLog));
        runFrames(2);
        EXPECT_EQ(inLog.cleanups, 1);
        EXPECT_TRUE(inLog.destroyed);
        director->reset();
    }
}

// A transition that replaces one under way takes its incoming scene over: that scene keeps its
// actions and, shown again, is not cleaned up.
TEST_F(TransitionTest, ATransitionBackToTheSameSceneKeepsItsActions) {
    StageLog& log = newLog();
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    runFrames(1);
    Scene* in = LoggedScene::create(&log);
    in->runAction(RepeatForever::create(DelayTime::create(1)));
    director->replaceScene(TransitionFade::create(0.5f, in));
    runFrames(10);
    director->replaceScene(TransitionFade::create(0.5f, in));
    // More than the 31 frames the second transition needs, so it has certainly ended when the
    // checks run.
    runFrames(40);
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_EQ(log.cleanups, 0);
    // The action started before the first transition is still there, which together with the
    // cleanup count shows that the scene was passed on and not abandoned.
    EXPECT_EQ(in->numberOfRunningActions(), 1u);
    EXPECT_TRUE(in->isRunning());
}

TEST_F(TransitionTest, ATransitionCanReplaceOneUnderWay) {
    for (int frames : kInterruptAfterFrames) {
        SCOPED_TRACE(frames);
        StageLog &firstLog = newLog(), &secondLog = newLog(), &thirdLog = newLog();
        Director* director = Director::getInstance();
        director->runWithScene(LoggedScene::create(&firstLog));
        runFrames(1);
        director->replaceScene(TransitionFade::create(0.5f, LoggedScene::create(&secondLog)));
        runFrames(frames);
        Scene* third = LoggedScene::create(&thirdLog);
        TransitionScene* next = TransitionPageTurn::create(0.5f, third, true);
        ASSERT_NE(next, nullptr);
        director->replaceScene(next);
        // One frame puts the new transition on stage even when the old one was due to end in that
        // very frame. It then gets its full thirty frames, as if nothing had been interrupted.
        runFrames(1);
        EXPECT_EQ(director->getRunningScene(), next);
        runFrames(30);
        EXPECT_EQ(director->getRunningScene(), third);
        EXPECT_EQ(thirdLog.enters, 1);
        EXPECT_EQ(thirdLog.exits, 0);
        EXPECT_TRUE(firstLog.destroyed);
        EXPECT_TRUE(secondLog.destroyed);
        // The second scene was cut off on its way in and never became the running scene, yet each
        // entry it made must be matched by an exit.
        EXPECT_EQ(secondLog.enters, secondLog.exits);
        director->reset();
    }
}

TEST_F(TransitionTest, PushedTheOutgoingSceneStaysForAPop) {
    StageLog &outLog = newLog(), &inLog = newLog();
    Director* director = Director::getInstance();
    Scene* outgoing = LoggedScene::create(&outLog);
    director->runWithScene(outgoing);
    runFrames(1);
    director->pushScene(TransitionFade::create(0.5f, LoggedScene::create(&inLog)));
    // One frame to take the stage and thirty to run. The outgoing scene then exits because it is
    // no longer shown, but it stays on the stack, so it is neither cleaned up nor destroyed.
    runFrames(31);
    EXPECT_EQ(outLog.exits, 1);
    EXPECT_EQ(outLog.cleanups, 0);
    EXPECT_FALSE(outLog.destroyed);
    // A single pop leads back to the outgoing scene, so the finished transition has left no entry
    // of its own on the stack. The scene returned to enters for the second time.
    director->popScene();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), outgoing);
    EXPECT_EQ(outLog.enters, 2);
}

TEST_F(TransitionTest, RefusesToRunWithoutAnIncomingScene) {
    zdtest::LogCapture log;
    // Without a scene to bring in, create returns null and logs a line, so callers must check the
    // result before they hand it to the director.
    EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
    EXPECT_EQ(TransitionPageTurn::create(0.5f, nullptr, true), nullptr);
    engine::flushLog();  // the second line may repeat the first
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace engine::testing
