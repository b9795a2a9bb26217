// A copy cut into the spans that show gives each pixel the texel SDL's whole copy gives it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_copy_cut.h"

namespace engine::sdlcut {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// One pixel high, so the scaling is tested along a single axis; the pointer frees the surface with
// SDL's own function.
SurfacePtr row(int wide) {
    return {SDL_CreateRGBSurfaceWithFormat(0, wide, 1, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
}

// Needs no pitch because there is only one row; x must lie inside the surface.
Uint32 at(const SDL_Surface& surface, int x) { return static_cast<const Uint32*>(surface.pixels)[x]; }

// SDL's own nearest scaling of a row of texels, each its own colour (its number), onto `whole`'s
// pixels at once, and span by span onto the same pixels; the texel numbers every shown pixel got
// from each.
struct Stretched {
    std::vector<Uint32> whole, cut;
};

Stretched stretch(const Span& whole, const Spans& spans, int from, int to) {
    // Wide enough to hold the texels before the source rectangle too, so texel numbers match their
    // positions in the row.
    SurfacePtr texels = row(whole.texel + whole.texels);
    // The number sits in the low bits under full alpha: texel 5 becomes 0xff000005.
    for (int x = 0; x < texels->w; ++x) static_cast<Uint32*>(texels->pixels)[x] = 0xff000000u | static_cast<Uint32>(x);
    SurfacePtr onceWhole = row(whole.pixels), bySpans = row(whole.pixels);
    const SDL_Rect source{whole.texel, 0, whole.texels, 1}, destination{0, 0, whole.pixels, 1};
    EXPECT_EQ(SDL_SoftStretch(texels.get(), &source, onceWhole.get(), &destination), 0);
    for (std::size_t i = 0; i < spans.count; ++i) {
        const Span& s = spans.span[i];
        // Pixel 0 of the surface stands for `whole.pixel`, so with a copy starting at -321 a span
        // at pixel 0 lands at 321.
        const SDL_Rect part{s.texel, 0, s.texels, 1}, onto{s.pixel - whole.pixel, 0, s.pixels, 1};
        EXPECT_EQ(SDL_SoftStretch(texels.get(), &part, bySpans.get(), &onto), 0);
    }
    Stretched got;
    // Keeps only pixels that both show and belong to the copy. Cut spans need not cover the rest,
    // so comparing it would fail for no reason.
    for (int x = std::max(from, whole.pixel); x < std::min(to, whole.pixel + whole.pixels); ++x) {
        got.whole.push_back(at(*onceWhole, x - whole.pixel));
        got.cut.push_back(at(*bySpans, x - whole.pixel));
    }
    return got;
}

struct CutCase {
    std::string name;
    // Listed as first texel, texel count, first pixel, pixel count: {2, 480, -321, 960} draws 480
    // texels from number 2 on, two pixels each, starting 321 pixels before the frame.
    Span whole;
    // The end is not included: 0 and 321 show pixels 0 to 320.
    int shownFrom, shownTo;
};

TEST(SdlCopyCut, TheSpansGiveEveryShownPixelTheTexelOfTheWholeCopy) {
    const std::vector<CutCase> cases = {
        {"twice, reaching past both ends at odd pixels", {2, 480, -321, 960}, 0, 321},
        {"twice, reaching past the start at an even pixel", {2, 480, -640, 960}, 0, 640},
        {"twice, from the middle of a texel on", {0, 100, -33, 200}, 0, 480},
        {"twice and a pixel, past the end", {0, 484, 3, 969}, 0, 640},
        {"three times, past both ends", {5, 100, -100, 300}, 0, 160},
        {"four times, past the start", {0, 64, -129, 256}, 0, 120},
        {"as it is, past the start", {7, 90, -20, 90}, 0, 50},
        {"twice, in a frame between bars", {0, 300, 30, 600}, 80, 560},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts in the middle of a texel are the hard part. In the first case pixel 0 is 321
        // pixels into the copy, the second half of texel 162, so scaling whole texels from there
        // on at two pixels each would shift every later one.
        const Spans spans = spansShowing(c.whole, c.shownFrom, c.shownTo);
        ASSERT_GT(spans.count, 0u);
        // In order and edge to edge over what shows.
        int next = std::max(c.shownFrom, c.whole.pixel);
        for (std::size_t i = 0; i < spans.count; ++i) {
            EXPECT_EQ(spans.span[i].pixel, next);
            next += spans.span[i].pixels;
        }
        EXPECT_EQ(next, std::min(c.shownTo, c.whole.pixel + c.whole.pixels));
        const Stretched got = stretch(c.whole, spans, c.shownFrom, c.shownTo);
        EXPECT_EQ(got.cut, got.whole);
    }
}

TEST(SdlCopyCut, CopiesThatShrinkShowNothingOrNeedManySpansAreLeftWhole) {
    const std::vector<CutCase> cases = {
        {"shrinking", {0, 200, -50, 100}, 0, 40},
        {"nothing showing", {0, 100, 200, 200}, 0, 160},
        {"ten pixels for every seven texels, far", {0, 700, -100, 1000}, 0, 800},
        {"no texels", {0, 0, -10, 40}, 0, 20},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No spans is the answer for a copy that is not to be cut.
        EXPECT_EQ(spansShowing(c.whole, c.shownFrom, c.shownTo).count, 0u);
    }
}

}  // namespace
}  // namespace engine::sdlcut
