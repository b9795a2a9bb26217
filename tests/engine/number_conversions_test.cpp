/*
 * Checks saturating add, subtract and multiply against a table of int pairs, then the narrowing of
 * wider values to int.
 */
#include "engine/core/number_conversions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SaturatingArithmetic, HoldsAtTheIntRangeInsteadOfOverflowing) {
    struct Case {
        int a;
        int b;
        int sum;
        int difference;
        int product;
    };
    // Each row gives both operands, then the expected sum, difference and product. For 0 and
    // INT_MIN the true difference is 2147483648, one above INT_MAX, so INT_MAX is expected.
    const Case cases[] = {
        {1000, 50, 1050, 950, 50000},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MAX, 0},
        {-70000, 70000, 0, -140000, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(engine::saturatingSubtract(c.a, c.b), c.difference);
        EXPECT_EQ(engine::saturatingMultiply(c.a, c.b), c.product);
    }
    EXPECT_EQ(engine::clampedToInt(99999999999), INT_MAX);
    EXPECT_EQ(engine::clampedToInt(-99999999999), INT_MIN);
    EXPECT_EQ(engine::clampedToInt(-12), -12);
}

}  // namespace
