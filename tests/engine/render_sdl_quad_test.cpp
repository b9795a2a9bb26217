// The software renderer draws quads with fills and copies; each must give the pixels of the same
// quads drawn as triangles. Where it draws them more cheaply still (unblended, cut to what shows,
// not at all), it must give exactly the pixels SDL gives them the plain way.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "director_fixture.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/sdl/sdl_renderer.h"
#include "render_fixture.h"

namespace engine::testing {
namespace {

// Output size in pixels. The fixture gives the view the same size, so one design point is one
// pixel and only the y axis has to be turned round: design y 40 is row 120 - 40 = 80.
constexpr int kWide = 160, kHigh = 120;
constexpr int kPicture = 32;  // texels a side
constexpr Color4F kClear{0.2f, 0.35f, 0.5f, 1};

// A sprite-like quad in design points: the corners a sprite sends, in its triangle order.
struct Quad {
    Point centre;
    Size size{kPicture, kPicture};
    float degrees = 0;                         // clockwise
    Rect texels{{0, 0}, {kPicture, kPicture}}; // the part of the picture shown
    bool flipX = false, flipY = false;
    Color4B color{255, 255, 255, 255};
    // Used where any alpha is set: a gradient. Clear by default (a colour's own default is opaque white).
    std::array<Color4B, 4> cornerColors{Color4B{0, 0, 0, 0}, Color4B{0, 0, 0, 0}, Color4B{0, 0, 0, 0},
                                        Color4B{0, 0, 0, 0}};
    float skew = 0;                            // design points the top edge is pushed right
};

// Corners run bottom left, bottom right, top left, top right, and the two triangles 0 1 2 and 2 1
// 3 share the diagonal between corners 1 and 2. Design y points up while texture rows run down, so
// the bottom corners get the larger v. The angle is negated because a positive angle turns
// anticlockwise when y points up.
std::vector<Vertex> trianglesOf(const Quad& q) {
    const float turn = -q.degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    const auto at = [&](float x, float y) {
        // The skew is added before the turn, so it follows the quad's own top edge however the
        // quad is rotated.
        x = x * q.size.width / 2 + (y > 0 ? q.skew : 0);
        y = y * q.size.height / 2;
        return Point{q.centre.x + x * c - y * s, q.centre.y + x * s + y * c};
    };
    float left = q.texels.minX() / kPicture, right = q.texels.maxX() / kPicture;
    float top = q.texels.minY() / kPicture, bottom = q.texels.maxY() / kPicture;
    if (q.flipX) std::swap(left, right);
    if (q.flipY) std::swap(top, bottom);
    Vertex corners[4] = {{at(-1, -1), left, bottom, q.color}, {at(1, -1), right, bottom, q.color},
                         {at(-1, 1), left, top, q.color}, {at(1, 1), right, top, q.color}};
    for (int i = 0; i < 4; ++i) {
        // Decided for each corner on its own: one whose gradient colour has zero alpha keeps the
        // quad's plain colour.
        if (q.cornerColors[i].a != 0) corners[i].color = q.cornerColors[i];
    }
    return {corners[0], corners[1], corners[2], corners[2], corners[1], corners[3]};
}

// The quad's corners in output pixels (y down), for telling edge pixels from inner ones.
std::vector<Point> outlineInPixels(const Quad& q) {
    const std::vector<Vertex> t = trianglesOf(q);
    std::vector<Point> outline;
    // Entries 0, 1, 5 and 2 of the triangle list are bottom left, bottom right, top right and top
    // left. That order walks round the quad, so consecutive points are its sides; the corner order
    // itself would cut across the diagonal.
    for (int i : {0, 1, 5, 2}) outline.push_back({t[i].position.x, kHigh - t[i].position.y});
    return outline;
}

// Takes the shortest distance from p to any side, with the last point joined back to the first. No
// side may have zero length, since each side's squared length is divided by.
float distanceToOutline(Point p, const std::vector<Point>& outline) {
    float nearest = INFINITY;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i], b = outline[(i + 1) % outline.size()];
        const float dx = b.x - a.x, dy = b.y - a.y;
        // How far along the side the nearest point lies, from 0 at a to 1 at b. Without the clamp
        // the distance would be to the endless line through the side, and pixels well beyond a
        // corner would count as edge pixels.
        const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return nearest;
}

// The largest difference in red, green or blue. Alpha is left out, so a difference in alpha alone
// goes unnoticed by the checks built on this.
int channelStep(Color4B a, Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Drawn {
    Image pixels;
    SdlRenderer::QuadCounts counts;
};

class SdlQuadPathTest : public DirectorTest {
protected:
    void SetUp() override { Director::getInstance()->setView({{kWide, kHigh}, {kWide, kHigh}}); }

    // One triangle list: its quads and their blend.
    struct Call {
        std::vector<Quad> quads;
        BlendFunc blend = BlendFunc::straightAlpha();
    };

    // Draws each call as its own triangle list with `picture` (none: plain quads), with or without
    // copies, `frames` times over; the last frame's pixels.
    static Drawn drawCalls(bool copies, const std::vector<Call>& calls, const Image* picture, int frames = 1) {
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(kWide, kHigh);
        EXPECT_TRUE(renderer);
        // An ASSERT macro returns without a value and cannot be used in a function that has a
        // result, so a failed creation is recorded above and an empty Drawn is handed back.
        if (!renderer) return {};
        renderer->setCopiesQuads(copies);
        std::unique_ptr<TextureHandle> texture;
        // Made once, ahead of the frame loop, so whatever state a texture keeps between draws is
        // carried from one frame into the next. It is declared after the renderer and is therefore
        // destroyed before it.
        if (picture) texture = renderer->createTexture(picture->width, picture->height, picture->rgba.data());
        for (int frame = 0; frame < frames; ++frame) {
            renderer->beginFrame(kClear);
            for (const Call& call : calls) {
                std::vector<Vertex> list;
                for (const Quad& q : call.quads) {
                    const std::vector<Vertex> t = trianglesOf(q);
                    list.insert(list.end(), t.begin(), t.end());
                }
                // Each call goes out as a single list, so quads in one Call share a draw while
                // quads in separate Calls do not. Without a picture the texture pointer is null.
                renderer->drawTriangles(texture.get(), list.data(), list.size(), call.blend);
            }
            renderer->endFrame();
        }
        // Read after the last frame has ended. The counts cover all the frames drawn, not just the
        // last: one copied quad over two frames counts as 2.
        return {renderer->readPixels(), renderer->quadCounts()};
    }

    static Drawn draw(bool copies, const std::vector<Quad>& quads, const Image* picture,
                      BlendFunc blend = BlendFunc::straightAlpha()) {
        return drawCalls(copies, {{quads, blend}}, picture);
    }

    // Stops at the first pixel that is off by more than one step. The ASSERT leaves only this
    // helper, so the calling test carries on.
    static void expectSameEverywhere(const Image& copied, const Image& triangles) {
        ASSERT_EQ(copied.rgba.size(), triangles.rgba.size());
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                ASSERT_LE(channelStep(copied.pixel(x, y), triangles.pixel(x, y)), 1) << x << ", " << y;
            }
        }
    }

