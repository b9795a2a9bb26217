/*
 * Runs the director frame by frame and checks on which frames scheduled callbacks fire, what time
 * they are passed and when the scheduler gives up its hold on a target. Most tests put a Ticker on
 * a running scene, schedule one of its methods, run a number of frames and compare the frame
 * numbers it logged. A frame counts as a sixtieth of a second, so 0.5 s comes round every 30
 * frames. The director and its scheduler are shared by everything here, which is why a test that
 * wants a fresh clock partway has to reset the director and build the scene again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "director_fixture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

using SchedulerTest = testing::DirectorTest;

// Notes the frame of every firing.
class Ticker : public Node {
public:
    // Grows in every callback, whereas `passed` grows only in tick(), so the two match index by
    // index only while tick() is the sole method scheduled.
    std::vector<std::uint64_t> fired;
    std::vector<float> passed;
    int updates = 0;

    // The director's total does not yet include the frame being run while callbacks fire, so one
    // is added: the first frame reads a total of 0 and is logged as 1.
    std::uint64_t frame() const { return Director::getInstance()->getTotalFrames() + 1; }
    void tick(float dt) {
        fired.push_back(frame());
        passed.push_back(dt);
    }
    // Removes its own timer while that timer is still firing, so the scheduler must cope with
    // losing an entry during its walk.
    void once(float) {
        fired.push_back(frame());
        unschedule(scheduleSelector(&Ticker::once));
    }
    // Asks for a new one-shot under the same target and selector while the old one is still
    // firing. The scheduler must not drop the new request when it finishes off the old one.
    void rearm(float) {
        fired.push_back(frame());
        scheduleOnce(scheduleSelector(&Ticker::rearm), 0.5f);
    }
    void update(float) override { ++updates; }
};

// Starts each test with a Ticker on a running scene. Both pointers are plain: the scene holds the
// ticker, so a test that removes it must not use it once nothing else retains it.
class SchedulerOnStage : public SchedulerTest {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        ticker = createAutoreleased<Ticker>();
        scene->addChild(ticker);
        // Drops the pool's hold, leaving the scene as the ticker's one owner. The tests that
        // compare retain counts depend on starting from 1.
        AutoreleasePool::shared().drain();
    }
    Scene* scene = nullptr;
    Ticker* ticker = nullptr;
};

TEST_F(SchedulerOnStage, IntervalsFireOnTheFrameTheirTimeIsReached) {
    const struct {
        float interval;
        std::vector<std::uint64_t> frames;
    } cases[] = {
        {1.0f, {60, 120, 180}},
        {0.5f, {30, 60, 90, 120, 150, 180}},
        {0.1f, {6, 12, 18}},
    };
    for (const auto& c : cases) {
        // Each interval needs frame numbers that start from 1 again and a Ticker with an empty
        // log.
        Director::getInstance()->reset();
        SetUp();
        ticker->schedule(scheduleSelector(&Ticker::tick), c.interval);
        runFrames(180);
        // Compares only the frames listed, without reading past a shorter log; if too few firings
        // came, the shorter range differs from the list and the check fails.
        const std::size_t n = std::min(c.frames.size(), ticker->fired.size());
        EXPECT_EQ(std::vector<std::uint64_t>(ticker->fired.begin(), ticker->fired.begin() + n), c.frames)
            << "interval " << c.interval;
        // The half rounds to the nearest count, since 0.1f * 60 is not exactly 6 and plain
        // truncation could give 29 instead of 30.
        EXPECT_EQ(ticker->fired.size(), static_cast<std::size_t>(180 / (c.interval * 60) + 0.5f));
        EXPECT_NEAR(ticker->passed.back(), c.interval, 1e-4f);
    }
}

TEST_F(SchedulerOnStage, EveryFrameScheduleAndUpdateGetTheFrameTime) {
    ticker->schedule(scheduleSelector(&Ticker::tick));
    ticker->scheduleUpdate();
    runFrames(3);
    EXPECT_EQ(ticker->fired, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(ticker->passed[0], 1.0f / 60);
    EXPECT_EQ(ticker->updates, 3);
    ticker->unscheduleUpdate();
    runFrames(1);
    EXPECT_EQ(ticker->updates, 3);
}

TEST_F(SchedulerOnStage, SchedulingThePairAgainKeepsOneSchedule) {
    ticker->schedule(scheduleSelector(&Ticker::tick), 1.0f);
    runFrames(30);
    // Half the second has already passed, and asking again must not lose it or add a timer:
    // starting over would fire at frame 90, and a second timer would log frames twice.
    ticker->schedule(scheduleSelector(&Ticker::tick), 1.0f);
    ticker->schedule(scheduleSelector(&Ticker::tick), 1.0f);
    runFrames(90);
    EXPECT_EQ(ticker->fired, (std::vector<std::uint64_t>{60, 120}));
}

TEST_F(SchedulerOnStage, OneShotsUnschedulingThemselvesFireOnce) {
    ticker->schedule(scheduleSelector(&Ticker::once), 0.25f);
    ticker->scheduleOnce(scheduleSelector(&Ticker::tick), 0);  // a delay of 0 means the next frame
    runFrames(60);
    EXPECT_EQ(ticker->fired, (std::vector<std::uint64_t>{1, 15}));
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isScheduled(ticker, scheduleSelector(&Ticker::once)));
}

TEST_F(SchedulerOnStage, AOneShotMayScheduleItselfAgainFromItsCallback) {
    ticker->scheduleOnce(scheduleSelector(&Ticker::rearm), 0.5f);
    runFrames(90);
    EXPECT_EQ(ticker->fired, (std::vector<std::uint64_t>{30, 60, 90}));
}

TEST_F(SchedulerOnStage, RepeatAndDelayBoundTheFirings) {
    // Interval 0.5 s, not paused, 2 repeats after the first firing, 1 s of delay: the first comes
    // at frame 60, the repeats at 90 and 120, and the remaining 180 frames show that nothing
    // follows.
    Director::getInstance()->getScheduler()->schedule(ticker, scheduleSelector(&Ticker::tick), 0.5f, false, 2, 1.0f);
    runFrames(300);
    EXPECT_EQ(ticker->fired, (std::vector<std::uint64_t>{60, 90, 120}));
}

TEST_F(SchedulerOnStage, SchedulesPauseOffStageAndResumeOnReentry) {
    ticker->schedule(scheduleSelector(&Ticker::tick), 1.0f);
    runFrames(30);
    // Passing false keeps the schedule, and the scheduler's hold is then what keeps the ticker
    // alive without a parent.
    ticker->removeFromParent(false);
    runFrames(100);
    EXPECT_TRUE(ticker->fired.empty());
    scene->addChild(ticker);
    runFrames(30);
    // The 30 frames before removal still count: 30 + 100 off stage + 30 more makes frame 160.
    EXPECT_EQ(ticker->fired, (std::vector<std::uint64_t>{160}));
}

TEST_F(SchedulerTest, NodesOffStageScheduleInThePausedState) {
    auto* ticker = createAutoreleased<Ticker>();
    // With no parent yet, the test holds the node itself until the scene takes it over.
    ticker->retain();
    ticker->schedule(scheduleSelector(&Ticker::tick));
    runFrames(5);
    EXPECT_TRUE(ticker->fired.empty());
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    scene->addChild(ticker);
    ticker->release();
    runFrames(2);
    EXPECT_EQ(ticker->fired.size(), 2u);
}

TEST_F(SchedulerOnStage, CleanupDropsSchedulesAndTheirHoldOnTheTarget) {
    ticker->schedule(scheduleSelector(&Ticker::tick), 1.0f);
    EXPECT_EQ(ticker->retainCount(), 2u);  // the scene and the scheduler
    scene->removeChild(ticker);            // cleans up: the scheduler lets go, the node dies
    // Runs past frame 60, when the timer would have fired on the dead node had its entry stayed
    // behind.
    runFrames(120);
}

// However a schedule ends, from inside a frame or between frames, the scheduler lets go of its
// target by the end of that frame.
TEST_F(SchedulerOnStage, EveryWayAScheduleEndsLetsGoOfItsTarget) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    const struct {
        const char* name;
        void (*start)(Scheduler&, Ticker&);
        void (*end)(Ticker&);  // between frames; null when the schedule ends by itself
    } cases[] = {
        {"its repeats run out", [](Scheduler& s, Ticker& t) { s.schedule(&t, scheduleSelector(&Ticker::tick), 0, false, 1); },
         nullptr},
        {"it unschedules itself", [](Scheduler&, Ticker& t) { t.schedule(scheduleSelector(&Ticker::once), 0.1f); }, nullptr},
        {"it is unscheduled", [](Scheduler&, Ticker& t) { t.schedule(scheduleSelector(&Ticker::tick)); },
         [](Ticker& t) { t.unschedule(scheduleSelector(&Ticker::tick)); }},
        {"every selector goes", [](Scheduler&, Ticker& t) { t.schedule(scheduleSelector(&Ticker::tick), 0.5f); },
         [](Ticker& t) { t.unscheduleAllSelectors(); }},
        {"its update goes", [](Scheduler&, Ticker& t) { t.scheduleUpdate(); }, [](Ticker& t) { t.unscheduleUpdate(); }},
    };
    // The same ticker serves every case, so each has to bring the count back to 1 before the next
    // expects 2.
    for (const auto& c : cases) {
        c.start(*scheduler, *ticker);
        EXPECT_EQ(ticker->retainCount(), 2u) << c.name;  // the scene and the scheduler
        // Long enough for the schedules that end by themselves: the 0.1 s timer fires on frame 6.
        runFrames(10);
        if (c.end) c.end(*ticker);
        runFrames(1);
        EXPECT_EQ(ticker->retainCount(), 1u) << c.name;
    }
}

// A callback that unschedules another target's timer, and its own, in the same frame.
class Canceller : public Node {
public:
    Ticker* other = nullptr;
    int calls = 0;
    void cancel(float) {
        ++calls;
        // The scheduler is in the middle of a frame here, with the other target's timer due in
        // that same frame.
        other->unscheduleAllSelectors();
        unscheduleAllSelectors();
    }
};

TEST_F(SchedulerOnStage, UnschedulingOthersFromACallbackTakesEffectAtOnce) {
    auto* canceller = createAutoreleased<Canceller>();
    canceller->other = ticker;
    scene->addChild(canceller);
    canceller->schedule(scheduleSelector(&Canceller::cancel));
    // Scheduled after the canceller, so its turn comes later in the same frame and must be
    // skipped.
    ticker->schedule(scheduleSelector(&Ticker::tick));
    runFrames(3);
    EXPECT_EQ(canceller->calls, 1);
    EXPECT_TRUE(ticker->fired.empty());
}

TEST_F(SchedulerOnStage, TimeScaleAndDirectorPauseAffectTheClock) {
    ticker->schedule(scheduleSelector(&Ticker::tick), 1.0f);
    Director::getInstance()->getScheduler()->setTimeScale(2);
    // At double speed 30 frames make up the whole second.
    runFrames(30);
    EXPECT_EQ(ticker->fired, (std::vector<std::uint64_t>{30}));
    Director::getInstance()->getScheduler()->setTimeScale(1);
    Director::getInstance()->pause();
    runFrames(100);
    EXPECT_EQ(ticker->fired.size(), 1u);
    Director::getInstance()->resume();
    runFrames(60);
    EXPECT_EQ(ticker->fired.size(), 2u);
}

}  // namespace
}  // namespace engine
