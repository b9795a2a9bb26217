// Triangles cut to what shows keep to it, and keep the colours they had there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sdl/sdl_clip.h"

namespace engine::sdlclip {
namespace {

constexpr Bounds kShown{0, 0, 80, 60};

// Texture coordinates stay at zero, as only places and colours are compared.
SDL_Vertex corner(float x, float y, SDL_Color color) { return SDL_Vertex{{x, y}, color, {0, 0}}; }

// The colour the triangle has at `p`, from its corners' colours.
SDL_Color colourAt(const SDL_Vertex* t, SDL_FPoint p) {
    // Twice the signed area of the triangle o, a, b. Dividing one such area by another cancels the
    // sign, so the corners may run either way round.
    const auto cross = [](SDL_FPoint o, SDL_FPoint a, SDL_FPoint b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const float area = cross(t[0].position, t[1].position, t[2].position);
    // Each weight is the share of the area lying opposite its corner: at t[1] itself w1 is 1 and
    // w2 is 0. The triangle must have some area, or this divides by zero.
    const float w1 = cross(t[0].position, p, t[2].position) / area;
    const float w2 = cross(t[0].position, t[1].position, p) / area;
    const float w0 = 1 - w1 - w2;
    // Blends one channel, picked by a pointer to member, and rounds it. The result fits a byte
    // only for points in the triangle, where the weights stay between 0 and 1.
    const auto mix = [&](Uint8 SDL_Color::*channel) {
        return static_cast<Uint8>(std::lround(w0 * t[0].color.*channel + w1 * t[1].color.*channel + w2 * t[2].color.*channel));
    };
    return {mix(&SDL_Color::r), mix(&SDL_Color::g), mix(&SDL_Color::b), mix(&SDL_Color::a)};
}

TEST(SdlClip, CutTrianglesKeepToWhatShowsWithTheirColoursThere) {
    const SDL_Color red{255, 0, 0, 255}, green{0, 255, 0, 128}, blue{0, 0, 255, 0};
    struct Case {
        std::string name;
        std::vector<SDL_Vertex> triangle;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"inside", {corner(10, 10, red), corner(70, 10, green), corner(10, 50, blue)}, true},
        {"over every side", {corner(-500, -400, red), corner(900, -300, green), corner(40, 1000, blue)}, true},
        {"over one corner", {corner(-30, -30, red), corner(30, -30, green), corner(-30, 30, blue)}, true},
        {"beside it", {corner(100, 10, red), corner(170, 10, green), corner(100, 50, blue)}, false},
        {"with a corner at no finite place", {corner(10, 10, red), corner(NAN, 10, green), corner(10, 50, blue)}, false},
        {"with a corner at infinity", {corner(10, 10, red), corner(INFINITY, 10, green), corner(10, 50, blue)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SDL_Vertex> cut;
        // Triangles with a corner that is not finite must add nothing, just like those wholly
        // outside.
        appendCut(c.triangle.data(), 3, kShown, 0, 0, cut);
        EXPECT_EQ(cut.empty(), !c.drawn);
        EXPECT_EQ(cut.size() % 3, 0u);
        EXPECT_TRUE(liesWithin(cut.data(), cut.size(), kShown));
        // Does not run for the cases that draw nothing, so colourAt is not given NaN or infinite
        // corners. The slack of 1 allows for rounding in both calculations.
        for (const SDL_Vertex& v : cut) {
            const SDL_Color want = colourAt(c.triangle.data(), v.position);
            EXPECT_NEAR(v.color.r, want.r, 1);
            EXPECT_NEAR(v.color.g, want.g, 1);
            EXPECT_NEAR(v.color.b, want.b, 1);
            EXPECT_NEAR(v.color.a, want.a, 1);
        }
    }
}

}  // namespace
}  // namespace engine::sdlclip