    // Pixels farther than `edge` from the outline differ by at most one step a channel.
    static void expectSamePixels(const Image& copied, const Image& triangles, const Quad& q, float edge) {
        ASSERT_EQ(copied.rgba.size(), triangles.rgba.size());
        const std::vector<Point> outline = outlineInPixels(q);
        int differing = 0;
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                if (channelStep(copied.pixel(x, y), triangles.pixel(x, y)) <= 1) continue;
                // Measured from the pixel's middle, hence the halves. With an edge of 0 only a
                // pixel whose middle lies exactly on the outline is excused, so in effect the
                // whole picture is compared.
                if (distanceToOutline({x + 0.5f, y + 0.5f}, outline) <= edge) continue;
                if (++differing <= 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
            }
        }
        EXPECT_EQ(differing, 0);
    }

    // One colour throughout, so it makes no difference which texel a path samples: comparisons
    // made with it are about which pixels are covered and how they are blended. The alpha of 170
    // lets what is underneath show through, so a pixel drawn twice or blended wrongly stands out.
    const Image plain_ = solidImage(kPicture, kPicture, {220, 180, 40, 170});
};

// `path` is a pointer to the counter that has to reach 1, so one table can name a different
// drawing path for each case. A matching picture alone would not show which path drew it.
struct PathCase {
    std::string name;
    Quad quad;
    BlendFunc blend;
    std::uint64_t SdlRenderer::QuadCounts::*path;
    float edge;  // pixels near the outline that may step differently; 0 where every pixel agrees
};

