/*
 * Checks reference counting with an instance counter. A new object starts with one reference,
 * which createAutoreleased leaves to the shared pool. The tests then compare retain counts and
 * live instances before and after drains. The pool is shared, so the fixture empties it after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"

namespace engine {
namespace {

// Counts live instances so tests see exactly when an object dies.
class Counted : public Ref {
public:
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override {
        --alive;
        // Runs after the count has dropped, so a hook that creates a new object sees this one as
        // gone already.
        if (onDestroy) onDestroy();
    }
    bool init(bool succeed) { return succeed; }
    void (*onDestroy)() = nullptr;
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { Counted::alive = 0; }
    void TearDown() override {
        // Objects destroyed by the first drain may autorelease others, which wait for the next
        // drain. The second drain collects those before the count is checked.
        AutoreleasePool::shared().drain();
        AutoreleasePool::shared().drain();
        EXPECT_EQ(Counted::alive, 0);
    }
};

TEST_F(RefTest, ReleaseOfTheLastReferenceDestroys) {
    auto* object = new Counted();
    object->retain();
    EXPECT_EQ(object->retainCount(), 2u);
    object->release();
    EXPECT_EQ(Counted::alive, 1);
    object->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheDrainUnlessRetained) {
    Counted* kept = createAutoreleased<Counted>(true);
    Counted* dropped = createAutoreleased<Counted>(true);
    ASSERT_NE(kept, nullptr);
    kept->retain();
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 2u);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);
    // The drain gave up the pool's reference, so only the test's own retain is left and must be
    // released below.
    EXPECT_EQ(kept->retainCount(), 1u);
    (void)dropped;
    kept->release();
}

TEST_F(RefTest, FailedInitLeaksNothing) {
    EXPECT_EQ(createAutoreleased<Counted>(false), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    // An object that fails init must be destroyed at once and not be left in the pool.
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 0u);
}

TEST_F(RefTest, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    Counted* outer = createAutoreleased<Counted>(true);
    outer->onDestroy = [] { createAutoreleased<Counted>(true); };
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 1);  // the one made by the destructor
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 1u);
}

TEST_F(RefTest, RefPtrHoldsOneReferenceThroughCopiesMovesAndReassignment) {
    Counted* first = createAutoreleased<Counted>(true);
    Counted* second = createAutoreleased<Counted>(true);
    {
        RefPtr<Counted> a = first;
        RefPtr<Counted> b = a;
        // One reference is the pool's, the other two belong to a and b. The move to c then
        // transfers b's without changing the count.
        EXPECT_EQ(first->retainCount(), 3u);
        RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(first->retainCount(), 3u);
        c = second;
        EXPECT_EQ(first->retainCount(), 2u);
        EXPECT_EQ(second->retainCount(), 2u);
        c = c;  // self-assignment keeps the object alive
        EXPECT_EQ(c.get(), second);
        a.reset();
        EXPECT_EQ(first->retainCount(), 1u);
    }
    AutoreleasePool::shared().drain();
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
}  // namespace engine
