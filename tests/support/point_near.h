#pragma once
// Compares two points coordinate by coordinate.

#include <gtest/gtest.h>

#include "engine/core/geometry.h"

namespace zdtest {

inline void expectNear(engine::Point actual, engine::Point expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace zdtest
