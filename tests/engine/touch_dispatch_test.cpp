/*
 * Checks how the touch dispatcher routes touches by comparing the calls that recording delegates
 * write down with the exact sequence expected. Tests register delegates, feed the dispatcher sets
 * of touches and compare afterwards, so a missing, extra or misplaced call fails alike. The
 * recorders of a test share one journal, which makes the order between delegates visible. The
 * ownership tests use a reference-counted delegate that reports its own destruction instead. The
 * last test covers the coordinates of a single touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref_ptr.h"
#include "engine/scene/director.h"
#include "engine/scene/touch.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Joins the ids with commas in set order, so touches 1 and 2 give "1,2" and an empty set gives an
// empty string.
std::string ids(const std::vector<Touch*>& touches) {
    std::string text;
    for (Touch* t : touches) text += (text.empty() ? "" : ",") + std::to_string(t->getID());
    return text;
}

// Records every call as "<name> <event> <touch ids>"; claims the touch ids it is told to.
class TargetedRecorder : public TargetedTouchDelegate {
public:
    // The journal is held by reference and must outlive the recorder. Without a claims list the
    // recorder declines every touch it is offered.
    TargetedRecorder(std::string name, Journal& journal, std::vector<int> claims = {})
        : name_(std::move(name)), journal_(journal), claims_(std::move(claims)) {}

    std::function<void()> onBegan;  // runs inside touchBegan, before the claim is decided

    bool touchBegan(Touch* t) override {
        journal_.push_back(name_ + " began " + std::to_string(t->getID()));
        if (onBegan) onBegan();
        return std::find(claims_.begin(), claims_.end(), t->getID()) != claims_.end();
    }
    void touchMoved(Touch* t) override { journal_.push_back(name_ + " moved " + std::to_string(t->getID())); }
    void touchEnded(Touch* t) override { journal_.push_back(name_ + " ended " + std::to_string(t->getID())); }
    void touchCancelled(Touch* t) override {
        journal_.push_back(name_ + " cancelled " + std::to_string(t->getID()));
    }

private:
    std::string name_;
    Journal& journal_;
    std::vector<int> claims_;
};

class StandardRecorder : public StandardTouchDelegate {
public:
    StandardRecorder(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    void touchesBegan(const std::vector<Touch*>& t) override { journal_.push_back(name_ + " began " + ids(t)); }
    void touchesMoved(const std::vector<Touch*>& t) override { journal_.push_back(name_ + " moved " + ids(t)); }
    void touchesEnded(const std::vector<Touch*>& t) override { journal_.push_back(name_ + " ended " + ids(t)); }
    void touchesCancelled(const std::vector<Touch*>& t) override {
        journal_.push_back(name_ + " cancelled " + ids(t));
    }

private:
    std::string name_;
    Journal& journal_;
};

// A reference-counted delegate, as layers are: the dispatcher's retain keeps it alive.
class CountedDelegate : public Ref, public TargetedTouchDelegate {
public:
    explicit CountedDelegate(bool* destroyed) : destroyed_(destroyed) {}
    ~CountedDelegate() override { *destroyed_ = true; }
    std::function<void(CountedDelegate*)> onBegan;
    int began = 0;
    bool touchBegan(Touch*) override {
        if (onBegan) onBegan(this);
        ++began;  // touches the object after the callback: a premature delete shows up here
        return true;
    }
    // Ties the dispatcher's hold to the reference count. The recorders above live on the stack and
    // leave these two hooks alone.
    void touchDelegateRetain() override { retain(); }
    void touchDelegateRelease() override { release(); }

private:
    bool* destroyed_;
};

class TouchDispatchTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance()->reset(); }

    Touch* touch(int id, Point at = {10, 10}) {
        // The fixture keeps a reference, so the raw pointer stays good until the test is over.
        // Growth of the vector moves the references, not the touches.
        touches_.emplace_back(Touch::create(id, at));
        return touches_.back().get();
    }

    Journal journal;

private:
    std::vector<RefPtr<Touch>> touches_;
};

// A lower number goes first, but only within a kind: t2 (-5) precedes t1 and t3 (0), while s2 (-1)
// still waits for t1 because targeted delegates are asked before standard ones. Nobody claims
// touch 1, so the swallow flag has no effect and all five see it.
TEST_F(TouchDispatchTest, TargetedGoFirstByPriorityThenWholeSetByPriority) {
    TargetedRecorder t1("t1", journal), t2("t2", journal), t3("t3", journal);
    StandardRecorder s1("s1", journal), s2("s2", journal);
    TouchDispatcher dispatcher;  // declared after its delegates: it goes first
    dispatcher.addStandardDelegate(&s1, 0);
    dispatcher.addTargetedDelegate(&t1, 0, true);
    dispatcher.addStandardDelegate(&s2, -1);
    dispatcher.addTargetedDelegate(&t2, -5, true);
    dispatcher.addTargetedDelegate(&t3, 0, true);  // same priority as t1: after it

    dispatcher.touchesBegan({touch(1)});

    EXPECT_EQ(journal, (Journal{"t2 began 1", "t1 began 1", "t3 began 1", "s2 began 1", "s1 began 1"}));
}

// A claims touch 1 and swallows it, so B is not offered it although 1 is on its list. A declines
// touch 2, B claims it without swallowing, and S sees it too. Later events go to the claimer alone
// among the targeted delegates, while S gets the set without touch 1.
TEST_F(TouchDispatchTest, ClaimedTouchesFollowTheirClaimerAndSwallowedOnesSkipTheRest) {
    TargetedRecorder swallower("A", journal, {1});
    TargetedRecorder sharer("B", journal, {1, 2});
    StandardRecorder whole("S", journal);
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&swallower, 0, true);
    dispatcher.addTargetedDelegate(&sharer, 1, false);
    dispatcher.addStandardDelegate(&whole, 0);
    Touch* one = touch(1);
    Touch* two = touch(2);

    dispatcher.touchesBegan({one, two});
    dispatcher.touchesMoved({one, two});
    dispatcher.touchesEnded({one, two});
    // Both touches have ended: nobody holds a claim any more.
    dispatcher.touchesMoved({one});

    EXPECT_EQ(journal, (Journal{"A began 1", "A began 2", "B began 2", "S began 2",  //
                                "A moved 1", "B moved 2", "S moved 2",                //
                                "A ended 1", "B ended 2", "S ended 2",                //
                                "S moved 1"}));
}

TEST_F(TouchDispatchTest, CancelEndsTheClaim) {
    TargetedRecorder claimer("A", journal, {7});
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&claimer, 0, true);
    Touch* t = touch(7);
    dispatcher.touchesBegan({t});
    dispatcher.touchesCancelled({t});
    dispatcher.touchesMoved({t});
    EXPECT_EQ(journal, (Journal{"A began 7", "A cancelled 7"}));
}

// Two ways to an empty set are tried: the only touch is swallowed, or no touch comes in. A call
// with nothing in it would show up as an entry without ids.
TEST_F(TouchDispatchTest, WholeSetDelegatesAreNotCalledWhenEveryTouchWasSwallowed) {
    TargetedRecorder claimer("A", journal, {1});
    StandardRecorder whole("S", journal);
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&claimer, 0, true);
    dispatcher.addStandardDelegate(&whole, 0);
    dispatcher.touchesBegan({touch(1)});
    dispatcher.touchesBegan({});
    EXPECT_EQ(journal, (Journal{"A began 1"}));
}

// The callback unregisters Q, yet its touchBegan still returns true for touch 1. That claim must
// not count: Q is not offered touch 2 of the same set and hears no end of touch 1. B, next in
// order, still gets both touches.
TEST_F(TouchDispatchTest, DelegateRemovingItselfInTouchBeganGetsNothingMore) {
    TargetedRecorder quitter("Q", journal, {1});
    TargetedRecorder after("B", journal);
    TouchDispatcher dispatcher;
    quitter.onBegan = [&] { dispatcher.removeDelegate(&quitter); };
    dispatcher.addTargetedDelegate(&quitter, 0, false);
    dispatcher.addTargetedDelegate(&after, 1, false);
    Touch* t = touch(1);

    dispatcher.touchesBegan({t, touch(2)});
    dispatcher.touchesEnded({t});

    EXPECT_FALSE(dispatcher.isRegistered(&quitter));
    EXPECT_EQ(journal, (Journal{"Q began 1", "B began 1", "B began 2"}));
}

// A removal silences the delegate at once: B is next in line for touch 1 but is not called. An
// addition waits: C is left out of the dispatch that added it and, with priority -10, leads the
// following one.
TEST_F(TouchDispatchTest, DelegatesRemovedOrAddedDuringADispatchTakeEffectForTheNextOne) {
    TargetedRecorder first("A", journal), second("B", journal), newcomer("C", journal);
    TouchDispatcher dispatcher;
    first.onBegan = [&] {
        dispatcher.removeDelegate(&second);
        dispatcher.addTargetedDelegate(&newcomer, -10, false);
        first.onBegan = nullptr;
    };
    dispatcher.addTargetedDelegate(&first, 0, false);
    dispatcher.addTargetedDelegate(&second, 1, false);

    dispatcher.touchesBegan({touch(1)});
    EXPECT_TRUE(dispatcher.isRegistered(&newcomer));
    dispatcher.touchesBegan({touch(2)});

    EXPECT_EQ(journal, (Journal{"A began 1", "C began 2", "A began 2"}));
}

TEST_F(TouchDispatchTest, RemovingAllDelegatesMidDispatchStopsTheDispatch) {
    TargetedRecorder first("A", journal);
    StandardRecorder whole("S", journal);
    TouchDispatcher dispatcher;
    first.onBegan = [&] { dispatcher.removeAllDelegates(); };
    dispatcher.addTargetedDelegate(&first, 0, false);
    dispatcher.addStandardDelegate(&whole, 0);
    dispatcher.touchesBegan({touch(1)});
    EXPECT_EQ(journal, (Journal{"A began 1"}));
}

// Creation and registration make a count of 2, and the test's own release leaves 1. Removal from
// inside touchBegan would give up that last reference while the method is still running, so the
// dispatcher has to hold the delegate until the call returns.
TEST_F(TouchDispatchTest, CountedDelegateIsHeldWhileRegisteredAndDuringItsOwnCall) {
    bool destroyed = false;
    auto* delegate = new CountedDelegate(&destroyed);
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(delegate, 0, true);
    EXPECT_EQ(delegate->retainCount(), 2u);
    delegate->release();  // the dispatcher is now the only owner
    ASSERT_FALSE(destroyed);

    delegate->onBegan = [&dispatcher](CountedDelegate* self) { dispatcher.removeDelegate(self); };
    dispatcher.touchesBegan({touch(1)});

    EXPECT_TRUE(destroyed);  // released once its call had returned
}

TEST_F(TouchDispatchTest, DispatcherReleasesItsDelegatesWhenDestroyed) {
    bool destroyed = false;
    auto* delegate = new CountedDelegate(&destroyed);
    {
        TouchDispatcher local;
        local.addTargetedDelegate(delegate, 0, true);
        local.addTargetedDelegate(delegate, 3, false);  // already registered: no second hold
        EXPECT_EQ(delegate->retainCount(), 2u);
        // Drops the test's own reference, so leaving the block takes the count from 1 to 0.
        delegate->release();
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(TouchDispatchTest, SetPriorityReordersAndDisabledDispatchDropsEvents) {
    TargetedRecorder a("A", journal), b("B", journal);
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&a, 0, false);
    dispatcher.addTargetedDelegate(&b, 1, false);
    dispatcher.setPriority(&b, -1);
    dispatcher.touchesBegan({touch(1)});

    dispatcher.setDispatchEvents(false);
    dispatcher.touchesBegan({touch(2)});

    EXPECT_EQ(journal, (Journal{"B began 1", "A began 1"}));
}

// Ends can be lost (dispatch turned off during a screen change). A new touch that reuses the id
// belongs to whoever claims it now, not to the claimer of the lost one.
TEST_F(TouchDispatchTest, ANewTouchDropsTheClaimOfALostOneWithTheSameId) {
    struct FirstOnly : TargetedRecorder {
        using TargetedRecorder::TargetedRecorder;
        // The base call goes first, so each offer is journalled and began counts only offers of a
        // listed id. The first finds 0 and is claimed; the second finds 1 and is declined.
        bool touchBegan(Touch* t) override { return TargetedRecorder::touchBegan(t) && began++ == 0; }
        int began = 0;
    } first("A", journal, {1});
    StandardRecorder whole("S", journal);
    TouchDispatcher dispatcher;
    dispatcher.addTargetedDelegate(&first, 0, true);
    dispatcher.addStandardDelegate(&whole, 0);
    dispatcher.touchesBegan({touch(1)});
    dispatcher.setDispatchEvents(false);
    dispatcher.touchesEnded({touch(1)});
    dispatcher.setDispatchEvents(true);

    Touch* again = touch(1);
    // A is offered the new touch and declines it. Were the old claim still in force, the move and
    // the end would go to A; instead S gets both.
    dispatcher.touchesBegan({again});
    dispatcher.touchesMoved({again});
    dispatcher.touchesEnded({again});

    EXPECT_EQ(journal, (Journal{"A began 1", "A began 1", "S began 1", "S moved 1", "S ended 1"}));
}

// View points count y downwards and GL points upwards, so (100, 20) becomes (100, height - 20).
// The move to (130, 60) gives a delta of (30, -40): 40 further down the view is 40 less in GL.
TEST(TouchTest, LocationsAreFlippedToGlCoordinatesAndMovesKeepThePreviousPoint) {
    RefPtr<Touch> t = Touch::create(4, {100, 20});
    EXPECT_EQ(t->getID(), 4);
    const float height = Director::getInstance()->getWinSize().height;
    EXPECT_EQ(t->getLocation(), (Point{100, height - 20}));
    EXPECT_EQ(t->getPreviousLocation(), t->getLocation());

    t->moveTo({130, 60});
    EXPECT_EQ(t->getLocationInView(), (Point{130, 60}));
    EXPECT_EQ(t->getPreviousLocationInView(), (Point{100, 20}));
    EXPECT_EQ(t->getDelta(), (Point{30, -40}));
    // This test runs without the fixture, so it resets the director itself.
    Director::getInstance()->reset();
}

}  // namespace
}  // namespace engine
