/*
 * Pins the list, key-name and weighted-draw helpers of ZDShared, called here as static functions
 * with no scene set up. Most cases are tables of input and expected output. The draw cases can't
 * hand the picker a number, so they search for a seed whose next number has the wanted remainder
 * and put it into the shared generator right before the pick.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>

#include "app/zd_shared.h"
#include "engine/core/random.h"

namespace {

TEST(SplitToList, DropsEmptyTokens) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"0,1,1,1,1,1,1,1,1", {"0", "1", "1", "1", "1", "1", "1", "1", "1"}},
        {",,", {}},
        {"", {}},
        {"a,,b,", {"a", "b"}},
        {",a", {"a"}},
        {"4,7,1", {"4", "7", "1"}},
        {" a , b", {" a ", " b"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ZDShared::splitToList(text, ','), expected) << text;
    EXPECT_EQ(ZDShared::splitToList("a;b,c", ';'), (std::vector<std::string>{"a", "b,c"}));
}

// The list is rebuilt from its non-empty elements and always gains a final "1". For "0,1,1" with
// index 1 and value 0 the elements become 0,0,1 and the result is "0,0,1,1". An index outside the
// list changes no element but still appends, so an empty list gives "1" and the value 5 is
// dropped.
TEST(NewValueForKeyValue, ReplacesOneElementAndAppendsOne) {
    struct Case {
        std::string list;
        int index;
        int value;
        std::string expected;
    };
    const Case cases[] = {
        {"0,1,1,1,1,1,1,1,1", 2, 0, "0,1,0,1,1,1,1,1,1,1"},
        {"0,1,1", 1, 0, "0,0,1,1"},
        {"0,1,1", 0, 1, "1,1,1,1"},
        {"", 0, 5, "1"},
        {"0,1,1", 3, 0, "0,1,1,1"},   // past the end: nothing replaced
        {"0,1,1", -1, 0, "0,1,1,1"},
        {"0,,1", 1, 0, "0,0,1"},       // empty elements are not counted
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZDShared::getNewValueForKeyValue(c.list, c.index, c.value), c.expected) << c.list << " @" << c.index;
    }
}

TEST(KeyNames, JoinPrefixAndSuffix) {
    EXPECT_EQ(ZDShared::getKeyNameFor("MISSION_VALUE_", 12), "MISSION_VALUE_12");
    EXPECT_EQ(ZDShared::getKeyNameFor("AIRPLANE_LOCKED_", std::string("4")), "AIRPLANE_LOCKED_4");
}

TEST(ItemIdFromTag, NamesTheGoods) {
    // Tags 4 to 16 have a name; 3 and 17 pin the two edges, where the answer is an empty string.
    const std::map<int, std::string> ids = {
        {4, "HEADSTART"},       {5, "MEGAHEADSTART"},      {6, "MAGNET_TIME"},
        {7, "MISSILE_TIME"},    {8, "DOUBLE_SPEED_TIME"},  {9, "HEADSTART_TIME"},
        {10, "MEGAHEADSTART_TIME"}, {11, "FUEL_RECHARGE"}, {12, "com.quorvand.zandrel.facebookbonus"},
        {13, "MYSTERYBOX"},     {14, "SKIP_MISSION1"},     {15, "SKIP_MISSION2"},
        {16, "SKIP_MISSION3"},  {3, ""},                   {17, ""},
        {-1, ""},
    };
    for (const auto& [tag, id] : ids) EXPECT_EQ(ZDShared::itemIdFromTag(tag), id) << tag;
}

// A seed that makes the generator's next number give `r` modulo `total`.
std::int64_t seedGiving(std::int64_t r, std::int64_t total) {
    // The search leaves the generator one number further on, so a caller must seed again with the
    // result.
    for (std::int64_t seed = 0; seed < 100000; ++seed) {
        engine::seedRandom(seed);
        if (engine::random31() % total == r) return seed;
    }
    ADD_FAILURE() << "no seed gives " << r;
    return 0;
}

TEST(WeightedPick, BoundaryGoesToTheLaterEntry) {
    // Thresholds are running totals: the entries own 10, 20 and 30 of the 60 numbers. The first
    // threshold strictly above the number wins, so 9 picks entry 1 and 10 picks entry 2.
    const std::map<int, int> thresholds = {{1, 10}, {2, 30}, {3, 60}};
    const std::pair<std::int64_t, int> picks[] = {{0, 1}, {9, 1}, {10, 2}, {11, 2}, {29, 2}, {30, 3}, {59, 3}};
    for (const auto& [r, position] : picks) {
        engine::seedRandom(seedGiving(r, 60));
        EXPECT_EQ(ZDShared::sortRandomNumberForTIntIntMap(thresholds, 60), position) << "r = " << r;
    }
}

TEST(WeightedPick, PositionFollowsKeyOrderNotKeys) {
    const std::map<int, int> thresholds = {{20, 10}, {50, 30}, {70, 60}};
    // 15 lies between 10 and 30, so the second entry wins and the answer is 2, not its key 50.
    engine::seedRandom(seedGiving(15, 60));
    EXPECT_EQ(ZDShared::sortRandomNumberForTIntIntMap(thresholds, 60), 2);
}

TEST(WeightedPick, NumberAboveTheLastThresholdPicksNothing) {
    const std::map<int, int> thresholds = {{1, 10}, {2, 30}};
    // Positions count from 1, which leaves 0 free to mean that nothing was picked.
    engine::seedRandom(seedGiving(45, 60));
    EXPECT_EQ(ZDShared::sortRandomNumberForTIntIntMap(thresholds, 60), 0);
    EXPECT_EQ(ZDShared::sortRandomNumberForTIntIntMap({}, 60), 0);
    EXPECT_EQ(ZDShared::sortRandomNumberForTIntIntMap(thresholds, 0), 0);
}

}  // namespace
