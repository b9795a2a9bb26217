// The slot a single-instance class is reached through: its owner makes an object current for its
// life and puts back the one it stood in for; asking an empty slot ends the process.
#include "engine/core/instance_slot.h"

#include <gtest/gtest.h>

namespace {

struct Part {
    static engine::InstanceSlot<Part>& instanceSlot() {
        static engine::InstanceSlot<Part> slot("Part");
        return slot;
    }
    explicit Part(int n) : number(n) {}
    int number;
};

TEST(InstanceSlot, AnOwnerMakesItsObjectCurrentAndPutsTheOlderOneBack) {
    ASSERT_FALSE(Part::instanceSlot().has());
    {
        const engine::Installed<Part> outer(1);
        EXPECT_EQ(Part::instanceSlot().get().number, 1);
        {
            const engine::Installed<Part> inner(2);
            EXPECT_EQ(Part::instanceSlot().get().number, 2);
        }
        EXPECT_EQ(Part::instanceSlot().get().number, 1);
    }
    EXPECT_FALSE(Part::instanceSlot().has());
}

// The object goes while it is still current, so what it lets go of on the way can reach it.
struct Leaving {
    static engine::InstanceSlot<Leaving>& instanceSlot() {
        static engine::InstanceSlot<Leaving> slot("Leaving");
        return slot;
    }
    explicit Leaving(bool& currentAtTheEnd) : seen(currentAtTheEnd) {}
    ~Leaving() { seen = instanceSlot().has() && &instanceSlot().get() == this; }
    bool& seen;
};

TEST(InstanceSlot, AnObjectIsStillCurrentWhileItIsDestroyed) {
    bool currentAtTheEnd = false;
    { const engine::Installed<Leaving> owner(currentAtTheEnd); }
    EXPECT_TRUE(currentAtTheEnd);
}

TEST(InstanceSlotDeathTest, AskingWithNoOwnerAliveAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Part::instanceSlot().get(), "");
}

}  // namespace