TEST_F(SdlQuadPathTest, EachPathGivesTheTrianglesPixels) {
    using C = SdlRenderer::QuadCounts;
    const BlendFunc straight = BlendFunc::straightAlpha();
    // Upright quads, including flips and half turns, are expected as plain copies, and other turns
    // as rotated copies. The tilt of 1e-4 degrees moves the ends of a 31.5 pixel side by less than
    // 0.0001 pixel, so it still counts as upright. The square quarter turn has to agree at every
    // pixel, while the remaining rotated copies may differ within 1.5 pixels of the outline, where
    // the two ways of filling can disagree about coverage.
    const std::vector<PathCase> cases = {
        {"whole pixels", {.centre = {60, 60}}, straight, &C::copies, 0},
        {"fractions of pixels", {.centre = {60.3f, 59.6f}}, straight, &C::copies, 0},
        {"over the left and bottom edges", {.centre = {-5.7f, 8.2f}}, straight, &C::copies, 0},
        {"scaled up", {.centre = {80, 60}, .size = {71.5f, 50.25f}}, straight, &C::copies, 0},
        {"scaled down", {.centre = {80, 60}, .size = {13.3f, 9}}, straight, &C::copies, 0},
        {"part of the picture", {.centre = {70, 50}, .size = {16, 12}, .texels = {{8, 4}, {16, 12}}}, straight,
         &C::copies, 0},
        {"flipped across", {.centre = {60, 60}, .flipX = true}, straight, &C::copies, 0},
        {"flipped upside down", {.centre = {60, 60}, .flipY = true}, straight, &C::copies, 0},
        {"half a turn", {.centre = {60, 60}, .degrees = 180}, straight, &C::copies, 0},
        {"a hair off upright", {.centre = {60.3f, 59.6f}, .size = {31.5f, 20.25f}, .degrees = 1e-4f}, straight,
         &C::copies, 0},
        {"tinted, premultiplied", {.centre = {60, 60}, .color = {120, 60, 20, 150}}, BlendFunc::premultiplied(),
         &C::copies, 0},
        {"added", {.centre = {60, 60}, .color = {255, 128, 255, 200}}, BlendFunc::additive(), &C::copies, 0},
        {"a quarter turn", {.centre = {60, 60}, .degrees = 90}, straight, &C::rotatedCopies, 0},
        {"a quarter turn, not square", {.centre = {60, 60}, .size = {40, 20}, .degrees = 270}, straight,
         &C::rotatedCopies, 1.5f},
        {"thirty degrees", {.centre = {60, 60}, .degrees = 30}, straight, &C::rotatedCopies, 1.5f},
        {"forty-five degrees, flipped", {.centre = {70.4f, 55.2f}, .degrees = 45, .flipX = true}, straight,
         &C::rotatedCopies, 1.5f},
        {"turned and scaled", {.centre = {80, 60}, .size = {50, 24}, .degrees = -17.5f}, straight,
         &C::rotatedCopies, 1.5f},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same quad is drawn by two fresh renderers that differ only in the copies switch, so
        // a difference in the pixels comes from the path taken.
        const Drawn copied = draw(true, {c.quad}, &plain_, c.blend);
        const Drawn triangles = draw(false, {c.quad}, &plain_, c.blend);
        // Picks out the counter this case names; exactly 1 also rules out the quad being drawn
        // twice along the same path.
        EXPECT_EQ(copied.counts.*c.path, 1u);
        expectSamePixels(copied.pixels, triangles.pixels, c.quad, c.edge);
    }
}

TEST_F(SdlQuadPathTest, PlainQuadsFillUprightOnesAndLeaveTheRestToTriangles) {
    using C = SdlRenderer::QuadCounts;
    // Only an upright quad of one colour can be a rectangle fill. A turn, differing corner colours
    // and a slanted side each break that in their own way, and each has to end up counted as
    // triangles. The upright quad spans x 44.6 to 76.6, so the rounding of part-covered pixels is
    // compared as well.
    const std::vector<PathCase> cases = {
        {"upright", {.centre = {60.6f, 40.2f}, .color = {200, 30, 90, 160}}, BlendFunc::straightAlpha(), &C::fills, 0},
        {"turned", {.centre = {60, 60}, .degrees = 20, .color = {200, 30, 90, 160}}, BlendFunc::straightAlpha(),
         &C::triangles, 0},
        {"gradient",
         {.centre = {60, 60}, .cornerColors = {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 255}}}},
         BlendFunc::straightAlpha(), &C::triangles, 0},
        {"skewed", {.centre = {60, 60}, .skew = 7}, BlendFunc::straightAlpha(), &C::triangles, 0},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The null picture makes these untextured quads, so plain colour and blending are what is
        // compared.
        const Drawn copied = draw(true, {c.quad}, nullptr, c.blend);
        const Drawn triangles = draw(false, {c.quad}, nullptr, c.blend);
        EXPECT_EQ(copied.counts.*c.path, 1u);
        expectSamePixels(copied.pixels, triangles.pixels, c.quad, c.edge);
    }
}

