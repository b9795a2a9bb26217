// The angle a turned quad is handed to SDL with: whole quarter turns exactly (SDL has a faster
// path for them), any other angle as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/sdl/sdl_quad_plan.h"

namespace engine::sdlquad {
namespace {

// A 32 by 20 pixel quad of a whole 32 by 20 picture turned clockwise on the screen (y down) about
// (60, 50), in a sprite's triangle order, its corners worked out in floats as the renderer does.
QuadPlan planTurned(float degrees) {
    const float turn = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    const auto corner = [&](float x, float y, float u, float v) {
        return SDL_Vertex{{60 + x * c - y * s, 50 + x * s + y * c}, {255, 255, 255, 255}, {u, v}};
    };
    const SDL_Vertex bl = corner(-16, 10, 0, 1), br = corner(16, 10, 1, 1), tl = corner(-16, -10, 0, 0),
                     tr = corner(16, -10, 1, 0);
    const SDL_Vertex six[6] = {bl, br, tl, tl, br, tr};
    return planQuad(six, 32, 20);
}

TEST(SdlQuadPlan, QuarterTurnsReachSdlAsExactQuarterTurnsAndOtherAnglesUnchanged) {
    struct Case {
        float degrees;
        double expected;
        double slack;
    };
    const Case cases[] = {
        {90, 90, 0}, {-90, -90, 0}, {270, -90, 0}, {30, 30, 1e-4}, {89.9f, 89.9, 1e-4}, {90.01f, 90.01, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const QuadPlan plan = planTurned(c.degrees);
        ASSERT_EQ(plan.path, QuadPath::RotatedCopy);
        if (c.slack == 0) {
            EXPECT_EQ(plan.angle, c.expected);
        } else {
            EXPECT_NEAR(plan.angle, c.expected, c.slack);
        }
        EXPECT_EQ(plan.destination.w, 32);
        EXPECT_EQ(plan.destination.h, 20);
    }
}

}  // namespace
}  // namespace engine::sdlquad
