/*
 * Pins down the bookkeeping of the renderer that draws nothing: which calls count, what sizes its
 * textures report, and how it treats unbalanced render targets. Each test drives its own renderer
 * directly, without a director or scene, and then reads its statistics or the captured log.
 */
#include <gtest/gtest.h>

#include "engine/render/null_renderer.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

TEST(NullRendererTest, CountsTrianglesLinesAndFrames) {
    NullRenderer renderer;
    const Vertex triangles[7] = {};
    const Point line[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

    renderer.beginFrame({0, 0, 0, 1});
    renderer.drawTriangles(nullptr, triangles, 7, BlendFunc{});  // the stray seventh vertex draws nothing
    renderer.drawTriangles(nullptr, triangles, 2, BlendFunc{});  // too few: not a draw call
    renderer.drawLines(line, 4, {}, 1, false);
    renderer.drawLines(line, 4, {}, 1, true);
    renderer.drawLines(line, 2, {}, 1, true);  // a closed two-point line is one segment
    renderer.drawLines(line, 1, {}, 1, false);
    renderer.endFrame();

    const RenderStats& stats = renderer.stats();
    EXPECT_EQ(stats.frames, 1u);
    // Seven vertices make 7 / 3 = 2 whole triangles.
    EXPECT_EQ(stats.triangles, 2u);
    // Four open points give 3 segments, the same four closed give 4, and the two-point line gives
    // 1. The single point gives none.
    EXPECT_EQ(stats.lineSegments, 3u + 4u + 1u);
    // One triangle list and three lines count. The two-vertex list and the one-point line have
    // nothing to draw and are left out.
    EXPECT_EQ(stats.drawCalls, 4u);
}

TEST(NullRendererTest, TexturesKeepTheirSizeAndNothingIsReadBack) {
    NullRenderer renderer(960, 640);
    EXPECT_EQ(renderer.outputPixelsWide(), 960);
    EXPECT_EQ(renderer.outputPixelsHigh(), 640);
    auto texture = renderer.createTexture(32, 16, nullptr);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixelsWide(), 32);
    EXPECT_EQ(texture->pixelsHigh(), 16);
    EXPECT_FALSE(renderer.createTexture(0, 16, nullptr));
    const Image image = renderer.readPixels();
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.rgba.empty());
}

TEST(NullRendererTest, RenderTargetsNestAndUnbalancedUseIsLoggedNotFatal) {
    zdtest::LogCapture log;
    NullRenderer renderer;
    auto outer = renderer.createRenderTarget(480, 320);
    auto inner = renderer.createRenderTarget(240, 160);
    ASSERT_TRUE(outer && inner);

    renderer.beginFrame({});
    renderer.pushRenderTarget(outer.get(), {});
    renderer.pushRenderTarget(inner.get(), {});
    EXPECT_EQ(renderer.renderTargetDepth(), 2u);
    renderer.popRenderTarget();
    renderer.popRenderTarget();
    EXPECT_TRUE(log.lines.empty());
    // One pop more than there were pushes: it adds a log line and the renderer carries on.
    renderer.popRenderTarget();
    EXPECT_EQ(log.lines.size(), 1u);
    renderer.pushRenderTarget(outer.get(), {});
    renderer.endFrame();  // still pushed: logged and dropped
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(renderer.renderTargetDepth(), 0u);
    // The total counts pushes, two nested and one left open, and pops do not lower it.
    EXPECT_EQ(renderer.stats().renderTargetPushes, 3u);
}

}  // namespace
}  // namespace engine