TEST_F(SdlQuadPathTest, AListMixingPathsKeepsItsDrawingOrder) {
    // Overlapping quads: copied, left as triangles (a gradient), copied flipped, and nothing (no width).
    const std::vector<Quad> quads = {
        {.centre = {60, 60}, .color = {255, 255, 255, 255}},
        {.centre = {70, 65}, .cornerColors = {{{255, 0, 0, 200}, {0, 255, 0, 200}, {0, 0, 255, 200}, {9, 9, 9, 200}}}},
        {.centre = {80, 55}, .flipX = true, .color = {90, 255, 90, 255}},
        {.centre = {90.5f, 50}, .size = {0, 20}},
    };
    const Drawn copied = draw(true, quads, &plain_);
    const Drawn triangles = draw(false, quads, &plain_);
    // The counts add up to the four quads sent, each on one path: two copies, one pair of
    // triangles and one left out as empty.
    EXPECT_EQ(copied.counts.copies, 2u);
    EXPECT_EQ(copied.counts.triangles, 1u);
    EXPECT_EQ(copied.counts.empty, 1u);
    expectSameEverywhere(copied.pixels, triangles.pixels);
}

TEST_F(SdlQuadPathTest, CallsSharingATextureKeepTheirOwnAlphaTintAndBlendFrameAfterFrame) {
    // The renderer leaves a texture's SDL state alone when the next copy wants the same: a change
    // of alpha, tint or blend, or a gradient drawn as triangles in between, must still show.
    const Quad faint{.centre = {30, 60}, .color = {255, 255, 255, 100}};
    const Quad gradient{.centre = {55, 55},
                        .cornerColors = {{{255, 0, 0, 200}, {0, 255, 0, 200}, {0, 0, 255, 200}, {9, 9, 9, 200}}}};
    const Quad tinted{.centre = {100, 62}, .color = {120, 60, 20, 150}};
    const Quad turned{.centre = {120, 40}, .degrees = 90, .color = {255, 255, 255, 100}};
    const Quad opaque{.centre = {80, 30}};
    // Works on its own copy of the quad, so the originals can be moved again and again while
    // keeping their colour and turn.
    const auto at = [](Quad q, Point centre) {
        q.centre = centre;
        return q;
    };
    // The order matters. The first two calls want the same state; the gradient then breaks in, and
    // the faint copy after it needs the earlier state back. Tint and blend change next, then blend
    // alone, then the alpha of a turned copy. The last call changes alpha between two quads of one
    // list, so state cannot be set just once per list.
    const std::vector<Call> calls = {
        {{faint}},
        {{at(faint, {45, 70})}},
        {{gradient}},
        {{at(faint, {60, 40})}},
        {{tinted}, BlendFunc::premultiplied()},
        {{at(tinted, {110, 80})}, BlendFunc::additive()},
        {{turned}},
        {{opaque, at(faint, {90, 30})}},
    };
    // The second frame starts from the texture state the first one ended with, which a single
    // frame would not exercise.
    const Drawn copied = drawCalls(true, calls, &plain_, 2);
    const Drawn triangles = drawCalls(false, calls, &plain_, 2);
    // Each frame has seven upright copies (five from calls of their own and two from the last
    // list), one turned copy and one gradient, and two frames double each count.
    EXPECT_EQ(copied.counts.copies, 2 * 7u);
    EXPECT_EQ(copied.counts.rotatedCopies, 2u);
    EXPECT_EQ(copied.counts.triangles, 2u);
    expectSameEverywhere(copied.pixels, triangles.pixels);
}

TEST_F(SdlQuadPathTest, ACopyShowsEveryTexelOnce) {
    // SDL's triangle filler spreads a picture over one texel less than it maps; a copy at one
    // pixel a texel shows the picture as it is, last row and column included.
    const Image noise = makeImage(kPicture, kPicture, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                       static_cast<std::uint8_t>((x * 37 + y * 11) % 256), 255};
    });
    const Quad quad{.centre = {50, 50}};
    const Drawn copied = draw(true, {quad}, &noise);
    // Checked before the pixels, because the exact match below is promised for the copy path and
    // not for triangles.
    ASSERT_EQ(copied.counts.copies, 1u);
    // The quad's top left pixel: column 50 - 16 = 34 and, with rows counted downwards, row 120 -
    // 50 - 16 = 54.
    const int left = 50 - kPicture / 2, top = kHigh - 50 - kPicture / 2;
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const Color4B want = noise.pixel(x, y), got = copied.pixels.pixel(left + x, top + y);
            // No step of difference is allowed here: the picture is opaque and untinted and lies
            // on whole pixels, so nothing is mixed or rounded.
            ASSERT_EQ(channelStep(want, got), 0) << "texel " << x << ", " << y;
        }
    }
}

// An opaque picture drawn untinted and unfaded goes to SDL unblended, which copies its texels
// instead of mixing them: each path must give exactly the pixels blending gives.
struct OpaqueCase {
    std::string name;
    Quad quad;
    // Passed on to the renderer's copies switch; false sends the case through triangles, so that
    // path is tested unblended too.
    bool copies = true;
};

TEST_F(SdlQuadPathTest, AnOpaquePictureDrawnAsItIsGivesTheBlendedPixelsUnblended) {
    const Image opaque = makeImage(kPicture, kPicture, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(255 - y * 8),
                       static_cast<std::uint8_t>((x * 37 + y * 11) % 256), 255};
    });
    // The same texels where the quads show the picture; one texel they never show is not opaque,
    // so the whole picture is blended.
    Image blended = opaque;
    // The last byte is the alpha of texel (31, 31). The quads show only columns and rows 0 to 15,
    // so the two pictures look alike where they are drawn and differ only in whether blending is
    // skipped.
    blended.rgba[blended.rgba.size() - 1] = 254;
    const Rect shown{{0, 0}, {16, 16}};
    // The magnified case draws 2048 / 16 = 128 pixels a texel. Its left side is at 30 - 1024 =
    // -994, so the 160 output columns run from texel 994 / 128 = 7.8 to 1154 / 128 = 9.0.
    const std::vector<OpaqueCase> cases = {
        {"one pixel a texel", {.centre = {60.3f, 59.6f}, .size = {16, 16}, .texels = shown}},
        {"scaled up", {.centre = {70, 50}, .size = {32, 40}, .texels = shown}},
        {"scaled up, over the left and bottom edges", {.centre = {4.3f, 6.6f}, .size = {32, 32}, .texels = shown}},
        {"magnified far past the output", {.centre = {30, 100}, .size = {2048, 2048}, .texels = shown}},
        {"as triangles", {.centre = {60.3f, 59.6f}, .size = {24.5f, 20}, .texels = shown}, false},
    };
    for (const OpaqueCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pictures go through the same path, so copies are compared with copies and triangles
        // with triangles, and blending is the one thing that varies.
        const Drawn unblended = drawCalls(c.copies, {{{c.quad}}}, &opaque);
        const Drawn reference = drawCalls(c.copies, {{{c.quad}}}, &blended);
        EXPECT_EQ(unblended.counts.unblended, 1u);
        // Confirms that the reference really was blended; otherwise the comparison would set a
        // picture against its own equal.
        EXPECT_EQ(reference.counts.unblended, 0u);
        // Whole buffers are compared byte for byte, with no step of tolerance, since leaving out
        // the blend must not change anything.
        EXPECT_EQ(unblended.pixels.rgba, reference.pixels.rgba);
    }
}

// SDL's own copy of the whole quad, blended, on an output of the same size: what the renderer
// drew before it cut copies reaching past the output.
Image sdlsWholeCopy(const Quad& q, const Image& picture) {
    const std::vector<Vertex> corners = trianglesOf(q);
    // The left side comes from the bottom left corner and the top from the top left one, with y
    // turned to run down. A quad 64 high centred at y 12.6 has its top at 120 - 44.6 = 75.4.
    const float left = corners[0].position.x, top = kHigh - corners[2].position.y;
    const SDL_FRect destination{left, top, corners[1].position.x - left, kHigh - corners[0].position.y - top};
    const SDL_Rect source{static_cast<int>(q.texels.minX()), static_cast<int>(q.texels.minY()),
                          static_cast<int>(q.texels.size.width), static_cast<int>(q.texels.size.height)};
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, kWide, kHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    // This renderer draws straight into the surface, which therefore has to stay alive until the
    // renderer is gone.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
    std::vector<Uint32> texels;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        const std::uint8_t* p = &picture.rgba[i];
        // ARGB8888 is defined on the 32-bit number and not on byte order, so the r, g, b, a bytes
        // are shifted into place: 40, 200, 90, 255 becomes 0xFF28C85A.
        texels.push_back(Uint32{p[3]} << 24 | Uint32{p[0]} << 16 | Uint32{p[1]} << 8 | p[2]);
    }
    SDL_UpdateTexture(texture, nullptr, texels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // 0.2, 0.35 and 0.5 times 255 are 51, 89.25 and 127.5, rounded to the nearest whole step.
    // These must follow kClear, because the caller compares background pixels exactly.
    SDL_SetRenderDrawColor(renderer, 51, 89, 128, 255);  // kClear
    SDL_RenderClear(renderer);
    SDL_RenderCopyF(renderer, texture, &source, &destination);
    Image image{kWide, kHigh, std::vector<std::uint8_t>(kWide * kHigh * 4)};
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), kWide * 4);
    // The caller compares whole buffers, alpha included, so alpha is fixed at 255 and only colour
    // can decide the result.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    // Texture first, since destroying the renderer would free it as well, and the surface last,
    // since the renderer draws into it.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
    return image;
}

TEST_F(SdlQuadPathTest, AnOpaqueCopyReachingPastTheOutputShowsWhatSdlsWholeCopyShows) {
    const Image opaque = makeImage(kPicture, kPicture, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(255 - y * 8),
                       static_cast<std::uint8_t>((x * 37 + y * 11) % 256), 255};
    });
    // Each quad is at least twice its texels' size and hangs over one or two sides. The first
    // spans x -21.7 to 42.3, so the cut falls inside a texel and the remaining pixels must still
    // step from texel to texel where the whole copy does. The 65 pixel case spreads 32 texels
    // unevenly, so a cut that restarted the stepping at the output's edge could shift them.
    const std::vector<std::pair<std::string, Quad>> cases = {
        {"twice, over the left and bottom edges", {.centre = {10.3f, 12.6f}, .size = {64, 64}}},
        {"twice, over the top and right edges", {.centre = {151.5f, 111.25f}, .size = {64, 64}}},
        {"three times, over the left edge", {.centre = {20.7f, 60}, .size = {96, 96}}},
        {"twice and a pixel, over the bottom edge", {.centre = {80, 20.5f}, .size = {65, 65}}},
        {"twice, part of the picture, over the top edge", {.centre = {70, 118}, .size = {32, 40},
                                                          .texels = {{8, 4}, {16, 20}}}},
    };
    for (const auto& [name, quad] : cases) {
        SCOPED_TRACE(name);
        const Drawn cut = drawCalls(true, {{{quad}}}, &opaque);
        // Makes sure the quad was cut; drawn whole, it would match SDL's copy without testing the
        // cut.
        EXPECT_EQ(cut.counts.cutCopies, 1u);
        EXPECT_EQ(cut.pixels.rgba, sdlsWholeCopy(quad, opaque).rgba);
    }
}

TEST_F(SdlQuadPathTest, AnOpaquePictureTintedOrFadedIsStillBlended) {
    const Image opaque = solidImage(kPicture, kPicture, {40, 200, 90, 255});
    const Quad white{.centre = {40, 60}};
    const auto with = [](Quad q, Color4B color) {
        q.color = color;
        return q;
    };
    // Each case takes away one condition for leaving out the blend: a white tint, full alpha, or
    // the straight alpha blend. In the third, a single faded quad is enough to have the whole list
    // blended, including the quad that is opaque by itself.
    const std::vector<std::pair<std::string, Call>> cases = {
        {"tinted", {{with(white, {200, 120, 255, 255})}}},
        {"faded", {{with(white, {255, 255, 255, 128})}}},
        {"faded beside one drawn as it is", {{white, with(white, {255, 255, 255, 100})}}},
        {"added", {{white}, BlendFunc::additive()}},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        const Drawn drawn = drawCalls(true, {call}, &opaque);
        EXPECT_EQ(drawn.counts.unblended, 0u);
        // Looks at the middle of the quad, where an unblended copy would leave exactly the
        // picture's own colour. Added onto the clear colour, for instance, red comes to 40 + 51 =
        // 91.
        EXPECT_NE(drawn.pixels.pixel(40, kHigh - 60), (Color4B{40, 200, 90, 255}));
    }
}

TEST_F(SdlQuadPathTest, AFullyTransparentListDrawsNothingWhereItWouldLeaveThePixelsAsTheyAre) {
    const Quad clear{.centre = {60, 60}, .color = {255, 255, 255, 0}};
    // A frame without any calls holds nothing but the clear colour, and serves as the picture of
    // nothing having been drawn.
    const Drawn empty = drawCalls(true, {}, &plain_);
    for (const BlendFunc blend : {BlendFunc::straightAlpha(), BlendFunc::premultiplied(), BlendFunc::additive()}) {
        const Drawn drawn = drawCalls(true, {{{clear}, blend}}, &plain_);
        // Equal pixels alone would also result from drawing the invisible quad, so the counters
        // have to show that the work was skipped.
        EXPECT_EQ(drawn.counts.copies + drawn.counts.triangles, 0u);
        EXPECT_EQ(drawn.pixels.rgba, empty.pixels.rgba);
    }
    // Multiplying by a clear colour darkens what is underneath: that is still drawn.
    const Drawn multiplied = drawCalls(true, {{{clear}, {BlendFunc::kDstColor, BlendFunc::kZero}}}, &plain_);
    // Here the result is the source times what is underneath, with nothing of the old pixel added
    // back. Zero alpha is therefore no reason to skip, and the choice has to depend on the blend.
    EXPECT_EQ(multiplied.counts.copies, 1u);
    EXPECT_NE(multiplied.pixels.rgba, empty.pixels.rgba);
}

// Sprites magnified far past the output: SDL is handed only what shows, and what shows is the
// right texel at every pixel.
struct MagnifiedCase {
    std::string name;
    int depth;        // sprites, each the child of the one before, at its middle
    float scale;      // each sprite's own
    float degrees;    // each sprite's own turn
    Point atMiddle;   // the point of the innermost sprite, in its own points, put at the output's middle
    bool flipped = false;
};

TEST_F(SdlQuadPathTest, SpritesMagnifiedFarPastTheOutputShowTheRightTexels) {
    constexpr int kTexels = 64;
    const Image picture = makeImage(kTexels, kTexels, [](int x, int y) {
        // Neighbouring texels differ by 3 in red or green, more than the one step tolerated below,
        // so being off by one texel is caught. The largest value, 20 + 3 * 63 = 209, still fits a
        // byte.
        return Color4B{static_cast<std::uint8_t>(20 + 3 * x), static_cast<std::uint8_t>(20 + 3 * y),
                       static_cast<std::uint8_t>((7 * x + 13 * y) % 256), 255};
    });
    const Color4B clear{static_cast<std::uint8_t>(kClear.r * 255 + 0.5f), static_cast<std::uint8_t>(kClear.g * 255 + 0.5f),
                        static_cast<std::uint8_t>(kClear.b * 255 + 0.5f), 255};
    // The points are chosen to bring texel edges into view. At 1024 pixels a texel, 32.01 puts the
    // line at 32 about 10 pixels left of the middle, and 63.97 leaves about 31 pixels before the
    // sprite ends and its parent shows.
    const std::vector<MagnifiedCase> cases = {
        {"scaled 128 times", 1, 128, 0, {40.3f, 20.6f}},
        {"scaled 128 times, its last texels and its corner showing", 1, 128, 0, {63.6f, 0.4f}},
        {"scaled 128 times and flipped, its first texels showing", 1, 128, 0, {0.5f, 63.5f}, true},
        {"scaled 128 times and turned", 1, 128, 30, {20.5f, 40.5f}},
        {"scaled 128 times, turned and flipped, its corner showing", 1, 128, -50, {63.7f, 63.6f}, true},
        {"ten sprites scaled 2 times each", 10, 2, 0, {32.01f, 31.98f}},
        {"ten sprites scaled 2 times and turned a little each", 10, 2, 7, {32.03f, 32.02f}},
        {"ten sprites scaled 2 times each, the innermost's corner showing", 10, 2, 0, {63.97f, 0.02f}},
    };
    for (const MagnifiedCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture2D> texture = Texture2D::createWithImage(picture);
        RefPtr<Scene> scene = Scene::create();
        std::vector<Sprite*> nest;
        for (int level = 0; level < c.depth; ++level) {
            Sprite* sprite = Sprite::createWithTexture(texture.get());
            sprite->setScale(c.scale);
            sprite->setRotation(c.degrees);
            sprite->setFlipX(c.flipped);
            sprite->setFlipY(c.flipped);
            sprite->setPosition(level == 0 ? Point{kWide / 2.0f, kHigh / 2.0f} : Point{kTexels / 2.0f, kTexels / 2.0f});
            (level == 0 ? static_cast<Node*>(scene.get()) : nest.back())->addChild(sprite);
            nest.push_back(sprite);
        }
        // Measures where the wanted point lands with every sprite centred, then moves only the
        // outermost sprite by what is missing. The children move with it, and since it sits
        // directly in the unscaled scene, the shift in output points is also the shift in its
        // position.
        const Point landed = nest.back()->convertToWorldSpace(c.atMiddle);
        nest.front()->setPosition(nest.front()->getPosition() + Point{kWide / 2.0f, kHigh / 2.0f} - landed);

        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(kWide, kHigh);
        ASSERT_TRUE(renderer);
        renderer->beginFrame(kClear);
        scene->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
        // Shows that the renderer did cut something, so the right texels were not reached by
        // handing SDL the huge quads whole.
        EXPECT_GT(renderer->quadCounts().clipped, 0u);
        const Image shown = renderer->readPixels();
        ASSERT_EQ(shown.width, kWide);

        // Each pixel against the texel under its middle on the innermost sprite there, or the clear
        // colour beside them all; pixels within two of a texel's edge may go either way.
        int checked = 0, wrong = 0;
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                // Starts as the clear colour, which stands if the pixel is outside every sprite.
                // Emptying it marks the pixel as too close to call.
                std::optional<Color4B> want = clear;
                float texelPixels = std::pow(c.scale, static_cast<float>(c.depth));
                // Goes from the innermost sprite outwards, because a child covers its parent and
                // the first sprite found under the pixel is the one seen. Each step out makes a
                // texel `scale` times smaller on the output.
                for (auto sprite = nest.rbegin(); sprite != nest.rend(); ++sprite, texelPixels /= c.scale) {
                    const Point local = (*sprite)->convertToNodeSpace({x + 0.5f, kHigh - (y + 0.5f)});
                    // Two output pixels expressed in texels: at 128 pixels a texel that is 2 /
                    // 128, about 0.016.
                    const float edge = 2 / texelPixels;
                    const auto nearLine = [edge](float at) { return std::fabs(at - std::round(at)) < edge; };
                    if (local.x < -edge || local.x > kTexels + edge || local.y < -edge || local.y > kTexels + edge) continue;
                    // Whole numbers are texel edges, and 0 and 64 are the sprite's own sides.
                    // Whatever passes this test lies strictly inside, so the casts below give a
                    // column and row from 0 to 63.
                    if (nearLine(local.x) || nearLine(local.y)) {
                        want.reset();
                        break;
                    }
                    // Node points count up from the bottom and picture rows down from the top: a
                    // local y of 20.6 is row 64 - 1 - 20 = 43.
                    const int column = static_cast<int>(local.x), row = kTexels - 1 - static_cast<int>(local.y);
                    // The flipped cases flip both ways, so column 0 of row 0 shows texel (63, 63).
                    want = c.flipped ? picture.pixel(kTexels - 1 - column, kTexels - 1 - row) : picture.pixel(column, row);
                    break;
                }
                if (!want) continue;
                ++checked;
                if (channelStep(shown.pixel(x, y), *want) > 1 && ++wrong <= 3) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") shows the wrong colour";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // Keeps the test from passing by skipping: at least nine tenths of the 19200 pixels must
        // have had a definite expected colour.
        EXPECT_GT(checked, kWide * kHigh * 9 / 10);
    }
}

}  // namespace
}  // namespace engine::testing
